#include "find/FindDialogState.h"

#include "find/CaseFold.h"
#include "find/FindDialogWindow.h"
#include "find/FindEngine.h"
#include "find/FindOwner.h"
#include "platform/TextView.h"

#include <utility>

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
        // The copy due from its text is made while the text is still there.
        if (m_pendingCopy == m_ownerTxtBox)
            makePendingCopy();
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
    if (TextView* view = OwnerTxtBox()) {
        makePendingCopy();
        tvt::Find(m_fields, *view, m_messages);
    }
}

void FindDialogState::FindBack()
{
    if (TextView* view = OwnerTxtBox()) {
        makePendingCopy();
        tvt::FindBack(m_fields, *view, m_messages);
    }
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
    const TextView* view = OwnerTxtBox();
    // The copy is made again unless it is provably of the same text with the same case setting:
    // a view that names its text's revision and still has the one copied.
    const std::uint64_t revision = view ? view->textRevision() : 0;
    if (revision == 0 || revision != m_copiedRevision || m_fields.MatchCase != m_copiedMatchCase) {
        m_copiedRevision = revision;
        m_copiedMatchCase = m_fields.MatchCase;
        m_pendingCopy = view;
        // A text that names its revision is copied when it is first searched or looked at, which
        // is the same text while the revision holds: the dialog opens without waiting for the
        // copy of a long document. Any other is copied now, as it is at this moment.
        if (!view)
            m_fields.OwnerText.clear();
        else if (revision == 0)
            makePendingCopy();
    }
    Text1_Change();
}

void FindDialogState::makePendingCopy()
{
    const TextView* view = std::exchange(m_pendingCopy, nullptr);
    if (!view)
        return;
    const std::u16string_view text = view->peekText(m_textBuffer);
    m_copiedRevision = view->textRevision();
    if (m_copiedMatchCase == 1)
        m_fields.OwnerText.assign(text);
    else
        foldInto(m_fields.OwnerText, text);
}

const std::u16string& FindDialogState::OwnerText()
{
    makePendingCopy();
    return m_fields.OwnerText;
}

void FindDialogState::Command1_Click() { Find(); }

} // namespace tvt
