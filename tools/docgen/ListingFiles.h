#pragma once

// What the listing commands share: their inputs read, and a document built and written.

#include "DocgenError.h"
#include "TerminalText.h"

#include "documents/FolderTree.h"
#include "documents/ListingBuilder.h"
#include "documents/StoredFormWriter.h"

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace docgen {

// The bytes of an input file; DocgenError naming it and the reason when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// A manifest read into its tree; DocgenError naming its line when it is bad.
tvt::FolderTree readManifestFile(const std::filesystem::path& path);

// The game's eight numbered pack manifests (pack000.manifest ... pack007.manifest) of a folder.
std::array<tvt::FolderTree, 8> readPackManifests(const std::filesystem::path& folder);

// The document that build makes for target, in its stored form, or a DocgenError naming the
// document and what is wrong (a line that cannot be stored, a listing past its largest size).
template <typename Build>
tvt::StoredDocument building(const std::filesystem::path& target, Build build)
{
    try {
        return build();
    } catch (const tvt::ListingError& error) {
        throw DocgenError(shownPath(target) + ": " + error.what());
    } catch (const tvt::UnstorableText& error) {
        throw DocgenError(shownPath(target) + ": " + error.what());
    }
}

// Writes one document, handing its bytes on rather than copying them, and says so on out.
void writeDocument(const std::filesystem::path& target, tvt::StoredDocument& document,
                   std::ostream& out);

} // namespace docgen
