#pragma once

#include "viewers/ViewerKind.h"

#include <optional>
#include <span>
#include <string_view>

namespace tvt {

// The windows the menu bar opens.
enum class MenuTarget {
    CharacterList,
    ModelList,
    PackList,
    CvarList,
    CommandList,
    Websites,
    Help,
    About
};

// One command of the main window's menu bar: a top-level item with no drop-down that opens
// one window.
struct MenuCommand {
    std::string_view name;       // the item's name, also its objectName
    std::u16string_view caption; // shown as it stands: no access key, no shortcut
    MenuTarget target;           // the window it opens
};

// The eight commands in menu-bar order.
std::span<const MenuCommand> mainMenu();

// The viewer a command opens; none for the websites window, the help and the about box.
std::optional<ViewerId> viewerOf(MenuTarget target);

} // namespace tvt
