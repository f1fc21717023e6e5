#include "find/FindDialogInstance.h"

#include "app/WindowInstances.h"
#include "find/FindDialog.h"
#include "platform/qt/QtStrings.h"
#include "viewers/RichTextView.h"
#include "viewers/ViewerWindow.h"

namespace tvt {

FindDialogInstance::FindDialogInstance(FindDialogId id, WindowInstances& windows)
    : m_id(id), m_state(*this, windows.services().messages),
      m_window(toQString(findDialogName(id)), [this] {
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

void FindDialogInstance::setOwner(ViewerWindow* viewer) { m_state.setOwner(viewer); }

void FindDialogInstance::setOwnerTxtBox(RichTextView* view) { m_state.setOwnerTxtBox(view); }

void FindDialogInstance::show(ViewerWindow* caller)
{
    if (caller)
        m_state.show(*caller);
    else
        m_window.show();
}

void FindDialogInstance::NoShow(ViewerWindow* caller)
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
