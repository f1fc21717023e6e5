#include "app/WindowInstances.h"

#include "about/AboutBox.h"
#include "app/GameLoader.h"
#include "app/HitOpening.h"
#include "app/MainWindow.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "search/AllDocumentsWindow.h"
#include "viewers/DocumentView.h"
#include "viewers/HelpWindow.h"
#include "viewers/ViewerWindow.h"
#include "websites/WebsitesWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <functional>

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

// A key of the whole program, in any of its windows, seen before any window's own keys, so that
// no window of the program needs to know of it: Ctrl+Shift+F, the search over every document;
// F5 while a game is shown, the game read again at once (no window of the program gives F5 a
// meaning of its own, and without a game the key goes on to the window as before). A modal box
// keeps its keys; a key held down acts once.
class WindowInstances::ProgramShortcut final : public QObject {
public:
    ProgramShortcut(int key, Qt::KeyboardModifiers modifiers, std::function<void()> pressed)
        : m_key(key), m_modifiers(modifiers), m_pressed(std::move(pressed))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers kHeld =
            Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
        if (key->key() != m_key || (key->modifiers() & kHeld) != m_modifiers ||
            QApplication::activeModalWidget() != nullptr)
            return false;
        // Taken over from any shortcut of the window, so that the key press itself comes here.
        event->accept();
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_pressed();
        return true;
    }

private:
    int m_key;
    Qt::KeyboardModifiers m_modifiers;
    std::function<void()> m_pressed;
};

WindowInstances::WindowInstances(DesktopServices services, const DocumentSource& documents,
                                 GameLoader* game)
    : m_services(services), m_documents(documents), m_game(game), m_viewers(viewerKinds().size()),
      m_hitOpening(std::make_unique<HitOpening>(*this)),
      m_searchShortcut(std::make_unique<ProgramShortcut>(
          Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, [this] { findInAllDocuments(); }))
{
    if (m_game != nullptr)
        m_readAgainShortcut = std::make_unique<ProgramShortcut>(
            Qt::Key_F5, Qt::NoModifier, [game = m_game] { game->readAgain(); });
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
