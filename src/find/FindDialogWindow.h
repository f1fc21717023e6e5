#pragma once

namespace tvt {

class FindDialogControls;

// The find dialog's window instance, as the dialog's state sees it.
class FindDialogWindow {
public:
    virtual ~FindDialogWindow() = default;

    // The controls, loading the window without showing it when it is not loaded.
    virtual FindDialogControls& load() = 0;
    // Loads the window if needed, shows it modelessly with no owner and activates it.
    virtual void show() = 0;
};

} // namespace tvt
