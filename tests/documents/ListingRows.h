/*
 * Turns a block of tab-separated listing lines into a flat vector of folders, and collects each
 * fault as text instead of stopping at it. Folder and total rows share one shape, so the parser
 * keeps a stack of open folders and reads a row that repeats the innermost open path as that
 * folder's total. Sums over a subtree are checked when its total row closes it, by which time its
 * subfolders have been closed and hold their own totals. Callers should look at the errors before
 * relying on the folders, since faulty rows may be skipped or kept.
 */
#pragma once

// Reads a listing document back into its folders, checking the grammar as it goes: used by
// the tests of the shipped listings.

#include "documents/DocumentLine.h"
#include "documents/ListingNumber.h"
#include "documents/NameOrder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tvt::testing {

// The order of the members matters: parseListing fills them by position from the third, fourth and
// fifth cells of a row.
struct ListingNumbers {
    std::uint64_t folders = 0, files = 0, bytes = 0;
    friend bool operator==(const ListingNumbers&, const ListingNumbers&) = default;
};

struct ParsedFolder {
    std::string path;                          // whole, as written
    // The total line stays 0 while no total row has closed the folder.
    std::size_t folderLine = 0, totalLine = 0; // from 1
    // The folder row's figures cover what lies directly inside, the total row's the whole subtree.
    ListingNumbers own, total;
    std::vector<std::string> files;
    std::vector<std::string> folders; // names of the folders directly inside
    int depth = 0;                    // 0 for the root
};

// A run of empty lines inside the listing, and the rows on either side.
struct EmptyRun {
    std::size_t firstLine = 0;
    std::size_t count = 0;
    std::string before; // the row's text before the run
    std::string after;  // the row's text after it ("" at the end of the listing)
};

struct ParsedListing {
    std::vector<ParsedFolder> folders; // in the order their folder rows come
    // Holds indexes into the folders, not pointers, because that vector reallocates as it grows. A
    // path that opens twice keeps the later index.
    std::map<std::string, std::size_t> byPath;
    std::vector<EmptyRun> emptyRuns;
    std::vector<std::string> errors; // every grammar fault, with its line
    std::size_t fileRows = 0;

    // Needs the exact path with its closing backslash. The pointer leads into the folders vector,
    // so it lasts only until that vector changes.
    const ParsedFolder* find(const std::string& path) const
    {
        const auto it = byPath.find(path);
        return it == byPath.end() ? nullptr : &folders[it->second];
    }
};

enum class Labels { Plain, Labelled };

