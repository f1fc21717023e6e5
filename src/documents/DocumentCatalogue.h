#pragma once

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
