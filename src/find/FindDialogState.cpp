#include "find/FindDialogState.h"

#include "find/CaseFold.h"
#include "find/FindDialogWindow.h"
#include "find/FindEngine.h"
#include "find/FindOwner.h"
#include "platform/TextView.h"

#include <string_view>

namespace tvt {

FindDialogState::FindDialogState(FindDialogWindow& window, MessageBoxService& messages)
    : m_window(window), m_messages(messages)
{
}

void FindDialogState::setOwner(FindOwner* owner) { m_owner = owner; }

void FindDialogState::setOwnerTxtBox(TextView* view) { m_ownerTxtBox = view; }

void FindDialogState::takeSearch(FindOwner& viewer, std::int16_t wholeWord, std::int16_t matchCase)
{
    m_owner = &viewer;
    m_ownerTxtBox = &viewer.documentView();
    m_fields.WholeWord = wholeWord;
    m_fields.MatchCase = matchCase;
}

void FindDialogState::ownerClosed(const FindOwner* owner)
{
    if (owner && owner == m_owner) {
        m_owner = nullptr;
        m_ownerTxtBox = nullptr;
    }
}

void FindDialogState::bindToCallerIfOwnerClosed(FindOwner& caller)
{
    if (!m_owner) {
        m_owner = &caller;
        m_ownerTxtBox = &caller.documentView();
    }
}

void FindDialogState::show(FindOwner& caller)
{
    bindToCallerIfOwnerClosed(caller);
    m_window.show();
}

bool FindDialogState::syncToSearchAgain(FindOwner& caller)
{
    bindToCallerIfOwnerClosed(caller);
    const TextView* view = OwnerTxtBox();
    if ((!view || view->SelLength() == 0) && m_fields.SearchText.empty()) {
        m_window.show();
        return false;
    }
    SyncFromOwner();
    return true;
}

void FindDialogState::NoShow(FindOwner& caller)
{
    if (syncToSearchAgain(caller))
        Find();
}

void FindDialogState::NoShowBack(FindOwner& caller)
{
    if (syncToSearchAgain(caller))
        FindBack();
}

void FindDialogState::SyncFromOwner()
{
    if (const TextView* view = OwnerTxtBox()) {
        if (view->SelLength() != 0)
            m_fields.SearchText = view->SelText();
        m_fields.LastPos = view->SelStart() + 1;
    }
    // Each setting runs the control's handler, which writes the field back: hand over copies.
    const std::u16string searchText = m_fields.SearchText;
    m_window.setText1(searchText);
    const std::int16_t wholeWord = m_fields.WholeWord;
    const std::int16_t matchCase = m_fields.MatchCase;
    m_window.setCheck1(wholeWord);
    m_window.setCheck2(matchCase);
    Check2_Click();
}

void FindDialogState::Find()
{
    // Without a live viewer there is nothing to search and no selection to set.
    if (TextView* view = OwnerTxtBox())
        FindNext(m_fields, searchedText(*view), *view, m_messages);
}

void FindDialogState::FindBack()
{
    if (TextView* view = OwnerTxtBox())
        tvt::FindBack(m_fields, searchedText(*view), *view, m_messages);
}

void FindDialogState::Form_Activate(const TwipsScale& screen)
{
    if (m_owner)
        m_window.place(findDialogPlacement(m_owner->outerGeometryTwips(), screen));
    SyncFromOwner();
    m_window.focusText1();
}

void FindDialogState::Text1_Change()
{
    const std::u16string text = m_window.Text1();
    m_fields.SearchText = m_fields.MatchCase == 1 ? text : folded(text);
}

void FindDialogState::Check1_Click() { m_fields.WholeWord = m_window.Check1(); }

void FindDialogState::Check2_Click()
{
    m_fields.MatchCase = m_window.Check2();
    m_textMatchCase = m_fields.MatchCase;
    // A view that names its text's revision is searched where its text lies, folded as it is
    // compared: nothing is copied, and the dialog opens at once however long the document.
    // Any other view's text is copied now, as it is at this moment, and searched as copied.
    const TextView* view = OwnerTxtBox();
    if (view && view->textRevision() == 0) {
        const std::u16string_view text = view->peekText(m_heldText);
        if (text.data() != m_heldText.data())
            m_heldText.assign(text);
    } else {
        std::u16string().swap(m_heldText);
    }
    Text1_Change();
}

FindText FindDialogState::searchedText(const TextView& view) const
{
    const TextCase textCase = m_textMatchCase == 1 ? TextCase::AsWritten : TextCase::Folded;
    if (view.textRevision() == 0)
        return {m_heldText, textCase};
    return {view.peekText(m_textBuffer), textCase};
}

std::u16string FindDialogState::OwnerText() const
{
    const TextView* view = OwnerTxtBox();
    const std::u16string_view text = view ? searchedText(*view).chars : m_heldText;
    return m_textMatchCase == 1 ? std::u16string(text) : folded(text);
}

void FindDialogState::Command1_Click() { Find(); }

} // namespace tvt
