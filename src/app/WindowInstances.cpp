#include "app/WindowInstances.h"

#include "about/AboutBox.h"
#include "app/GameLoader.h"
#include "app/HitOpening.h"
#include "app/MainWindow.h"
#include "core/WindowInstance.h"
#include "find/AllDocumentsWindow.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "viewers/DocumentView.h"
#include "viewers/HelpWindow.h"
#include "viewers/ViewerWindow.h"
#include "websites/WebsitesWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace tvt {

namespace {

template <typename Make>
WindowInstance& instance(std::unique_ptr<WindowInstance>& slot, std::string_view name, Make make)
{
    if (!slot)
        slot = std::make_unique<WindowInstance>(toQString(name), std::move(make));
    return *slot;
}

} // namespace

// Ctrl+Shift+F in any window of the program, seen before any window's own keys, so that no
// window of the program needs to know of it. A modal box keeps its keys.
class WindowInstances::SearchShortcut final : public QObject {
public:
    explicit SearchShortcut(WindowInstances& windows) : m_windows(windows) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers kHeld =
            Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
        if (key->key() != Qt::Key_F ||
            (key->modifiers() & kHeld) != (Qt::ControlModifier | Qt::ShiftModifier) ||
            QApplication::activeModalWidget() != nullptr)
            return false;
        // Taken over from any shortcut of the window, so that the key press itself comes here.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            m_windows.findInAllDocuments();
        return true;
    }

private:
    WindowInstances& m_windows;
};

// F5 in any window of the program while a game is shown: the game is read again at once. Seen
// before any window's own keys, as Ctrl+Shift+F is; no window of the program gives F5 a meaning
// of its own, and without a game the key goes on to the window as before. A modal box keeps its
// keys.
class WindowInstances::ReadAgainShortcut final : public QObject {
public:
    explicit ReadAgainShortcut(GameLoader& game) : m_game(game) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers kHeld =
            Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
        if (key->key() != Qt::Key_F5 || (key->modifiers() & kHeld) != Qt::NoModifier ||
            QApplication::activeModalWidget() != nullptr)
            return false;
        event->accept();
        // Held down, the key reads once: the read under way already asks for one more.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_game.readAgain();
        return true;
    }

private:
    GameLoader& m_game;
};

WindowInstances::WindowInstances(DesktopServices services, const DocumentSource& documents,
                                 GameLoader* game)
    : m_services(services), m_documents(documents), m_game(game), m_viewers(viewerKinds().size()),
      m_hitOpening(std::make_unique<HitOpening>(*this)),
      m_searchShortcut(std::make_unique<SearchShortcut>(*this))
{
    if (m_game != nullptr)
        m_readAgainShortcut = std::make_unique<ReadAgainShortcut>(*m_game);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(m_searchShortcut.get());
        if (m_readAgainShortcut)
            application->installEventFilter(m_readAgainShortcut.get());
    }
}

// Windows go before the instances they may reach while closing.
WindowInstances::~WindowInstances()
{
    m_readAgainShortcut.reset();
    m_searchShortcut.reset();
    m_allDocuments.reset();
    m_mainWindow.reset();
    for (auto& viewer : m_viewers)
        viewer.reset();
}

WindowInstance& WindowInstances::mainWindow()
{
    return instance(m_mainWindow, MainWindow::kName, [this] { return new MainWindow(*this); });
}

WindowInstance& WindowInstances::viewer(ViewerId id)
{
    return instance(m_viewers[static_cast<std::size_t>(id)], viewerKind(id).name, [this, id] {
        auto* viewer = new ViewerWindow(id, findDialog(viewerKind(id).findDialog), m_documents);
        viewer->Form_Load();
        // The search over every document, for the text selected.
        auto* findAll = new QAction(QStringLiteral("Find in all documents..."), viewer);
        findAll->setObjectName(QStringLiteral("FindInAllDocuments"));
        QObject::connect(findAll, &QAction::triggered, viewer,
                         [this, viewer] { findInAllDocuments(viewer->Text1()->SelText()); });
        viewer->Text1()->addAction(findAll); // offered in its context menu
        // A document of the game's is taken anew each time the game is read again.
        if (m_game != nullptr && m_game->replaces(viewerKind(id).document))
            QObject::connect(m_game, &GameLoader::ready, viewer, &ViewerWindow::documentChanged);
        return viewer;
    });
}

FindDialogInstance& WindowInstances::findDialog(FindDialogId id)
{
    auto& slot = m_findDialogs[static_cast<std::size_t>(id)];
    if (!slot)
        slot = std::make_unique<FindDialogInstance>(id, m_services.messages);
    return *slot;
}

WindowInstance& WindowInstances::help()
{
    return instance(m_help, HelpWindow::kName, [] { return new HelpWindow; });
}

WindowInstance& WindowInstances::websites()
{
    return instance(m_websites, WebsitesWindow::kName,
                    [this] { return new WebsitesWindow(m_services.urls); });
}

WindowInstance& WindowInstances::about()
{
    return instance(m_about, AboutBox::kName, [this] {
        auto* box = new AboutBox(m_services);
        box->Form_Load();
        return box;
    });
}

WindowInstance& WindowInstances::allDocuments()
{
    return instance(m_allDocuments, AllDocumentsWindow::kName, [this] {
        auto* window = new AllDocumentsWindow(m_documents, *m_hitOpening);
        if (m_game != nullptr) {
            if (m_game->isReading()) {
                std::vector<DocumentId> toCome;
                for (const ViewerKind& kind : viewerKinds())
                    if (m_game->replaces(kind.document))
                        toCome.push_back(kind.document);
                window->setDocumentsToCome(std::move(toCome));
            }
            QObject::connect(m_game, &GameLoader::ready, window,
                             &AllDocumentsWindow::documentsChanged);
        }
        return window;
    });
}

void WindowInstances::findInAllDocuments(std::u16string_view searchText)
{
    WindowInstance& instance = allDocuments();
    instance.show();
    auto* window = static_cast<AllDocumentsWindow*>(instance.widget());
    if (!searchText.empty())
        window->searchFor(toQString(searchText));
    window->focusSearchText();
}

WindowInstance& WindowInstances::opened(MenuTarget target)
{
    if (const ViewerId* id = std::get_if<ViewerId>(&target))
        return viewer(*id);
    switch (std::get<OtherWindow>(target)) {
    case OtherWindow::Websites: break;
    case OtherWindow::Help: return help();
    case OtherWindow::About: return about();
    }
    return websites();
}

} // namespace tvt
