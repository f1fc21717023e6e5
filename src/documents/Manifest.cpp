#include "documents/Manifest.h"

#include "documents/QuotedField.h"
#include "documents/TextEncoding.h"
#include "documents/TreePath.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tvt {

FolderTree readManifest(std::string_view text, std::string_view sourceName)
{
    EntryTree tree(
        [&](std::size_t line) { return std::string(sourceName) + ":" + std::to_string(line); },
        "on line");
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    if (text.starts_with("\xEF\xBB\xBF"))
        start = 3; // a UTF-8 byte order mark, as Windows editors write one
    const auto fail = [&](const std::string& message) {
        throw ManifestError(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                            message);
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (const std::size_t bad = firstNonUtf8(line); bad != std::string_view::npos)
            fail("the line is not UTF-8 text (byte " +
                 std::to_string(static_cast<unsigned char>(line[bad])) + " at column " +
                 std::to_string(bad + 1) + ")");

        std::string_view path;
        std::uint64_t size = 0;
        bool folder = false;
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string_view::npos) {
            if (line.back() != '/' && line.back() != '\\')
                fail("expected \"PATH<TAB>SIZE\" for a file or \"PATH/\" for an empty folder");
            path = line.substr(0, line.size() - 1);
            folder = true;
        } else {
            path = line.substr(0, tab);
            const std::string_view digits = line.substr(tab + 1);
            const auto [rest, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), size);
            if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size())
                fail("the size " + quotedField(digits) + " is not a whole number of bytes");
        }
        if (const std::string problem = relativePathProblem(path); !problem.empty())
            fail(problem);
        if (!folder && (path.back() == '/' || path.back() == '\\'))
            fail("the file path " + quotedField(path) + " ends in a separator");
        tree.add(path, size, folder, lineNumber);
    }
    return tree.finish();
}

std::string writeManifest(std::vector<ManifestEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const ManifestEntry& a, const ManifestEntry& b) { return a.path < b.path; });
    std::string out;
    for (const ManifestEntry& entry : entries) {
        out += withForwardSlashes(entry.path);
        if (entry.kind == ManifestEntryKind::EmptyFolder) {
            out += "/\n";
        } else {
            out += '\t';
            out += std::to_string(entry.size);
            out += '\n';
        }
    }
    return out;
}

} // namespace tvt
