#pragma once

#include "core/WindowInstance.h"
#include "find/FindDialogId.h"
#include "find/FindDialogState.h"
#include "find/FindDialogWindow.h"

namespace tvt {

class FindDialog;
class MessageBoxService;

// The one instance of a find dialog kind: the window instance, and the dialog's state (binding,
// fields and handlers), which survives the closing of the window. To the state it is the window
// and its controls: reaching a control loads the window.
class FindDialogInstance final : public WindowInstance, private FindDialogWindow {
public:
    FindDialogInstance(FindDialogId id, MessageBoxService& messages);
    ~FindDialogInstance();

    FindDialogId id() const { return m_id; }
    FindDialogState& state() { return m_state; }
    const FindDialogState& state() const { return m_state; }
    // The loaded dialog, or null.
    FindDialog* dialog() const;

    // Loads the window if needed, shows it modelessly with no owner and activates it.
    void show() override;

private:
    FindDialog& loaded();
    std::u16string Text1() override;
    void setText1(std::u16string_view text) override;
    std::int16_t Check1() override;
    void setCheck1(std::int16_t value) override;
    std::int16_t Check2() override;
    void setCheck2(std::int16_t value) override;
    void focusText1() override;
    void place(const FindDialogPlacement& placement) override;

    FindDialogId m_id;
    FindDialogState m_state; // outlives the window, whose handlers reach it
};

} // namespace tvt
