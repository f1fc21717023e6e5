#include "find/FindDialogInstance.h"

#include "app/WindowInstances.h"
#include "find/FindDialog.h"
#include "platform/qt/QtStrings.h"
#include "viewers/RichTextView.h"
#include "viewers/ViewerWindow.h"

namespace tvt {

FindDialogInstance::FindDialogInstance(FindDialogId id, WindowInstances& windows)
    : m_id(id), m_windows(windows),
      m_window(toQString(findDialogName(id)), [this] {
          auto* dialog = new FindDialog(*this);
          dialog->Form_Load();
          return dialog;
      })
{
}

void FindDialogInstance::setOwner(ViewerWindow* viewer) { m_owner = viewer; }

void FindDialogInstance::setOwnerTxtBox(RichTextView* view) { m_ownerTxtBox = view; }

ViewerWindow* FindDialogInstance::Owner() const
{
    ViewerWindow* owner = m_owner.data();
    // A closed viewer counts as gone at once, although Qt deletes its widget a moment later.
    if (!owner || m_windows.viewer(owner->kind().id).widget() != owner)
        return nullptr;
    return owner;
}

RichTextView* FindDialogInstance::OwnerTxtBox() const
{
    return Owner() ? m_ownerTxtBox.data() : nullptr;
}

void FindDialogInstance::bindToCallerIfOwnerClosed(ViewerWindow* caller)
{
    if (!Owner() && caller) {
        setOwner(caller);
        setOwnerTxtBox(caller->Text1());
    }
}

void FindDialogInstance::show(ViewerWindow* caller)
{
    bindToCallerIfOwnerClosed(caller);
    m_window.show();
}

void FindDialogInstance::NoShow(ViewerWindow* caller)
{
    bindToCallerIfOwnerClosed(caller);
    const RichTextView* view = OwnerTxtBox();
    if ((!view || view->SelLength() == 0) && m_searchText.empty()) {
        m_window.show();
        return;
    }
    // Searching again from the viewer arrives with the find engine.
}

} // namespace tvt
