#include "app/MainMenu.h"

#include <array>

namespace tvt {

namespace {

constexpr std::array<MenuCommand, 8> kMainMenu = {{
    {"mnuCharacterFull", u"CharacterFull", "Form12"},
    {"mnuModelFull", u"ModelFull", "Form7"},
    {"mnuVpk1x1Extraction", u"Vpk1x1Extraction", "Form9"},
    {"mnuCvarlist", u"Cvarlist", "Form3"},
    {"mnuCommandlist", u"Commandlist", "Form5"},
    {"mnuWebsites", u"Websites", "Form11"},
    {"mnuHelp", u"Help", "Form10"},
    {"mnuAbout", u"About", "frmAbout"},
}};

} // namespace

std::span<const MenuCommand> mainMenu() { return kMainMenu; }

} // namespace tvt
