#pragma once

#include "viewers/ViewerKind.h"

#include <span>
#include <string_view>
#include <variant>

namespace tvt {

// The windows the menu bar opens besides the five viewers.
enum class OtherWindow { Websites, Help, About };

// The window a command of the menu bar opens.
using MenuTarget = std::variant<ViewerId, OtherWindow>;

// One command of the main window's menu bar: a top-level item with no drop-down that opens
// one window.
struct MenuCommand {
    std::string_view name;       // the item's name, also its objectName
    std::u16string_view caption; // shown as it stands: no access key, no shortcut
    MenuTarget target;           // the window it opens
};

// The eight commands in menu-bar order.
std::span<const MenuCommand> mainMenu();

} // namespace tvt
