#pragma once

#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tvt {

// The find dialog's options: 1 checked, 0 not.
struct SearchOptions {
    std::int16_t WholeWord = 0;
    std::int16_t MatchCase = 0;
};

// Calls found(position from 0) for every occurrence of searchText in text from the position
// from on, in order, until found returns false. The rules are the find dialog's: without
// MatchCase both sides are compared folded (foldCase), occurrences may overlap, and WholeWord
// takes only those whose neighbours are not word characters. It is the find dialog's own scan
// (firstOccurrence): the text is folded as it is compared, never copied. An empty searchText
// occurs nowhere here.
// Only occurrences that begin before `to` are looked at.
void forEachOccurrence(std::u16string_view text, std::u16string_view searchText,
                       SearchOptions options, std::size_t from,
                       const std::function<bool(std::size_t)>& found,
                       std::size_t to = std::u16string_view::npos);

// The hits of one document.
struct DocumentHits {
    DocumentId id = DocumentId::CharacterListing;
    std::size_t count = 0;               // every hit
    std::vector<std::int32_t> positions; // the first ones, from 0, in order
};

// The hits of a search over every document, so far or in all.
struct AllDocumentsHits {
    std::vector<DocumentHits> documents; // the documents with hits, in the order searched
    std::size_t total = 0;               // every hit of every document
    std::size_t listed = 0;              // the positions kept, in all
    bool complete = false;               // every document searched to its end
};

inline constexpr std::size_t kMostHitsListed = 10000;

struct SearchedText {
    DocumentId id;
    SharedText text;
};

// Searches every text in turn. report is called with the hits so far as soon as there are enough
// to fill a window, when the listed hits reach `listed`, after each document with hits, and once
// at the end with complete set. Returns false, without the last report, once stop is set (looked
// at every few thousand characters).
bool searchAllDocuments(std::span<const SearchedText> texts, std::u16string_view searchText,
                        SearchOptions options, const std::atomic<bool>& stop,
                        const std::function<void(const AllDocumentsHits&)>& report,
                        std::size_t listed = kMostHitsListed);

} // namespace tvt
