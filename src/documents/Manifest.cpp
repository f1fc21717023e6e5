#include "documents/Manifest.h"

#include "documents/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

namespace tvt {

namespace {

// A folder while the manifest is read: std::map keeps its nodes in place as it grows.
struct PendingFolder {
    std::size_t line = 0;   // the line that made it a folder (first one)
    std::size_t listed = 0; // the line that lists it as an empty folder, if one does
    std::map<std::string, PendingFolder, std::less<>> folders;
    std::map<std::string, std::pair<std::uint64_t, std::size_t>, std::less<>> files; // size, line
};

// The tree that the pending folders describe, built with a stack of its own rather than by
// recursion, so the depth of the input never reaches the call stack.
FolderTree toTree(const PendingFolder& pendingRoot)
{
    FolderTree root;
    std::vector<std::pair<const PendingFolder*, FolderTree*>> toFill{{&pendingRoot, &root}};
    while (!toFill.empty()) {
        const auto [pending, tree] = toFill.back();
        toFill.pop_back();
        tree->files.reserve(pending->files.size());
        for (const auto& [fileName, file] : pending->files)
            tree->files.push_back({fileName, file.first});
        // Reserved first, so the addresses handed on stay valid while the siblings are added.
        tree->folders.reserve(pending->folders.size());
        for (const auto& [folderName, folder] : pending->folders) {
            tree->folders.push_back(FolderTree{folderName, {}, {}});
            toFill.emplace_back(&folder, &tree->folders.back());
        }
    }
    return root;
}

} // namespace

std::string relativePathProblem(std::string_view path)
{
    if (path.empty())
        return "the path is empty";
    if (path.size() > kLongestPath)
        return "the path is " + std::to_string(path.size()) + " characters long, more than the " +
               std::to_string(kLongestPath) + " of any real tree";
    if (path.front() == '/' || path.front() == '\\')
        return "the path \"" + std::string(path) + "\" is absolute";
    if (path.size() >= 2 && path[1] == ':')
        return "the path \"" + std::string(path) + "\" starts with a drive";
    if (const std::size_t bad = firstNonUtf8(path); bad != std::string_view::npos)
        return "the path is not UTF-8 text (byte " +
               std::to_string(static_cast<unsigned char>(path[bad])) + " at column " +
               std::to_string(bad + 1) + ")";
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return "the path \"" + std::string(path) + "\" holds control character code " +
                   std::to_string(static_cast<unsigned char>(c));
    }
    std::size_t names = 0;
    for (std::size_t start = 0;; ++names) {
        const std::size_t separator = findSeparator(path, start);
        const std::string_view name =
            path.substr(start, separator == std::string_view::npos ? std::string_view::npos
                                                                   : separator - start);
        if (name.empty())
            return "the path \"" + std::string(path) + "\" holds an empty name";
        if (name == "." || name == "..")
            return "the path \"" + std::string(path) + "\" leaves its folder through \"" +
                   std::string(name) + "\"";
        if (separator == std::string_view::npos)
            break;
        start = separator + 1;
    }
    if (names > kDeepestPath)
        return "the path is " + std::to_string(names) + " folders deep, more than the " +
               std::to_string(kDeepestPath) + " of any real tree";
    return {};
}

std::string addToTotal(std::uint64_t& total, std::uint64_t size)
{
    if (size > UINT64_MAX - total)
        return "the sizes add up past " + std::to_string(UINT64_MAX) +
               " bytes, more than a total can hold";
    total += size;
    return {};
}

std::string withForwardSlashes(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

namespace {

// A path in quotes, with "/" between its names. (Appended, not concatenated: GCC 12 for mingw
// warns wrongly on "\"" + name.)
std::string quotedPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size() + 2);
    out += '"';
    out += withForwardSlashes(path);
    out += '"';
    return out;
}

} // namespace

struct EntryTree::Pending : PendingFolder {};

EntryTree::EntryTree(Describe describe, std::string_view firstPhrase, Describe placeOfFirst)
    : m_describe(std::move(describe)), m_firstPhrase(firstPhrase),
      m_placeOfFirst(std::move(placeOfFirst)), m_root(std::make_unique<Pending>())
{
}

EntryTree::~EntryTree() = default;

void EntryTree::fail(std::size_t number, const std::string& message) const
{
    throw ManifestError(m_describe(number) + ": " + message);
}

void EntryTree::add(std::string_view path, std::uint64_t size, bool folder, std::size_t number)
{
    insert(path, size, folder, number, Again::Refuse);
}

void EntryTree::addOrReplace(std::string_view path, std::uint64_t size, std::size_t number)
{
    insert(path, size, false, number, Again::Replace);
}

void EntryTree::insert(std::string_view path, std::uint64_t size, bool folder, std::size_t number,
                       Again again)
{
    PendingFolder* current = m_root.get();
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = findSeparator(path, start);
        const bool last = separator == std::string_view::npos;
        const std::string_view name =
            path.substr(start, last ? std::string_view::npos : separator - start);
        if (last && !folder) {
            if (const auto other = current->folders.find(name); other != current->folders.end())
                fail(number, quotedPath(path) + " is a folder (" + where(other->second.line) +
                                 ") and a file here");
            const auto [file, inserted] =
                current->files.try_emplace(std::string(name), size, number);
            if (!inserted && again == Again::Refuse)
                fail(number, quotedPath(path) + " is listed again (first " +
                                 firstListed(file->second.second) + ")");
            if (!inserted) {
                m_total -= file->second.first; // the size replaced no longer counts
                file->second = {size, number};
            }
            if (const std::string overflow = addToTotal(m_total, size); !overflow.empty())
                fail(number, overflow);
            return;
        }
        if (const auto file = current->files.find(name); file != current->files.end())
            fail(number, quotedPath(path.substr(0, separator)) + " is a file (" +
                             where(file->second.second) + ") and a folder here");
        auto found = current->folders.find(name);
        if (found == current->folders.end())
            found = current->folders.emplace(std::string(name), PendingFolder{}).first;
        PendingFolder& next = found->second;
        if (next.line == 0)
            next.line = number;
        current = &next;
        if (last) {
            if (next.listed != 0)
                fail(number, quotedPath(path) + " is listed again (first " +
                                 firstListed(next.listed) + ")");
            next.listed = number;
            return;
        }
        start = separator + 1;
    }
}

FolderTree EntryTree::finish() const { return toTree(*m_root); }

std::string EntryTree::firstListed(std::size_t number) const
{
    if (m_placeOfFirst)
        return m_placeOfFirst(number);
    return std::string(m_firstPhrase) + " " + std::to_string(number);
}

std::string EntryTree::where(std::size_t number) const
{
    if (m_placeOfFirst)
        return m_placeOfFirst(number);
    // "line 3" or "entry 3": the phrase without its preposition.
    const std::string_view unit = m_firstPhrase.substr(m_firstPhrase.find(' ') + 1);
    return std::string(unit) + " " + std::to_string(number);
}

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
                fail("the size \"" + std::string(digits) + "\" is not a whole number of bytes");
        }
        if (const std::string problem = relativePathProblem(path); !problem.empty())
            fail(problem);
        if (!folder && (path.back() == '/' || path.back() == '\\'))
            fail("the file path \"" + std::string(path) + "\" ends in a separator");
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
