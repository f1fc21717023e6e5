#pragma once

#include "documents/FolderTree.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// A pack file that cannot be read; the message names the pack and, where one is at fault, the
// entry.
class PackFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file stored in a pack.
struct PackEntry {
    std::string path; // relative, "/" between names
    std::uint32_t offset = 0;
    std::uint32_t size = 0;

    friend bool operator==(const PackEntry&, const PackEntry&) = default;
};

// Reads the directory of one of the game's numbered pack files. The file's data starts at byte
// 0; its last 9 bytes are the entry count (u32), the directory's offset (u32) and a flag (u8,
// 0 in a normal pack), all little-endian. At the directory offset each entry is: the length n
// of its path (u32), n bytes of path ("/" or "\" between names, no terminator), the offset of
// its data from the start of the file (u32) and the data's length (u32); data is stored as is.
// Every field is checked against fileSize before it is used; anything out of place, a path
// that leaves the pack's root or passes the limits of a real tree, a path stored twice and a
// name that is a file and a folder both throw PackFormatError.
//
// A pack cut short (a download that stopped) ends in bytes of its data or its directory, which,
// read as the closing count, offset and flag, claim a directory the file cannot hold, or an
// empty one in a file longer than those 9 bytes (a cut in a run of zeros); the message then says
// the file is cut short, with its size and what it claims. A directory that runs past its own
// end, or an entry whose data runs past the end of the file, is named as cut short or damaged.
std::vector<PackEntry> readPackDirectory(std::istream& in, std::uint64_t fileSize,
                                         std::string_view packName);

// The same reading, with the tree of the pack's files built on the way. Given visit, each entry
// is handed to it as it is read ("/" between names) and entries is left empty, so that a reader
// who keeps what it needs of an entry holds no copy of every path.
struct PackContents {
    std::vector<PackEntry> entries;
    FolderTree tree;
};
using PackEntryVisitor =
    std::function<void(std::string_view path, std::uint32_t offset, std::uint32_t size)>;
PackContents readPack(std::istream& in, std::uint64_t fileSize, std::string_view packName,
                      const PackEntryVisitor& visit = {});

} // namespace tvt
