#pragma once

#include "platform/TextView.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tvt {

// A document area holding a plain text and a selection, counting how it is used.
class FakeTextView final : public TextView {
public:
    explicit FakeTextView(std::u16string initial = {}) : text(std::move(initial)) {}

    std::u16string Text() const override
    {
        ++textReads;
        return text;
    }
    std::int32_t SelStart() const override
    {
        ++selectionReads;
        return selStart;
    }
    void setSelStart(std::int32_t position) override
    {
        ++selectionWrites;
        selStart = std::clamp(position, 0, size());
        selLength = 0;
    }
    std::int32_t SelLength() const override
    {
        ++selectionReads;
        return selLength;
    }
    void setSelLength(std::int32_t length) override
    {
        ++selectionWrites;
        selLength = std::clamp(length, 0, size() - selStart);
    }
    std::uint64_t textRevision() const override { return revision; }
    // A view that names its revision lends its text, as the document area does; one that cannot
    // tell copies it (through Text()).
    std::u16string_view peekText(std::u16string& buffer) const override
    {
        if (revision == 0)
            return TextView::peekText(buffer);
        ++textLends;
        return text;
    }
    std::u16string SelText() const override
    {
        ++selectionReads;
        return text.substr(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLength));
    }

    // What a user does: select from a position (counted from 0).
    void select(std::int32_t start, std::int32_t length)
    {
        selStart = start;
        selLength = length;
    }
    int uses() const { return textReads + textLends + selectionReads + selectionWrites; }

    std::u16string text;
    std::uint64_t revision = 0; // 0: the view cannot tell, as a view of changing text
    std::int32_t selStart = 0;
    std::int32_t selLength = 0;
    mutable int textReads = 0; // copies of the text
    mutable int textLends = 0;
    mutable int selectionReads = 0;
    int selectionWrites = 0;

private:
    std::int32_t size() const { return static_cast<std::int32_t>(text.size()); }
};

} // namespace tvt
