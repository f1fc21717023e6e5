#pragma once

#include <QFont>

namespace tvt {

// The windows' layouts were drawn for the face "MS Sans Serif": their controls at 8.25 points,
// the documents at 8.5 points. At 96 dots per inch both are its 8-point face, 11 pixels high
// with lines 13 pixels apart, and every stored width was measured in it.
inline constexpr double kLayoutPointSize = 8.25;

// The font the controls of the windows are drawn in, at the given size: the layout face where
// the desktop draws it at that size; elsewhere a scalable stand-in as wide, at that size:
// "Microsoft Sans Serif" (the layout face's own outline twin), else Liberation Sans, else Arial,
// whichever the desktop has. The stand-in is taken where the desktop has no face of that name
// (Linux), and where its face of that name is a bitmap face without that size or style (wine: Qt
// asks for the size it lists nearest, a 13-pixel cell, and wine answers with its 16-pixel face, a
// fifth too wide). Where the desktop has none of the faces, the name is left to the platform.
QFont layoutFont(double points = kLayoutPointSize);

// A font as stored settings name it (a link's): where its face is the layout face, it is drawn
// in the face that layoutFont chooses at its size; any other font is left as it is.
QFont withLayoutFace(QFont font);

// Where the desktop has no face named "MS Sans Serif" but has Liberation Sans, the name stands
// for Liberation Sans from the call on, for any text that names it. Where the face exists
// (Windows, wine) or Liberation Sans is missing, nothing changes.
void substituteLayoutFont();

} // namespace tvt
