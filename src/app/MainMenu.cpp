#include "app/MainMenu.h"

#include <array>

namespace tvt {

namespace {

constexpr auto kMainMenu = std::to_array<MenuCommand>({
    {"mnuCharacterFull", u"CharacterFull", ViewerId::CharacterList},
    {"mnuModelFull", u"ModelFull", ViewerId::ModelList},
    {"mnuVpk1x1Extraction", u"Vpk1x1Extraction", ViewerId::PackList},
    {"mnuCvarlist", u"Cvarlist", ViewerId::CvarList},
    {"mnuCommandlist", u"Commandlist", ViewerId::CommandList},
    {"mnuWebsites", u"Websites", OtherWindow::Websites},
    {"mnuHelp", u"Help", OtherWindow::Help},
    {"mnuAbout", u"About", OtherWindow::About},
});

} // namespace

std::span<const MenuCommand> mainMenu() { return kMainMenu; }

} // namespace tvt
