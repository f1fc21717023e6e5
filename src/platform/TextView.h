#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvt {

// What the logic uses of a document area: its plain text and its selection.
// Character n of Text() (counted from 1) sits at selection position n - 1; a line break
// counts as one character in both.
class TextView {
public:
    virtual ~TextView() = default;

    virtual std::u16string Text() const = 0;
    virtual std::int32_t SelStart() const = 0;
    // Puts the caret at the position; nothing stays selected.
    virtual void setSelStart(std::int32_t position) = 0;
    virtual std::int32_t SelLength() const = 0;
    // Selects that many characters from the caret, shows the selection and scrolls to it.
    virtual void setSelLength(std::int32_t length) = 0;
    virtual std::u16string SelText() const = 0;

    // The same text as Text(), without a copy where the view keeps one: the result stays valid
    // until the text changes or buffer is used again. Here it is a copy into buffer.
    virtual std::u16string_view peekText(std::u16string& buffer) const
    {
        buffer = Text();
        return buffer;
    }

    // A number that names this text as it is now: it changes whenever the text does, and no
    // other text of the program carries it (see newTextRevision). 0 when the view cannot tell,
    // and then whoever copies the text copies it each time.
    virtual std::uint64_t textRevision() const { return 0; }
};

// A revision no text of the program has had before, for a view whose text is new or changed.
std::uint64_t newTextRevision();

} // namespace tvt
