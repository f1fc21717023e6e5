#pragma once

#include "platform/TwipsRect.h"

namespace tvt {

class TextView;

// What a find dialog uses of the viewer window it is bound to.
class FindOwner {
public:
    virtual ~FindOwner() = default;

    // The whole window, frame included, in twips of the screen.
    virtual TwipsRect outerGeometryTwips() const = 0;
    // The viewer's document area; the dialog binds it as its OwnerTxtBox.
    virtual TextView& documentView() = 0;
    // Activates the viewer with the focus in its document, where the user goes on when the
    // dialog closes (so that Page Down right after Esc moves the document).
    virtual void returnToDocument() = 0;
};

} // namespace tvt
