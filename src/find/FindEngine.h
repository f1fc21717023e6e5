#pragma once

#include "find/FindFields.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tvt {

class MessageBoxService;
class TextView;

inline constexpr std::u16string_view kNoResultsMessage = u"Your Search Has Returned 0 Results";

// A word character for the whole-word test: a 7-bit code c with c | 32 in '0' to '9', in 'a' to
// 'z' or equal to 127. That takes in letters, digits and '_', and also DEL and the control codes
// 16 to 25; nothing outside 7-bit ASCII is one.
constexpr bool isWordCharacter(char16_t c)
{
    if (c >= 0x80)
        return false;
    const int bit5 = c | 32;
    return (bit5 >= '0' && bit5 <= '9') || (bit5 >= 'a' && bit5 <= 'z') || bit5 == 127;
}

// How the characters of a searched text are compared: as they are written, or each folded
// (foldCase) as it is read, which is what comparing a folded copy of the text would give.
enum class TextCase { AsWritten, Folded };

// A text searched where it lies, never copied: a viewer's text as its view holds it, or a copy
// already folded (AsWritten then). Positions count its characters.
struct FindText {
    std::u16string_view chars;
    TextCase textCase = TextCase::AsWritten;
};

// The one scan behind every search, the find dialog's and the one over every document: the
// index (from 0) of the first occurrence of searchText in text that begins at an index in
// [from, to) and, with wholeWord 1, has no word character on either side; npos for none. The
// characters of the text, the neighbours of the whole-word test included, are compared in the
// text's TextCase; searchText is compared as it is, so it is held folded beside a Folded text.
// Occurrences may overlap: a rejected candidate resumes the scan one character on. An empty
// searchText occurs at every index of the text and nowhere past its end.
std::size_t firstOccurrence(FindText text, std::u16string_view searchText, std::int16_t wholeWord,
                            std::size_t from, std::size_t to = std::u16string_view::npos);
// The last such occurrence that begins at an index in [from, to): the same scan, backward.
std::size_t lastOccurrence(FindText text, std::u16string_view searchText, std::int16_t wholeWord,
                           std::size_t from, std::size_t to = std::u16string_view::npos);

// The position (from 1) of the next occurrence of fields.SearchText in text that begins at or
// after start and, with WholeWord 1, stands as a whole word; 0 for none. A start past the end
// begins again at 1 (and one before 1 counts as 1). An empty SearchText occurs at the start
// itself. One forward scan; a rejected candidate resumes one character on, so candidates may
// overlap.
std::int32_t FindFrom(const FindFields& fields, FindText text, std::int32_t start);
// The same over fields.OwnerText, a copy held as it is compared.
std::int32_t FindFrom(const FindFields& fields, std::int32_t start);

// The position (from 1) of the last occurrence of fields.SearchText in text that begins
// strictly before `before` and, with WholeWord 1, stands as a whole word; 0 for none. Nothing
// lies before position 1, so a `before` of 1 or less finds nothing; one past the end of the
// text, or any further, searches it whole. An empty SearchText occurs at each position from 1
// to the length of the text, as for FindFrom. One backward scan; candidates may overlap.
std::int32_t FindBackFrom(const FindFields& fields, FindText text, std::int32_t before);
std::int32_t FindBackFrom(const FindFields& fields, std::int32_t before);

// True when neither the character at before nor the one at after (positions from 1 in text,
// compared in its TextCase) is a word character. A position outside the text has no character
// there, which counts as a word boundary.
bool IsWholeWord(FindText text, std::int32_t before, std::int32_t after);

// The Find command (the Find button, F2): the next occurrence after LastPos, wrapping round once to
// the beginning. A hit becomes LastPos and the view's selection (SelStart, then SelLength); no hit
// shows the "0 results" message and changes nothing. The text is searched where it lies, and the
// view is only given the selection. A miss scans the text once: the wrap-around goes through only
// what the first pass did not.
void FindNext(FindFields& fields, FindText text, TextView& view, MessageBoxService& messages);
void FindNext(FindFields& fields, TextView& view, MessageBoxService& messages); // over OwnerText

// The backward Find command: the last occurrence before LastPos, wrapping round once to the end.
// A hit and a miss are handled as Find handles them.
void FindBack(FindFields& fields, FindText text, TextView& view, MessageBoxService& messages);
void FindBack(FindFields& fields, TextView& view, MessageBoxService& messages); // over OwnerText

} // namespace tvt
