#include "documents/ListingBuilder.h"

#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"

#include <algorithm>

#include <cstdint>
#include <optional>

namespace tvt {

namespace {

struct Totals {
    std::uint64_t folders = 0;
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// A size as a limit is named: "256 MiB", "1 GiB", or its bytes.
std::string sizeName(std::uint64_t bytes)
{
    constexpr std::uint64_t gib = std::uint64_t{1} << 30;
    constexpr std::uint64_t mib = std::uint64_t{1} << 20;
    if (bytes >= gib && bytes % gib == 0)
        return std::to_string(bytes / gib) + " GiB";
    if (bytes >= mib && bytes % mib == 0)
        return std::to_string(bytes / mib) + " MiB";
    return formatListingNumber(bytes) + (bytes == 1 ? " byte" : " bytes");
}

class ListingWriter {
public:
    ListingWriter(StoredFormWriter& out, const ListingOptions& options)
        : m_out(out), m_options(options), m_used(options.blankLines.size(), false),
          m_path(options.rootPath), m_pathSize(StoredFormWriter::storedSize(m_path))
    {
    }

    // Writes the blocks of a folder and of everything below it, depth first: the folder's row,
    // its files, its subfolders' blocks, its total row. A stack of its own walks the tree, so
    // the depth of the input never reaches the call stack; one path, the folder's whose rows are
    // being written, grows by a name on the way down and is cut back on the way up.
    void writeTree(FolderTree::Folder root)
    {
        std::vector<Block> open;
        open.push_back(beginBlock(root));
        while (!open.empty()) {
            Block& block = open.back();
            if (block.next < block.folder.folderCount()) {
                const FolderTree::Folder child = block.folder.folder(block.next++);
                m_path.resize(block.pathLength);
                m_path += child.name();
                m_path += '\\';
                const std::optional<std::uint64_t> name =
                    StoredFormWriter::storedSize(child.name());
                m_pathSize = block.pathSize && name ? std::optional(*block.pathSize + *name + 2)
                                                    : std::nullopt; // "\\" for the "\"
                open.push_back(beginBlock(child));
                continue;
            }
            m_path.resize(block.pathLength);
            m_pathSize = block.pathSize;
            numbersRow("TOTAL", block.total);
            addBlanks(BlankPlace::AfterTotalRow, {});
            const Totals below = block.total;
            open.pop_back();
            if (!open.empty()) {
                Totals& parent = open.back().total;
                parent.folders += below.folders;
                parent.files += below.files;
                add(parent.bytes, below.bytes);
            }
        }
    }

    void finish() const
    {
        for (std::size_t i = 0; i < m_used.size(); ++i) {
            if (m_used[i])
                continue;
            const ListingBlankLines& blank = m_options.blankLines[i];
            throw UnplacedBlankLines("empty lines placed in folder \"" + blank.folder + "\"" +
                                     (blank.place == BlankPlace::AfterFile
                                          ? " after file \"" + blank.file + "\""
                                          : std::string()) +
                                     ": the tree has no such row");
        }
    }

private:
    // A folder whose block is being written: its figures so far, and the next subfolder.
    struct Block {
        FolderTree::Folder folder;
        std::size_t pathLength;                // of its path, root included
        std::optional<std::uint64_t> pathSize; // of its path in the stored form
        Totals total;
        std::size_t next = 0;
    };

    // Writes a folder's row and its files, and gives its block with its own figures.
    Block beginBlock(FolderTree::Folder folder)
    {
        Totals own;
        own.folders = folder.folderCount();
        own.files = folder.fileCount();
        for (std::size_t i = 0; i < folder.fileCount(); ++i)
            add(own.bytes, folder.file(i).size);

        numbersRow("FOLDER", own);
        addBlanks(BlankPlace::AfterFolderRow, {});
        for (std::size_t i = 0; i < folder.fileCount(); ++i) {
            const std::string_view name = folder.file(i).name;
            startRow("FILE");
            m_row += name;
            line(m_row);
            addBlanks(BlankPlace::AfterFile, name);
        }
        return Block{folder, m_path.size(), m_pathSize, own, 0};
    }

    // readManifest refuses sizes that add up past 64 bits; a tree made otherwise gets the same.
    static void add(std::uint64_t& total, std::uint64_t size)
    {
        if (const std::string overflow = addToTotal(total, size); !overflow.empty())
            throw ListingError(overflow);
    }

    // The folder's path below the root, "\" after each name ("" for the root).
    std::string_view relative() const
    {
        return std::string_view(m_path).substr(m_options.rootPath.size());
    }

    void startRow(std::string_view label)
    {
        m_row.clear();
        if (m_options.labels == RowLabels::Labelled) {
            m_row += label;
            m_row += '\t';
        }
    }

