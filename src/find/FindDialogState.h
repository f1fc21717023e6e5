#pragma once

#include "find/FindDialogPlacement.h"
#include "find/FindEngine.h"
#include "find/FindFields.h"

#include <cstdint>
#include <string>

namespace tvt {

class FindDialogWindow;
class FindOwner;
class MessageBoxService;
class TextView;

// A find dialog's binding, fields and event handlers, free of any window: the viewer it is bound
// to, what it searches for with which options, and what happens on each event of the dialog.
// Lives for the whole run, as the dialog's window instance does.
class FindDialogState {
public:
    FindDialogState(FindDialogWindow& window, MessageBoxService& messages);

    // The binding, set by a viewer as it loads. Neither loads nor shows the dialog.
    void setOwner(FindOwner* owner);
    void setOwnerTxtBox(TextView* view);
    // A hit of the search over every document, just selected in a viewer: the dialog is bound to
    // that viewer and takes the search's options, so that F2 there goes on from the hit as after a
    // hit of its own. The check boxes follow at the next SyncFromOwner, as every search runs one.
    void takeSearch(FindOwner& viewer, std::int16_t wholeWord, std::int16_t matchCase);
    // A viewer that closes gives up the binding, so that the dialog never touches it again.
    void ownerClosed(const FindOwner* owner);
    // The bound viewer and its document area; null when unbound or when the viewer has closed.
    FindOwner* Owner() const { return m_owner; }
    TextView* OwnerTxtBox() const { return m_owner ? m_ownerTxtBox : nullptr; }

    std::int16_t WholeWord() const { return m_fields.WholeWord; }
    std::int16_t MatchCase() const { return m_fields.MatchCase; }
    const std::u16string& SearchText() const { return m_fields.SearchText; }
    std::int32_t LastPos() const { return m_fields.LastPos; }
    // The text a search goes through as the dialog compares it: the viewer's text, folded
    // unless Match case was on at the last sync. Made here, for a look at it; a search reads
    // the text where it lies.
    std::u16string OwnerText() const;

    // The viewer's Search button: shows the dialog (which then activates).
    void show(FindOwner& caller);
    // F2 in the viewer: searches again without showing the dialog, or shows it when there is
    // nothing to search for yet.
    void NoShow(FindOwner& caller);
    // Shift+F3 in the viewer: as F2, but searches backward from the selection.
    void NoShowBack(FindOwner& caller);

    // Takes over the viewer's selection as search text and position, and the case setting the
    // text is compared by (copying the text only from a view that names no revision of it).
    void SyncFromOwner();
    // The Find command: next occurrence with one wrap-around; selects it or reports none.
    void Find();
    // The Find command backward: previous occurrence with one wrap-around to the end.
    void FindBack();

    // Events of the dialog.
    void Form_Activate(const TwipsScale& screen);
    void Text1_Change();
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();

private:
    // A dialog whose viewer has closed binds itself to the viewer that calls it.
    void bindToCallerIfOwnerClosed(FindOwner& caller);
    // What F2 and Shift+F3 do before they search: bind, then take over the selection. Shows the
    // dialog instead, and returns false, when there is nothing to search for.
    bool syncToSearchAgain(FindOwner& caller);
    // The text a search goes through: the bound view's own, where it lies, when the view names
    // its text's revision, as the same revision is the same text. A view that cannot tell is
    // copied at each Check2_Click, and that copy is searched until the next one.
    FindText searchedText(const TextView& view) const;

    FindDialogWindow& m_window;
    MessageBoxService& m_messages;
    FindOwner* m_owner = nullptr;
    TextView* m_ownerTxtBox = nullptr;
    FindFields m_fields;
    // Match case as the text is compared: its value at the last Check2_Click, which also folded
    // SearchText by it.
    std::int16_t m_textMatchCase = 0;
    std::u16string m_heldText;           // the copy of a view that names no revision
    mutable std::u16string m_textBuffer; // for a view that names one but has no text to lend
};

} // namespace tvt
