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

    Totals writeBlock(const FolderTree& folder, const std::string& relative)
    {
        Totals own;
        own.folders = folder.folders.size();
        own.files = folder.files.size();
        for (const ListingFile& file : folder.files)
            add(own.bytes, file.size);

        const std::string path = m_options.rootPath + relative;
        m_lines.push_back({numbersRow("FOLDER", path, own)});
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

        std::vector<const FolderTree*> folders;
        folders.reserve(folder.folders.size());
        for (const FolderTree& child : folder.folders)
            folders.push_back(&child);
        std::sort(folders.begin(), folders.end(), [](const FolderTree* a, const FolderTree* b) {
            return compareNames(a->name, b->name) < 0;
        });
        Totals total = own;
        for (const FolderTree* child : folders) {
            const Totals below = writeBlock(*child, relative + child->name + "\\");
            total.folders += below.folders;
            total.files += below.files;
            add(total.bytes, below.bytes);
        }
        m_lines.push_back({numbersRow("TOTAL", path, total)});
        addBlanks(relative, BlankPlace::AfterTotalRow, {});
        return total;
    }

    DocumentLines finish()
    {
        for (std::size_t i = 0; i < m_used.size(); ++i) {
            if (m_used[i])
                continue;
            const ListingBlankLines& blank = m_options.blankLines[i];
            throw ListingError("empty lines placed in folder \"" + blank.folder + "\"" +
                               (blank.place == BlankPlace::AfterFile ? " after file \"" + blank.file + "\""
                                                                     : std::string()) +
                               ": the tree has no such row");
        }
        return std::move(m_lines);
    }

private:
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

    std::string numbersRow(std::string_view label, const std::string& path, const Totals& totals) const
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
    writer.writeBlock(tree, {});
    return writer.finish();
}

} // namespace tvt
