#include "documents/ListingBuilder.h"

#include "documents/ListingNumber.h"
#include "documents/Manifest.h"
#include "documents/NameOrder.h"

#include <algorithm>
#include <cstdint>

namespace tvt {

namespace {

struct Totals {
    std::uint64_t folders = 0;
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

class ListingWriter {
public:
    explicit ListingWriter(const ListingOptions& options)
        : m_options(options), m_used(options.blankLines.size(), false)
    {
    }

    // Writes the blocks of a folder and of everything below it, depth first: the folder's row,
    // its files, its subfolders' blocks, its total row. A stack of its own walks the tree, so
    // the depth of the input never reaches the call stack.
    void writeTree(const FolderTree& root)
    {
        std::vector<Block> open;
        open.push_back(beginBlock(root, {}));
        while (!open.empty()) {
            Block& block = open.back();
            if (block.next < block.subfolders.size()) {
                const FolderTree& child = *block.subfolders[block.next++];
                std::string relative = block.relative + child.name + "\\";
                open.push_back(beginBlock(child, std::move(relative)));
                continue;
            }
            m_lines.push_back(
                {numbersRow("TOTAL", m_options.rootPath + block.relative, block.total)});
            addBlanks(block.relative, BlankPlace::AfterTotalRow, {});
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

    DocumentLines finish()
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
        return std::move(m_lines);
    }

private:
    // A folder whose block is being written: its rows so far, and the subfolders still to come.
    struct Block {
        std::string relative;
        Totals total;
        std::vector<const FolderTree*> subfolders; // in name order
        std::size_t next = 0;
    };

    // Writes a folder's row and its files, and gives its block with its own figures.
    Block beginBlock(const FolderTree& folder, std::string relative)
    {
        Totals own;
        own.folders = folder.folders.size();
        own.files = folder.files.size();
        for (const ListingFile& file : folder.files)
            add(own.bytes, file.size);

        m_lines.push_back({numbersRow("FOLDER", m_options.rootPath + relative, own)});
        addBlanks(relative, BlankPlace::AfterFolderRow, {});

        std::vector<const ListingFile*> files;
        files.reserve(folder.files.size());
        for (const ListingFile& file : folder.files)
            files.push_back(&file);
        std::sort(files.begin(), files.end(), [](const ListingFile* a, const ListingFile* b) {
            return compareNames(a->name, b->name) < 0;
        });
        for (const ListingFile* file : files) {
            m_lines.push_back({labelled("FILE", file->name)});
            addBlanks(relative, BlankPlace::AfterFile, file->name);
        }

        Block block{std::move(relative), own, {}, 0};
        block.subfolders.reserve(folder.folders.size());
        for (const FolderTree& child : folder.folders)
            block.subfolders.push_back(&child);
        std::sort(block.subfolders.begin(), block.subfolders.end(),
                  [](const FolderTree* a, const FolderTree* b) {
                      return compareNames(a->name, b->name) < 0;
                  });
        return block;
    }

    // readManifest refuses sizes that add up past 64 bits; a tree made otherwise gets the same.
    static void add(std::uint64_t& total, std::uint64_t size)
    {
        if (const std::string overflow = addToTotal(total, size); !overflow.empty())
            throw ListingError(overflow);
    }

    std::string labelled(std::string_view label, const std::string& text) const
    {
        if (m_options.labels == RowLabels::Plain)
            return text;
        std::string row(label);
        row += '\t';
        row += text;
        return row;
    }

    std::string numbersRow(std::string_view label, const std::string& path,
                           const Totals& totals) const
    {
        const std::string bytes = formatListingNumber(totals.bytes);
        return labelled(label, path + "\t-------\t" + formatListingNumber(totals.folders) + "\t" +
                                   formatListingNumber(totals.files) + "\t" + bytes + "\t" + bytes);
    }

    void addBlanks(const std::string& relative, BlankPlace place, std::string_view file)
    {
        for (std::size_t i = 0; i < m_options.blankLines.size(); ++i) {
            const ListingBlankLines& blank = m_options.blankLines[i];
            if (m_used[i] || blank.place != place || blank.folder != relative ||
                (place == BlankPlace::AfterFile && blank.file != file))
                continue;
            m_used[i] = true;
            if (blank.marks == BlankMarks::BackslashLfPair)
                m_lines.back().mark = ParagraphMark::BackslashLf;
            for (int n = 0; n < blank.count; ++n) {
                m_lines.push_back({""});
                if (n == 0 && blank.marks == BlankMarks::BackslashLfPair)
                    m_lines.back().mark = ParagraphMark::BackslashLf;
            }
        }
    }

    const ListingOptions& m_options;
    std::vector<bool> m_used;
    DocumentLines m_lines;
};

} // namespace

DocumentLines buildListing(const FolderTree& tree, const ListingOptions& options)
{
    ListingWriter writer(options);
    writer.writeTree(tree);
    return writer.finish();
}

} // namespace tvt
