#include "documents/DocumentCatalogue.h"

#include "core/RowsInIdOrder.h"

#include <array>
#include <cstddef>

// The stored forms, compiled in from documents/ in the order of the catalogue (see
// src/documents/CMakeLists.txt).
extern const unsigned char* const tvt_documents[];
extern const std::size_t* const tvt_documents_sizes[];
extern const std::size_t tvt_documents_count;

namespace tvt {

namespace {

// In the order of DocumentId, one row a line: the build reads the file names from these lines
// to compile the documents in.
constexpr auto kCatalogue = std::to_array<CatalogueEntry>({
    {DocumentId::CharacterListing, "character-listing.rtf", "Character listing"},
    {DocumentId::ModelListing, "model-listing.rtf", "Model listing"},
    {DocumentId::PackListing, "pack-listing.rtf", "Pack listing"},
    {DocumentId::CvarList, "cvar-list.rtf", "Cvar list"},
    {DocumentId::CommandList, "command-list.rtf", "Command list"},
    {DocumentId::Help, "help.rtf", "Help document"},
});

// catalogueEntry and storedForm find a document by its position.
static_assert(kCatalogue.size() == kDocumentCount);
static_assert(rowsInIdOrder(kCatalogue));

} // namespace

std::span<const CatalogueEntry> documentCatalogue() { return kCatalogue; }

const CatalogueEntry& catalogueEntry(DocumentId id)
{
    return kCatalogue[static_cast<std::size_t>(id)];
}

std::string_view storedForm(DocumentId id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= tvt_documents_count)
        return {};
    return {reinterpret_cast<const char*>(tvt_documents[index]), *tvt_documents_sizes[index]};
}

} // namespace tvt
