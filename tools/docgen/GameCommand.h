#pragma once

#include "AtomicFile.h"
#include "DocgenCommand.h"

#include "documents/GameDocuments.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace docgen {

// docgen game GAME_FOLDER OUT_FOLDER [--console DUMP]: the five reference documents of a game,
// straight from its packs and loose files.
const DocgenCommand& gameCommand();

// What docgen game writes into outdir, read and built whole before anything is created, with the
// figures it reports. The dump is read first, alone, so that its fault is told before a pack is
// read; a line for it (its rows, and whether its count line confirmed them), then one per pack and
// loose folder, goes to out as each is read. DocgenError names the first input at fault.
struct GameFiles {
    std::vector<PendingFile> documents;
    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
};
GameFiles gameDocumentFiles(const tvt::GameInput& input, const std::filesystem::path& outdir,
                            std::ostream& out);

} // namespace docgen
