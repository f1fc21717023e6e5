#pragma once

#include "hyperlink/FontSettings.h"
#include "hyperlink/MouseEventArgs.h"

#include <string_view>

namespace tvt {

// What a link needs of the window that holds it.
class HyperLinkHost {
public:
    virtual ~HyperLinkHost() = default;

    virtual FontSettings ambientFont() const = 0;
    // A property changed; the name exactly as the property is called ("BackColor").
    virtual void propertyChanged(std::u16string_view name) = 0;

    // The link's events, delivered to the window.
    virtual void raiseClick() = 0;
    virtual void raiseMouseDown(MouseEventArgs& args) = 0;
    virtual void raiseMouseMove(MouseEventArgs& args) = 0;
    virtual void raiseMouseUp(MouseEventArgs& args) = 0;

    // A modal message box with the information icon and one OK button; returns when closed.
    virtual void showInformation(std::u16string_view text, std::u16string_view title) = 0;
};

} // namespace tvt
