#include "find/AllDocumentsSearch.h"

#include "find/CaseFold.h"
#include "find/FindEngine.h"

#include <algorithm>

namespace tvt {

namespace {

constexpr std::size_t kBlock = 32;

// Whether a block of characters may hold the start of an occurrence: one equal to either form of
// the first character, or any past 7-bit ASCII (which folding may map onto it). A fixed-size loop
// that the compiler turns into vector code.
bool blockMayHold(const char16_t* block, char16_t first, char16_t other)
{
    char16_t hits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
        const char16_t c = block[k];
        hits = static_cast<char16_t>(hits | ((c == first || c == other || c >= 0x80) ? 0xFFFF : 0));
    }
    return hits != 0;
}

// The characters compared: folded unless the case must match, as the find dialog holds them.
struct Compare {
    bool fold;
    char16_t operator()(char16_t c) const
    {
        if (!fold)
            return c;
        // A to Z in line: the documents are ASCII almost throughout.
        if (c < 0x80)
            return static_cast<char16_t>(c + (static_cast<char16_t>(c - u'A') < 26 ? 32 : 0));
        return foldCase(c);
    }
};

bool isWordAt(std::u16string_view text, std::int64_t at, Compare form)
{
    return at >= 0 && at < static_cast<std::int64_t>(text.size()) &&
           isWordCharacter(form(text[static_cast<std::size_t>(at)]));
}

} // namespace

void forEachOccurrence(std::u16string_view text, std::u16string_view searchText,
                       SearchOptions options, std::size_t from,
                       const std::function<bool(std::size_t)>& found, std::size_t to)
{
    const std::size_t n = searchText.size();
    if (n == 0 || n > text.size() || from > text.size() - n)
        return;
    const Compare form{options.MatchCase != 1};
    const std::u16string wanted = form.fold ? folded(searchText) : std::u16string(searchText);
    const char16_t first = wanted[0];
    // The other character that folds to the first one within ASCII (a capital letter), if any.
    char16_t other = first;
    if (form.fold && first >= u'a' && first <= u'z')
        other = static_cast<char16_t>(first - 32);
    const char16_t* data = text.data();
    const std::size_t candidates = std::min(text.size() - n + 1, to);

    const auto matchesAt = [&](std::size_t i) {
        for (std::size_t j = 1; j < n; ++j)
            if (form(data[i + j]) != wanted[j])
                return false;
        if (options.WholeWord == 1) {
            const auto at = static_cast<std::int64_t>(i);
            if (isWordAt(text, at - 1, form) ||
                isWordAt(text, at + static_cast<std::int64_t>(n), form))
                return false;
        }
        return true;
    };

    std::size_t i = from;
    while (i < candidates) {
        while (i + kBlock <= candidates && !blockMayHold(data + i, first, other))
            i += kBlock;
        const std::size_t end = std::min(candidates, i + kBlock);
        for (; i < end; ++i)
            if (form(data[i]) == first && matchesAt(i) && !found(i))
                return;
    }
}

bool searchAllDocuments(std::span<const SearchedText> texts, std::u16string_view searchText,
                        SearchOptions options, const std::atomic<bool>& stop,
                        const std::function<void(const AllDocumentsHits&)>& report,
                        std::size_t listed)
{
    // Enough hits to fill a window: the first report goes out with them, before the rest of the
    // documents is searched.
    constexpr std::size_t kFirstScreen = 64;
    constexpr std::size_t kStopEvery = 1 << 16; // hits between looks at stop
    AllDocumentsHits hits;
    bool firstScreenReported = false;
    bool fullReported = false;
    for (const SearchedText& searched : texts) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        if (!searched.text)
            continue;
        const std::u16string_view text = searched.text->text;
        DocumentHits document{searched.id, 0, {}};
        bool stopped = false;
        // The scan is cut into stretches, so that stop is looked at however few hits there are.
        constexpr std::size_t kStretch = 1 << 20;
        std::size_t sinceLook = 0;
        for (std::size_t start = 0; start < text.size() && !stopped; start += kStretch) {
            if (stop.load(std::memory_order_relaxed)) {
                stopped = true;
                break;
            }
            // An occurrence that begins in this stretch may run on past its end; the next
            // stretch's scan starts where this one's candidates end, so nothing is scanned twice.
            const std::size_t stretchEnd = std::min(text.size(), start + kStretch);
            forEachOccurrence(
                text, searchText, options, start,
                [&](std::size_t at) {
                    ++document.count;
                    if (hits.listed < listed) {
                        document.positions.push_back(static_cast<std::int32_t>(at));
                        ++hits.listed;
                    }
                    if (++sinceLook >= kStopEvery) {
                        sinceLook = 0;
                        if (stop.load(std::memory_order_relaxed)) {
                            stopped = true;
                            return false;
                        }
                    }
                    if ((!firstScreenReported && hits.listed >= kFirstScreen) ||
                        (!fullReported && hits.listed >= listed)) {
                        if (stop.load(
                                std::memory_order_relaxed)) { // no report for a search gone stale
                            stopped = true;
                            return false;
                        }
                        firstScreenReported = true;
                        fullReported = hits.listed >= listed;
                        AllDocumentsHits sofar = hits;
                        sofar.total += document.count;
                        sofar.documents.push_back(document);
                        report(sofar);
                    }
                    return true;
                },
                stretchEnd);
        }
        if (stopped)
            return false;
        if (document.count == 0)
            continue;
        if (stop.load(std::memory_order_relaxed))
            return false;
        hits.total += document.count;
        hits.documents.push_back(std::move(document));
        report(hits);
        firstScreenReported = firstScreenReported || hits.listed > 0;
    }
    hits.complete = true;
    report(hits);
    return true;
}

} // namespace tvt
