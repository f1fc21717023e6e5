#include "app/MainMenu.h"

#include <array>

namespace tvt {

namespace {

constexpr std::array<MenuCommand, 8> kMainMenu = {{
    {"mnuCharacterFull", u"CharacterFull", MenuTarget::CharacterList},
    {"mnuModelFull", u"ModelFull", MenuTarget::ModelList},
    {"mnuVpk1x1Extraction", u"Vpk1x1Extraction", MenuTarget::PackList},
    {"mnuCvarlist", u"Cvarlist", MenuTarget::CvarList},
    {"mnuCommandlist", u"Commandlist", MenuTarget::CommandList},
    {"mnuWebsites", u"Websites", MenuTarget::Websites},
    {"mnuHelp", u"Help", MenuTarget::Help},
    {"mnuAbout", u"About", MenuTarget::About},
}};

} // namespace

std::span<const MenuCommand> mainMenu() { return kMainMenu; }

} // namespace tvt
