#pragma once

#include "documents/DocumentCatalogue.h"
#include "documents/FolderTree.h"
#include "documents/StoredFormWriter.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvt {

// A listing cannot be built as asked: a placement of empty lines names no row of the tree, the
// byte totals do not fit in 64 bits, or the document would grow past its largest size.
class ListingError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A placed empty line follows a row that the tree does not have.
class UnplacedBlankLines : public ListingError {
public:
    using ListingError::ListingError;
};

enum class RowLabels {
    Plain,    // path and numbers only
    Labelled, // "FOLDER", "FILE" or "TOTAL" and a TAB in front of every row
};

enum class BlankPlace {
    AfterFolderRow,
    AfterFile, // after the file row named by ListingBlankLines::file
    AfterTotalRow,
};

enum class BlankMarks {
    Par,             // every mark written as "\par"
    BackslashLfPair, // the row before and the first empty line end in a backslash and LF
};

// Empty lines that a stored listing holds inside its blocks. They carry nothing; a listing of
// a user's own tree has none.
struct ListingBlankLines {
    std::string folder; // below the root, "\" after each name ("npc\common\"); "" is the root
    BlankPlace place = BlankPlace::AfterFolderRow;
    std::string file; // for AfterFile
    int count = 1;
    BlankMarks marks = BlankMarks::Par;
};

struct ListingOptions {
    std::string rootPath; // the root as the rows name it, ending in "\"
    RowLabels labels = RowLabels::Plain;
    std::vector<ListingBlankLines> blankLines;
    std::uint64_t largest = kLargestDocument; // of the whole document written into, in bytes
};

// Writes the rows of a folder's tree into out in the listing grammar, depth first: each
// folder's row, its own files in name order, its subfolders' blocks in name order, its total
// row. A folder row holds the path, "-------", D, F, S, S for the folder's own contents; a total
// row the same for its whole subtree. The rows are made one at a time, each path from the names
// on the way to it. Throws UnplacedBlankLines when a blank line placement matches no row, and
// ListingError when the document would pass options.largest bytes: before any row is written
// where the tree's rows alone would (leastListingBytes), else naming the folder whose rows take
// it past.
void writeListing(StoredFormWriter& out, FolderTree::Folder folder, const ListingOptions& options);

// The fewest bytes the listing of folder can take, counted from its tree alone without building
// it: every row of a folder names its whole path, so a tree of deep paths lists in hundreds of
// times the size of its pack, and one whose listing would pass the largest document is refused
// before it is built. deepest gets how many folders deep the tree goes below folder.
std::uint64_t leastListingBytes(FolderTree::Folder folder, const ListingOptions& options,
                                std::size_t* deepest = nullptr);

// Whether every placement names a row that the listing of folder has.
bool placesEveryBlankLine(FolderTree::Folder folder, const std::vector<ListingBlankLines>& blanks);

} // namespace tvt
