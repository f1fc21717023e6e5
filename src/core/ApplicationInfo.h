#pragma once

#include <string>
#include <string_view>

namespace tvt {

// The application title; it ends in one space. Every message box that names no title uses it.
inline constexpr std::u16string_view kApplicationTitle = u"TarnwickVelmoraTool ";
inline constexpr std::u16string_view kMainWindowCaption =
    u"Tarnwick Velmora Tool V1.0 - Made By Zembrik";

struct ApplicationVersion {
    int major;
    int minor;
    int revision;
};
inline constexpr ApplicationVersion kApplicationVersion{1, 0, 0};

} // namespace tvt
