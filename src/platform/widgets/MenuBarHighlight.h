#pragma once

class QMenuBar;

namespace tvt {

// Makes the menu bar draw the command the user is on (with the arrow keys after Alt or F10, or
// under the pointer) in the highlight colours, as menu bars do on every desktop. Some styles
// (Fusion, Qt's default on Linux) highlight a command only while its menu is open, and these
// commands have none; with other styles this changes nothing.
void highlightMenuBarSelection(QMenuBar* bar);

} // namespace tvt
