#include "documents/DocumentCatalogue.h"

#include <array>
#include <cstddef>

// The stored forms, compiled in from documents/ (see src/documents/CMakeLists.txt).
extern const unsigned char tvt_document_character_listing[];
extern const std::size_t tvt_document_character_listing_size;
extern const unsigned char tvt_document_model_listing[];
extern const std::size_t tvt_document_model_listing_size;
extern const unsigned char tvt_document_pack_listing[];
extern const std::size_t tvt_document_pack_listing_size;
extern const unsigned char tvt_document_cvar_list[];
extern const std::size_t tvt_document_cvar_list_size;
extern const unsigned char tvt_document_command_list[];
extern const std::size_t tvt_document_command_list_size;
extern const unsigned char tvt_document_help[];
extern const std::size_t tvt_document_help_size;

namespace tvt {

namespace {

constexpr std::array<CatalogueEntry, 6> kCatalogue = {{
    {DocumentId::CharacterListing, "character-listing.rtf", "Character listing"},
    {DocumentId::ModelListing, "model-listing.rtf", "Model listing"},
    {DocumentId::PackListing, "pack-listing.rtf", "Pack listing"},
    {DocumentId::CvarList, "cvar-list.rtf", "Cvar list"},
    {DocumentId::CommandList, "command-list.rtf", "Command list"},
    {DocumentId::Help, "help.rtf", "Help document"},
}};

std::string_view bytes(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace

std::span<const CatalogueEntry> documentCatalogue() { return kCatalogue; }

const CatalogueEntry& catalogueEntry(DocumentId id)
{
    return kCatalogue[static_cast<std::size_t>(id)];
}

std::string_view storedForm(DocumentId id)
{
    switch (id) {
    case DocumentId::CharacterListing:
        return bytes(tvt_document_character_listing, tvt_document_character_listing_size);
    case DocumentId::ModelListing:
        return bytes(tvt_document_model_listing, tvt_document_model_listing_size);
    case DocumentId::PackListing:
        return bytes(tvt_document_pack_listing, tvt_document_pack_listing_size);
    case DocumentId::CvarList: return bytes(tvt_document_cvar_list, tvt_document_cvar_list_size);
    case DocumentId::CommandList:
        return bytes(tvt_document_command_list, tvt_document_command_list_size);
    case DocumentId::Help: return bytes(tvt_document_help, tvt_document_help_size);
    }
    return {};
}

} // namespace tvt
