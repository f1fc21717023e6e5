#pragma once

namespace tvt {

// A rectangle in twips: a window's or a control's place and size as the layouts give them.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

} // namespace tvt