// Splits a line at TABs.
inline std::vector<std::string> cells(const std::string& line)
{
    // Starting with one cell makes a line of n tabs give n + 1 cells, so an empty line gives one
    // empty cell and a trailing tab adds another.
    std::vector<std::string> out(1);
    for (const char c : line) {
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// A number cell: digits in groups of three with commas, as the listings write them.
inline std::optional<std::uint64_t> listingNumber(const std::string& cell)
{
    std::uint64_t value = 0;
    bool any = false;
    for (const char c : cell) {
        // Commas are skipped here and their places checked below by formatting the value again:
        // "1,23" reads as 123, which formats as "123", so it is refused. Leading zeros fail the
        // same way, as does a number past 64 bits, whose wrapped value no longer matches its text.
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        any = true;
    }
    if (!any || formatListingNumber(value) != cell)
        return std::nullopt;
    return value;
}

// Parses lines [first, last] (from 1) as the block of one root folder.
inline ParsedListing parseListing(const DocumentLines& lines, std::size_t first, std::size_t last,
                                  Labels labels)
{
    ParsedListing out;
    // The innermost folder is last. The flags below run parallel to this stack, so both are pushed
    // and popped together.
    std::vector<std::size_t> open; // indexes into out.folders
    std::vector<bool> sawSubfolder;
    std::size_t runStart = 0, runCount = 0;
    std::string lastRow;
    const auto error = [&](std::size_t line, const std::string& what) {
        out.errors.push_back("line " + std::to_string(line) + ": " + what);
    };
    const auto endRun = [&](const std::string& after) {
        if (runCount)
            out.emptyRuns.push_back({runStart, runCount, lastRow, after});
        runCount = 0;
    };
    // A last line past the end of the document is cut back to it, but first must be at least 1,
    // since the index is n - 1.
    for (std::size_t n = first; n <= last && n <= lines.size(); ++n) {
        const std::string& text = lines[n - 1].text;
        if (text.empty()) {
            if (runCount++ == 0)
                runStart = n;
            continue;
        }
        // Must run before lastRow is replaced, as it records the old value as the row before the
        // gap.
        endRun(text);
        lastRow = text;
        std::vector<std::string> row = cells(text);
        std::string label;
        if (labels == Labels::Labelled) {
            label = row.front();
            row.erase(row.begin());
        }
        // The label is gone by now, so both listing styles have the same cells: path, dashes,
        // folders, files and the size twice.
        const bool numbers = row.size() == 6 && row[1] == "-------";
        if (!numbers) {
            if (row.size() != 1 || (labels == Labels::Labelled && label != "FILE")) {
                error(n, "neither a folder, total nor file row");
                continue;
            }
            if (open.empty()) {
                error(n, "a file outside every folder");
                continue;
            }
            ParsedFolder& folder = out.folders[open.back()];
            if (sawSubfolder.back())
                error(n, "a file after the folder's subfolders");
            // Zero counts as a fault too, so a name listed twice in a row is caught here.
            if (!folder.files.empty() && compareNames(folder.files.back(), row[0]) >= 0)
                error(n, "\"" + row[0] + "\" is out of name order");
            folder.files.push_back(row[0]);
            ++out.fileRows;
            continue;
        }
        const auto d = listingNumber(row[2]), f = listingNumber(row[3]), s = listingNumber(row[4]);
        if (!d || !f || !s || row[4] != row[5]) {
            error(n, "numbers not in the listing format, or the two sizes differ");
            continue;
        }
        const ListingNumbers values{*d, *f, *s};
        const std::string& path = row[0];
        const bool closes = !open.empty() && out.folders[open.back()].path == path;
        if (labels == Labels::Labelled && label != (closes ? "TOTAL" : "FOLDER"))
            error(n, "label \"" + label + "\" on a " + (closes ? "total" : "folder") + " row");
        if (closes) {
            ParsedFolder& folder = out.folders[open.back()];
            folder.totalLine = n;
            folder.total = values;
            // Starts from the direct contents and adds the subfolders' totals. With one subfolder,
            // two files and 10 bytes, and a subfolder total of 0, 3 and 5, the row must say 1, 5
            // and 15.
            ListingNumbers sum{folder.folders.size(), folder.files.size(), folder.own.bytes};
            for (const std::string& name : folder.folders) {
                const ParsedFolder& child = out.folders[out.byPath.at(path + name + "\\")];
                sum.folders += child.total.folders;
                sum.files += child.total.files;
                sum.bytes += child.total.bytes;
            }
            if (folder.own.folders != folder.folders.size() ||
                folder.own.files != folder.files.size())
                error(folder.folderLine,
                      "the folder row's counts are not its own folders and files");
            if (sum != values)
                error(n, "the total row does not add up over the subtree");
            open.pop_back();
            sawSubfolder.pop_back();
            continue;
        }
        ParsedFolder folder;
        folder.path = path;
        folder.folderLine = n;
        folder.own = values;
        if (!open.empty()) {
            ParsedFolder& parent = out.folders[open.back()];
            const std::string& base = parent.path;
            // Requires the parent's path, then one name that isn't empty, then a closing
            // backslash. Inside "E:\a\", the path "E:\a\b\" passes because the first backslash
            // after the parent is its last character; "E:\a\b\c\" fails. A refused folder isn't
            // opened, so the rows after it are still judged against the parent.
            if (path.size() <= base.size() + 1 || path.compare(0, base.size(), base) != 0 ||
                path.back() != '\\' || path.find('\\', base.size()) != path.size() - 1) {
                error(n, "\"" + path + "\" is not a folder directly inside \"" + base + "\"");
                continue;
            }
            const std::string name = path.substr(base.size(), path.size() - base.size() - 1);
            if (!parent.folders.empty() && compareNames(parent.folders.back(), name) >= 0)
                error(n, "folder \"" + name + "\" is out of name order");
            parent.folders.push_back(name);
            sawSubfolder.back() = true;
            folder.depth = parent.depth + 1;
        } else if (!out.folders.empty()) {
            error(n, "a second root folder");
        }
        if (out.byPath.count(path))
            error(n, "\"" + path + "\" opens twice");
        // The size is the index the folder is about to get, so this and the push onto the stack
        // must come before the folder is appended.
        out.byPath[path] = out.folders.size();
        open.push_back(out.folders.size());
        sawSubfolder.push_back(false);
        out.folders.push_back(folder);
    }
    // A gap at the very end has no following row to close it.
    endRun("");
    for (const std::size_t index : open)
        out.errors.push_back("\"" + out.folders[index].path + "\" has no total row");
    return out;
}

} // namespace tvt::testing
