#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tvt {

// The paths of a folder tree, as manifests, folder scans and packs give them: names separated
// by "/" or "\", relative to the tree's root.

// Limits that no real tree reaches (the game's longest path has 131 characters and 11 folders),
// so that a hostile manifest or pack cannot make a listing huge or its building deep.
inline constexpr std::size_t kLongestPath = 4096; // characters
inline constexpr std::size_t kDeepestPath = 256;  // folders above a file, or of a folder path

// Where the next "/" or "\" of a path lies from start on, or npos. (A loop of its own:
// find_first_of searches its set of two once for every character, which a listing of a game's
// hundred thousand paths notices.)
inline std::size_t findSeparator(std::string_view path, std::size_t start = 0)
{
    for (std::size_t i = start; i < path.size(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            return i;
    return std::string_view::npos;
}

// What is wrong with a relative path of a tree ("" when nothing is): it must not be empty,
// absolute, start with a drive, hold an empty name, "." or "..", or a control character, nor
// be longer than kLongestPath or deeper than kDeepestPath, and it must be UTF-8. Both "/" and
// "\" separate names.
std::string relativePathProblem(std::string_view path);

// A path with "/" in place of "\" between its names.
std::string withForwardSlashes(std::string_view path);

} // namespace tvt
