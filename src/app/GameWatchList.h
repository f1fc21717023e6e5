#pragma once

#include "documents/GameDocuments.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace tvt {

// What to watch of a game while it is shown, so that a pack or loose file added, changed or
// removed is read again: found as the game is now, on the loader's thread (a walk of the loose
// folders), and handed to the watcher.
struct GameWatchList {
    // The most folders and loose files watched one by one. A watch costs the system a handle
    // (on Windows a thread waits on every 63 folders), so past these the rest goes unwatched:
    // a change there is read with the next change seen, or at once with F5.
    static constexpr std::size_t kMostFolders = 4096;
    static constexpr std::size_t kMostLooseFiles = 4096;

    // The game folder, its models and materials folders (in any letter case) and every folder
    // under them. Of a game folder or a console dump that is not there, the folder it would be
    // in, so that its return is seen.
    std::vector<std::filesystem::path> folders;
    // The game's pack*.vpk files and the console dump, watched one by one: a folder's watch tells
    // of files added and removed, not of one written over in place.
    std::vector<std::filesystem::path> inputs;
    // The loose files, watched one by one for the same reason, as far as kMostLooseFiles.
    std::vector<std::filesystem::path> looseFiles;
};

// Walks the game as it is now. Nothing is thrown for a folder that cannot be read: what cannot
// be walked is left out, and the read names it. A folder reached again through a symbolic link
// (a loop) is walked once.
GameWatchList gameWatchList(const GameInput& input);

// Whether any of the files was written within the last quiet: a pack still being copied, whose
// read would find it cut short. A time past the present by more than a second (a clock set
// otherwise) does not count.
bool writtenWithin(const std::vector<std::filesystem::path>& files,
                   std::chrono::milliseconds quiet);

} // namespace tvt
