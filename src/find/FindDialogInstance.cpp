#include "find/FindDialogInstance.h"

#include "find/FindDialog.h"
#include "platform/widgets/QtStrings.h"

namespace tvt {

FindDialogInstance::FindDialogInstance(FindDialogId id, MessageBoxService& messages)
    : m_id(id), m_state(*this, messages), m_window(toQString(findDialogName(id)), [this] {
          auto* dialog = new FindDialog(m_state);
          dialog->Form_Load();
          return dialog;
      })
{
}

FindDialog* FindDialogInstance::dialog() const
{
    return static_cast<FindDialog*>(m_window.widget());
}

void FindDialogInstance::show(FindOwner* caller)
{
    if (caller)
        m_state.show(*caller);
    else
        m_window.show();
}

void FindDialogInstance::NoShow(FindOwner* caller)
{
    if (caller)
        m_state.NoShow(*caller);
}

FindDialogControls& FindDialogInstance::load()
{
    return *static_cast<FindDialog*>(m_window.load());
}

void FindDialogInstance::show() { m_window.show(); }

} // namespace tvt
