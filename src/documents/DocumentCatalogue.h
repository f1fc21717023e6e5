#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tvt {

enum class DocumentId {
    CharacterListing,
    ModelListing,
    PackListing,
    CvarList,
    CommandList,
    Help,
};

// The most a document may hold in its stored form, one limit for all: what docgen writes, what
// the program builds from a game and what --documents reads (and so a console dump or a
// manifest, from which documents are built). Far above any real document (the largest shipped
// one is under 2 MiB), and far below what would stall the program.
inline constexpr std::uint64_t kLargestDocument = std::uint64_t{256} << 20; // 256 MiB

// How many documents there are: one for each DocumentId, each with its row in the catalogue.
inline constexpr std::size_t kDocumentCount = 6;

// One of the six constant documents compiled into the program.
struct CatalogueEntry {
    DocumentId id;
    std::string_view fileName; // its stored form under documents/ in the source tree
    std::string_view title;    // its name, as a screen reader reads out the text view
};

std::span<const CatalogueEntry> documentCatalogue();
const CatalogueEntry& catalogueEntry(DocumentId id);

// The document's RTF text in the stored form, as compiled into the program.
std::string_view storedForm(DocumentId id);

} // namespace tvt
