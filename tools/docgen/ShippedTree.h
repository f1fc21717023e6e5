#pragma once

#include <filesystem>

namespace docgen {

// The shipped sources and the documents built from them.
struct ShippedTree {
    std::filesystem::path sources;   // documents/source
    std::filesystem::path documents; // documents

    // The sources under their shipped names: the console dump of the cvar and command lists,
    // the manifests of the model and character listings, and the folder of the pack manifests.
    std::filesystem::path consoleDump() const { return sources / "console-dump.txt"; }
    std::filesystem::path modelManifest() const { return sources / "model-listing.manifest"; }
    std::filesystem::path characterManifest() const
    {
        return sources / "character-listing.manifest";
    }
    std::filesystem::path packManifests() const { return sources / "pack"; }
};

// The shipped tree of a project folder; DocgenError naming the folder when it has no
// documents/source/ folder.
ShippedTree shippedTreeOf(const std::filesystem::path& projectFolder);

} // namespace docgen
