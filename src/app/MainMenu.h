#pragma once

#include <span>
#include <string_view>

namespace tvt {

// One command of the main window's menu bar: a top-level item with no drop-down that opens
// one window.
struct MenuCommand {
    std::string_view name;       // the item's name, also its objectName
    std::u16string_view caption; // shown as it stands: no access key, no shortcut
    std::string_view target;     // the window kind it opens
};

// The eight commands in menu-bar order.
std::span<const MenuCommand> mainMenu();

} // namespace tvt
