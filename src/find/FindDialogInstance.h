#pragma once

#include "core/WindowInstance.h"
#include "find/FindDialogId.h"
#include "find/FindDialogState.h"
#include "find/FindDialogWindow.h"

#include <string>

namespace tvt {

class FindDialog;
class FindOwner;
class MessageBoxService;
class TextView;

// The one instance of a find dialog kind: its state (binding and fields), which survives the
// closing of the dialog's window, and the window itself while it is loaded.
class FindDialogInstance final : private FindDialogWindow {
public:
    FindDialogInstance(FindDialogId id, MessageBoxService& messages);

    FindDialogId id() const { return m_id; }
    WindowInstance& window() { return m_window; }
    bool isLoaded() const { return m_window.isLoaded(); }
    // The loaded dialog, or null.
    FindDialog* dialog() const;

    FindDialogState& state() { return m_state; }
    const FindDialogState& state() const { return m_state; }

    // The binding, set by a viewer as it loads. Neither loads nor shows the dialog.
    void setOwner(FindOwner* viewer) { m_state.setOwner(viewer); }
    void setOwnerTxtBox(TextView* view) { m_state.setOwnerTxtBox(view); }
    // A viewer that closes gives up the binding.
    void ownerClosed(const FindOwner* viewer) { m_state.ownerClosed(viewer); }
    // The bound viewer and its text, or null when the viewer has closed since it bound the dialog.
    FindOwner* Owner() const { return m_state.Owner(); }
    TextView* OwnerTxtBox() const { return m_state.OwnerTxtBox(); }

    const std::u16string& SearchText() const { return m_state.SearchText(); }

    // The viewer's Search button: loads the dialog if needed, shows and activates it.
    void show(FindOwner* caller);
    // F2 in a viewer: searches again without showing the dialog, or shows it when there is
    // nothing to search for yet.
    void NoShow(FindOwner* caller);
    void unload() { m_window.unload(); }

private:
    FindDialogControls& load() override;
    void show() override;

    FindDialogId m_id;
    FindDialogState m_state; // outlives the window, whose handlers reach it
    WindowInstance m_window;
};

} // namespace tvt
