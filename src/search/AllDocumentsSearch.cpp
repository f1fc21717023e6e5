#include "search/AllDocumentsSearch.h"

#include "find/CaseFold.h"
#include "find/FindEngine.h"

#include <algorithm>
#include <string>

namespace tvt {

void forEachOccurrence(std::u16string_view text, std::u16string_view searchText,
                       SearchOptions options, std::size_t from,
                       const std::function<bool(std::size_t)>& found, std::size_t to)
{
    if (searchText.empty())
        return;
    // The find dialog's scan, with the search text held as the dialog holds it: folded unless
    // the case must match.
    const FindText searched{text, options.MatchCase == 1 ? TextCase::AsWritten : TextCase::Folded};
    const std::u16string wanted =
        searched.textCase == TextCase::Folded ? folded(searchText) : std::u16string(searchText);
    for (std::size_t at = firstOccurrence(searched, wanted, options.WholeWord, from, to);
         at != std::u16string_view::npos && found(at);
         at = firstOccurrence(searched, wanted, options.WholeWord, at + 1, to)) {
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
