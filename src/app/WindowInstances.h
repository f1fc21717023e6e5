#pragma once

#include "app/MainMenu.h"
#include "documents/DocumentSource.h"
#include "find/FindDialogId.h"
#include "platform/DesktopServices.h"
#include "viewers/ViewerKind.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace tvt {

class FindDialogInstance;
class GameLoader;
class HitOpening;
class WindowInstance;

// Every window kind's one instance for the run, each created on first use. Windows reach one
// another only through this object; there are no global variables.
class WindowInstances {
public:
    // The windows take their documents from documents. game, when given, is the user's game
    // being read into documents; the windows of its documents wait for it, and take them anew
    // each time it is read again (F5 in any window reads it again).
    explicit WindowInstances(DesktopServices services,
                             const DocumentSource& documents = builtInDocuments(),
                             GameLoader* game = nullptr);
    ~WindowInstances();
    WindowInstances(const WindowInstances&) = delete;
    WindowInstances& operator=(const WindowInstances&) = delete;

    DesktopServices& services() { return m_services; }
    GameLoader* game() const { return m_game; }

    WindowInstance& mainWindow();
    WindowInstance& viewer(ViewerId id);
    FindDialogInstance& findDialog(FindDialogId id);
    WindowInstance& help();
    WindowInstance& websites();
    WindowInstance& about();
    // The search over every document, beside the reference windows.
    WindowInstance& allDocuments();
    // Brings up the search over every document with the focus in its field (Ctrl+Shift+F in any
    // window); a searchText that is not empty takes the field's place and is searched for.
    void findInAllDocuments(std::u16string_view searchText = {});

    // The window a menu command opens.
    WindowInstance& opened(MenuTarget target);

private:
    class ProgramShortcut;

    DesktopServices m_services;
    const DocumentSource& m_documents;
    GameLoader* m_game = nullptr;
    std::unique_ptr<WindowInstance> m_mainWindow;
    std::vector<std::unique_ptr<WindowInstance>> m_viewers; // in the order of ViewerId
    std::array<std::unique_ptr<FindDialogInstance>, kFindDialogKinds.size()> m_findDialogs;
    std::unique_ptr<WindowInstance> m_help;
    std::unique_ptr<WindowInstance> m_websites;
    std::unique_ptr<WindowInstance> m_about;
    std::unique_ptr<HitOpening> m_hitOpening;
    std::unique_ptr<WindowInstance> m_allDocuments; // after what it reaches, which outlives it
    std::unique_ptr<ProgramShortcut> m_searchShortcut;
    std::unique_ptr<ProgramShortcut> m_readAgainShortcut; // with a game only
};

} // namespace tvt
