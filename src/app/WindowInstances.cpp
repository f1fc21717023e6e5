#include "app/WindowInstances.h"

#include "about/AboutBox.h"
#include "app/MainWindow.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "viewers/HelpWindow.h"
#include "viewers/ViewerWindow.h"
#include "websites/WebsitesWindow.h"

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

WindowInstances::WindowInstances(DesktopServices services, const DocumentSource& documents,
                                 GameLoader* game)
    : m_services(services), m_documents(documents), m_game(game), m_viewers(viewerKinds().size())
{
}

// Windows go before the instances they may reach while closing.
WindowInstances::~WindowInstances()
{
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
