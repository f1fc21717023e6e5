#pragma once

#include "app/WindowInstance.h"
#include "find/FindDialogId.h"

#include <QPointer>

#include <string>

namespace tvt {

class RichTextView;
class ViewerWindow;
class WindowInstances;

// The one instance of a find dialog kind: its binding to a viewer and its fields, which survive
// the closing of the dialog's window, and the window itself while it is loaded.
class FindDialogInstance {
public:
    FindDialogInstance(FindDialogId id, WindowInstances& windows);

    FindDialogId id() const { return m_id; }
    WindowInstance& window() { return m_window; }
    bool isLoaded() const { return m_window.isLoaded(); }

    // The binding, set by a viewer as it loads. Neither loads nor shows the dialog.
    void setOwner(ViewerWindow* viewer);
    void setOwnerTxtBox(RichTextView* view);
    // The bound viewer and its text, or null when the viewer has closed since it bound the dialog.
    ViewerWindow* Owner() const;
    RichTextView* OwnerTxtBox() const;

    const std::u16string& SearchText() const { return m_searchText; }

    // The viewer's Search button: loads the dialog if needed, shows and activates it.
    void show(ViewerWindow* caller);
    // F2 in a viewer: searches again without showing the dialog, or shows it when there is
    // nothing to search for yet.
    void NoShow(ViewerWindow* caller);
    void unload() { m_window.unload(); }

private:
    // A dialog still bound to a viewer that has closed binds itself to the viewer that calls it.
    void bindToCallerIfOwnerClosed(ViewerWindow* caller);

    FindDialogId m_id;
    WindowInstances& m_windows;
    WindowInstance m_window;
    QPointer<ViewerWindow> m_owner;
    QPointer<RichTextView> m_ownerTxtBox;
    std::u16string m_searchText;
};

} // namespace tvt
