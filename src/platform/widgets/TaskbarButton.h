#pragma once

class QWidget;

namespace tvt {

// Keeps a top-level window (the about box) off the taskbar, as each desktop lets a program ask:
//  - Windows: the window gets an owner as it is shown, which takes its taskbar button away. The
//    owner is a window of its own that is never shown, so the box neither stands above the main
//    window nor goes when it closes; it goes with the box.
//  - X11: the window asks the window manager to skip it in the taskbar
//    (_NET_WM_STATE_SKIP_TASKBAR), before it is first shown.
// Elsewhere (the offscreen platform, Wayland) nothing is done.
void keepOffTaskbar(QWidget* window);

// Whether the window has asked to be kept off the taskbar, as the window system sees it; false
// where that cannot be read.
bool isKeptOffTaskbar(const QWidget* window);

} // namespace tvt