    // A folder or total row. Its path's stored size is known from the names on the way, so the
    // row is measured from its few other characters: a deep tree's paths are read only to be
    // written, not to be measured.
    void numbersRow(std::string_view label, const Totals& totals)
    {
        startRow(label);
        const std::size_t pathStart = m_row.size();
        const std::string bytes = formatListingNumber(totals.bytes);
        m_row += m_path;
        m_row += "\t-------\t";
        m_row += formatListingNumber(totals.folders);
        m_row += '\t';
        m_row += formatListingNumber(totals.files);
        m_row += '\t';
        m_row += bytes;
        m_row += '\t';
        m_row += bytes;
        if (!m_pathSize) {
            line(m_row); // a root that cannot be stored: the writer names where
            return;
        }
        const std::string_view row = m_row;
        const std::uint64_t size =
            *StoredFormWriter::storedSize(row.substr(0, pathStart)) + *m_pathSize +
            *StoredFormWriter::storedSize(row.substr(pathStart + m_path.size()));
        m_out.addMeasured(m_row, size);
        checkSize();
    }

    // Adds a line of the current folder's block, which must not take the document past its
    // largest size.
    void line(std::string_view text)
    {
        m_out.add(text);
        checkSize();
    }

    void checkSize() const
    {
        if (m_out.size() > m_options.largest)
            throw ListingError(quotedField(m_path) + ": the listing would pass " +
                               sizeName(m_options.largest) + " with the rows of this folder");
    }

    void addBlanks(BlankPlace place, std::string_view file)
    {
        for (std::size_t i = 0; i < m_options.blankLines.size(); ++i) {
            const ListingBlankLines& blank = m_options.blankLines[i];
            if (m_used[i] || blank.place != place || blank.folder != relative() ||
                (place == BlankPlace::AfterFile && blank.file != file))
                continue;
            m_used[i] = true;
            if (blank.marks == BlankMarks::BackslashLfPair)
                m_out.setLastMark(ParagraphMark::BackslashLf);
            for (int n = 0; n < blank.count; ++n) {
                line("");
                if (n == 0 && blank.marks == BlankMarks::BackslashLfPair)
                    m_out.setLastMark(ParagraphMark::BackslashLf);
            }
        }
    }

    StoredFormWriter& m_out;
    const ListingOptions& m_options;
    std::vector<bool> m_used;
    std::string m_path; // of the folder whose rows are being written, root included
    std::optional<std::uint64_t> m_pathSize; // in the stored form; none for a root it cannot hold
    std::string m_row;                       // the row being made
};

} // namespace

void writeListing(StoredFormWriter& out, FolderTree::Folder folder, const ListingOptions& options)
{
    // A tree whose rows alone would pass the largest size is refused before a row is written.
    if (const std::uint64_t least = out.size() + leastListingBytes(folder, options);
        least > options.largest)
        throw ListingError(quotedField(options.rootPath) + ": the listing would take at least " +
                           formatListingNumber(least) + " bytes, past the " +
                           sizeName(options.largest) + " a document may hold");
    ListingWriter writer(out, options);
    writer.writeTree(folder);
    writer.finish();
}

bool placesEveryBlankLine(FolderTree::Folder folder, const std::vector<ListingBlankLines>& blanks)
{
    for (const ListingBlankLines& blank : blanks) {
        // The listing names a folder below the root with "\" after each name.
        if (!blank.folder.empty() && blank.folder.back() != '\\')
            return false;
        const std::optional<FolderTree::Folder> placed = folder.find(blank.folder);
        if (!placed)
            return false;
        if (blank.place != BlankPlace::AfterFile)
            continue;
        bool found = false;
        for (std::size_t i = 0; i < placed->fileCount() && !found; ++i)
            found = placed->file(i).name == blank.file;
        if (!found)
            return false;
    }
    return true;
}

std::uint64_t leastListingBytes(FolderTree::Folder folder, const ListingOptions& options,
                                std::size_t* deepest)
{
    // A folder's two rows hold at least its path, the "-------", four one-digit numbers and the
    // TABs between (and a label each); a file's row its name (and a label).
    const bool labelled = options.labels == RowLabels::Labelled;
    const std::uint64_t folderRows = 2 * (7 + 4 + 5 + (labelled ? 7 : 0));
    const std::uint64_t fileRow = labelled ? 5 : 0;
    const std::uint64_t root = options.rootPath.size();
    struct Pending {
        FolderTree::Folder folder;
        std::uint64_t pathBytes; // of the path below the root, with its "\" after each name
        std::size_t depth;
    };
    std::vector<Pending> pending{{folder, 0, 0}};
    std::uint64_t bytes = 0;
    std::size_t depth = 0;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        depth = std::max(depth, next.depth);
        bytes += folderRows + 2 * (root + next.pathBytes);
        for (std::size_t i = 0; i < next.folder.fileCount(); ++i)
            bytes += fileRow + next.folder.file(i).name.size();
        for (std::size_t i = 0; i < next.folder.folderCount(); ++i) {
            const FolderTree::Folder child = next.folder.folder(i);
            pending.push_back({child, next.pathBytes + child.name().size() + 1, next.depth + 1});
        }
    }
    if (deepest != nullptr)
        *deepest = depth;
    return bytes;
}

} // namespace tvt
