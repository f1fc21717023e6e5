#include "find/FindDialogInstance.h"

#include "find/FindDialog.h"
#include "platform/widgets/QtStrings.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tvt {

namespace {

std::int16_t checkValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

FindDialogInstance::FindDialogInstance(FindDialogId id, MessageBoxService& messages)
    : WindowInstance(toQString(findDialogName(id)),
                     [this] {
                         auto* dialog = new FindDialog(m_state);
                         dialog->Form_Load();
                         return dialog;
                     }),
      m_id(id), m_state(*this, messages)
{
}

// The window goes before the state its handlers reach.
FindDialogInstance::~FindDialogInstance() { delete dialog(); }

FindDialog* FindDialogInstance::dialog() const { return static_cast<FindDialog*>(widget()); }

void FindDialogInstance::show() { WindowInstance::show(); }

FindDialog& FindDialogInstance::loaded() { return *static_cast<FindDialog*>(load()); }

std::u16string FindDialogInstance::Text1() { return toU16String(loaded().Text1()->text()); }

void FindDialogInstance::setText1(std::u16string_view text)
{
    loaded().Text1()->setText(toQString(text));
}

std::int16_t FindDialogInstance::Check1() { return checkValue(loaded().Check1()); }

void FindDialogInstance::setCheck1(std::int16_t value)
{
    loaded().Check1()->setChecked(value == 1);
}

std::int16_t FindDialogInstance::Check2() { return checkValue(loaded().Check2()); }

void FindDialogInstance::setCheck2(std::int16_t value)
{
    loaded().Check2()->setChecked(value == 1);
}

void FindDialogInstance::focusText1() { loaded().Text1()->setFocus(Qt::OtherFocusReason); }

void FindDialogInstance::place(const FindDialogPlacement& placement) { loaded().place(placement); }

} // namespace tvt
