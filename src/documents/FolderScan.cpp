#include "documents/FolderScan.h"

#include "documents/QuotedField.h"
#include "documents/TreePath.h"
#include "platform/EntryStatus.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

namespace {

// A file's name as UTF-8, the encoding of a manifest.
std::string utf8Name(const fs::path& path) { return utf8Path(path.filename()); }

// What in a name a manifest line cannot carry as it is ("" when nothing): a "\\", which a
// manifest takes for a separator, or a control character.
std::string nameProblem(const std::string& name)
{
    for (const char c : name) {
        if (c == '\\')
            return "the name holds a \"\\\", which a manifest reads as a folder separator";
        if (c == '\t' || c == '\r' || c == '\n')
            return "the name holds a TAB or line break";
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return "the name holds control character code " +
                   std::to_string(static_cast<unsigned char>(c));
    }
    return {};
}

// What a link leads to, followed: its type and a file's size.
EntryStatus followedStatus(const fs::path& path)
{
    EntryStatus got;
    const fs::file_status status = fs::status(path, got.error);
    got.type = got.error ? fs::file_type::none : status.type();
    if (!got.error && got.type == fs::file_type::regular)
        got.size = fs::file_size(path, got.error);
    return got;
}

// Whether folder is inside above (or is it), both canonical.
bool isWithin(const fs::path& folder, const fs::path& above)
{
    auto a = folder.begin();
    for (auto b = above.begin(); b != above.end(); ++a, ++b)
        if (a == folder.end() || *a != *b)
            return false;
    return true;
}

// A folder still to be read: where it is, its path below the root, and where the folders on its
// way truly lie (the root's and each followed link's canonical path), for finding a loop.
struct PendingFolder {
    fs::path folder;
    std::string relative;
    std::vector<fs::path> reachedBy;
};

// Walks the tree with a list of its own of the folders still to read, not by recursion, so the
// depth of the tree never reaches the call stack; a path past the limits is refused by name.
class FolderWalk {
public:
    FolderWalk(FolderScanResult& result, Links links) : m_result(result), m_links(links) {}

    void walk(const fs::path& root)
    {
        std::vector<fs::path> reachedBy;
        if (m_links == Links::Follow) {
            std::error_code error;
            reachedBy.push_back(fs::canonical(root, error));
        }
        std::vector<PendingFolder> folders{{root, {}, std::move(reachedBy)}};
        while (!folders.empty()) {
            PendingFolder next = std::move(folders.back());
            folders.pop_back();
            readFolder(next, folders);
        }
    }

private:
    void readFolder(const PendingFolder& pending, std::vector<PendingFolder>& folders)
    {
        const fs::path& folder = pending.folder;
        const std::string& relative = pending.relative;
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        // A folder in which nothing is listed (empty, or holding only what is skipped, such as
        // links) is listed as an empty folder, so that its parent's count stays right.
        bool listedInside = false;
        fs::path here; // where the folder truly lies, found once a link to a folder is met
        for (const fs::directory_iterator end; it != end; it.increment(error)) {
            const fs::directory_entry& entry = *it;
            const std::string name = utf8Name(entry.path());
            const std::string path = relative.empty() ? name : relative + "/" + name;
            if (const std::string problem = nameProblem(name); !problem.empty()) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + problem);
                continue;
            }
            if (const std::string problem = relativePathProblem(path); !problem.empty()) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + problem);
                continue;
            }
            EntryStatus status = entryStatus(entry);
            std::optional<fs::path> linkedTo; // where a followed link to a folder leads
            if (!status.error && status.type == fs::file_type::symlink &&
                m_links == Links::Follow) {
                status = followedStatus(entry.path());
                if (status.error) {
                    m_result.unreadable.push_back(shown(entry.path()) +
                                                  ": a symbolic link that cannot be followed (" +
                                                  status.error.message() + ")");
                    continue;
                }
                if (status.type == fs::file_type::directory) {
                    // A loop: the link leads to the folder it lies in or one above it, or
                    // above a folder on the way here that a link led to.
                    std::error_code canonicalError;
                    const fs::path target = fs::canonical(entry.path(), canonicalError);
                    if (here.empty())
                        here = fs::canonical(folder, canonicalError);
                    const auto loop = std::find_if(
                        pending.reachedBy.begin(), pending.reachedBy.end(),
                        [&](const fs::path& above) { return isWithin(above, target); });
                    if (canonicalError || loop != pending.reachedBy.end() ||
                        isWithin(here, target)) {
                        m_result.unreadable.push_back(
                            shown(entry.path()) + ": a symbolic link back to " +
                            shown(utf8Path(target)) + ", a folder it lies in (a loop)");
                        continue;
                    }
                    linkedTo = target;
                }
            }
            if (status.error) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + status.error.message());
            } else if (status.type == fs::file_type::symlink) {
                m_result.skipped.push_back(shown(entry.path()) + ": a symbolic link, not followed");
            } else if (status.type == fs::file_type::directory) {
                listedInside = true;
                // The folders on its way are this one's, and the link's target if a link led.
                std::vector<fs::path> reachedBy = pending.reachedBy;
                if (linkedTo)
                    reachedBy.push_back(std::move(*linkedTo));
                folders.push_back({entry.path(), path, std::move(reachedBy)});
            } else if (status.type == fs::file_type::regular) {
                listedInside = true;
                m_result.entries.push_back({path, status.size, ManifestEntryKind::File});
            } else {
                m_result.skipped.push_back(shown(entry.path()) +
                                           ": not a regular file or folder (a FIFO, socket or "
                                           "device)");
            }
        }
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        if (!listedInside && !relative.empty())
            m_result.entries.push_back({relative, 0, ManifestEntryKind::EmptyFolder});
    }

    static std::string shown(const fs::path& path) { return shownPath(utf8Path(path)); }
    static std::string shown(const std::string& path) { return shownPath(path); }

    FolderScanResult& m_result;
    Links m_links;
};

} // namespace

FolderScanResult scanFolder(const fs::path& root, Links links)
{
    FolderScanResult result;
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (error || !fs::is_directory(status)) {
        result.unreadable.push_back(shownPath(utf8Path(root)) + ": " +
                                    (error ? error.message() : std::string("not a folder")));
        return result;
    }
    FolderWalk(result, links).walk(root);
    return result;
}

} // namespace tvt
