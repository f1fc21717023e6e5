/*
 * Turns the state of the disk into lists of paths to watch: the game folder is read one level deep
 * for packs, and its loose folders are walked to the bottom. The steps pass file system errors
 * through error codes, so a folder that fails costs only its own entries. A separate check
 * compares write times with the clock. Nothing is kept between calls, so each list stands for the
 * moment it was made.
 */
#include "app/GameWatchList.h"

#include "platform/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

namespace {

std::string lowerName(const fs::path& path)
{
    std::string name = utf8Path(path.filename());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool isLooseFolderName(const std::string& lower)
{
    return lower == "models" || lower == "materials";
}

bool isPackName(const std::string& lower)
{
    // Needs the name in lower case: "Pack003.VPK" arrives as "pack003.vpk" and passes, as does
    // "pack.vpk", while "mypack.vpk" does not.
    return lower.starts_with("pack") && lower.ends_with(".vpk");
}

// The folder the path would be in, when that folder is there: so that the path's return is
// seen.
void watchParentOf(const fs::path& path, GameWatchList& list)
{
    std::error_code error;
    // Made absolute first, since a relative path of one name has an empty parent.
    const fs::path parent = fs::absolute(path, error).parent_path();
    if (!error && fs::is_directory(parent, error))
        list.folders.push_back(parent);
}

// Every folder under a loose folder, and its files as far as the list takes them. seen holds the
// real path of every folder walked, so that one a link leads back to is walked once.
void walkLooseFolder(const fs::path& root, GameWatchList& list, std::set<fs::path>& seen)
{
    std::vector<fs::path> toWalk{root};
    // The limit counts folders already in the list, so the game folder and a loose folder walked
    // earlier use up part of it.
    while (!toWalk.empty() && list.folders.size() < GameWatchList::kMostFolders) {
        const fs::path folder = std::move(toWalk.back());
        toWalk.pop_back();
        std::error_code error;
        const fs::path real = fs::canonical(folder, error);
        // The real path serves only to tell repeats; the list gets the path as it was reached.
        if (error || !seen.insert(real).second)
            continue;
        list.folders.push_back(folder);
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                toWalk.push_back(it->path());
            else if (list.looseFiles.size() < GameWatchList::kMostLooseFiles &&
                     it->is_regular_file(typeError))
                list.looseFiles.push_back(it->path());
        }
    }
}

} // namespace

GameWatchList gameWatchList(const GameInput& input)
{
    GameWatchList list;
    if (!input.folder.empty()) {
        std::error_code error;
        if (!fs::is_directory(input.folder, error)) {
            watchParentOf(input.folder, list);
        } else {
            list.folders.push_back(input.folder);
            std::set<fs::path> seen;
            for (fs::directory_iterator it(input.folder, error), end; !error && it != end;
                 it.increment(error)) {
                const std::string name = lowerName(it->path());
                std::error_code typeError;
                if (isLooseFolderName(name) && it->is_directory(typeError))
                    walkLooseFolder(it->path(), list, seen);
                else if (isPackName(name) && it->is_regular_file(typeError))
                    list.inputs.push_back(it->path());
            }
        }
    }
    if (input.consoleDump) {
        std::error_code error;
        if (fs::exists(*input.consoleDump, error))
            list.inputs.push_back(*input.consoleDump);
        else
            watchParentOf(*input.consoleDump, list);
    }
    return list;
}

bool writtenWithin(const std::vector<fs::path>& files, std::chrono::milliseconds quiet)
{
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (const fs::path& file : files) {
        std::error_code error;
        const fs::file_time_type written = fs::last_write_time(file, error);
        // With a quiet of 200 ms, a file written 150 ms ago counts and one written 200 ms ago does
        // not. A file whose time cannot be read is passed over.
        if (!error && written > now - quiet && written <= now + std::chrono::seconds(1))
            return true;
    }
    return false;
}

} // namespace tvt
