#include "documents/FolderScan.h"

#include "documents/TreePath.h"
#include "platform/Utf8Path.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// What one entry of a folder is, the entry itself (a link is not followed), and for a regular
// file its size.
struct EntryStatus {
    fs::file_type type = fs::file_type::none;
    std::uintmax_t size = 0;
    std::error_code error;
};

// One call to the system gives both where it can: the type and the size from one lstat, which
// also leaves no moment between them for the entry to change.
EntryStatus entryStatus(const fs::directory_entry& entry)
{
    EntryStatus got;
#ifdef _WIN32
    const fs::file_status status = entry.symlink_status(got.error);
    got.type = status.type();
    if (!got.error && got.type == fs::file_type::regular)
        got.size = entry.file_size(got.error);
#else
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) {
        got.error.assign(errno, std::generic_category());
        return got;
    }
    if (S_ISLNK(info.st_mode))
        got.type = fs::file_type::symlink;
    else if (S_ISDIR(info.st_mode))
        got.type = fs::file_type::directory;
    else if (S_ISREG(info.st_mode)) {
        got.type = fs::file_type::regular;
        got.size = static_cast<std::uintmax_t>(info.st_size);
    } else
        got.type = fs::file_type::unknown; // a FIFO, socket or device: left out all the same
#endif
    return got;
}

// Walks the tree with a list of its own of the folders still to read, not by recursion, so the
// depth of the tree never reaches the call stack; a path past the limits is refused by name.
class FolderWalk {
public:
    explicit FolderWalk(FolderScanResult& result) : m_result(result) {}

    void walk(const fs::path& root)
    {
        std::vector<std::pair<fs::path, std::string>> folders{{root, {}}};
        while (!folders.empty()) {
            auto [folder, relative] = std::move(folders.back());
            folders.pop_back();
            readFolder(folder, relative, folders);
        }
    }

private:
    void readFolder(const fs::path& folder, const std::string& relative,
                    std::vector<std::pair<fs::path, std::string>>& folders)
    {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        // A folder in which nothing is listed (empty, or holding only what is skipped, such as
        // links) is listed as an empty folder, so that its parent's count stays right.
        bool listedInside = false;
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
            const EntryStatus status = entryStatus(entry);
            if (status.error) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + status.error.message());
            } else if (status.type == fs::file_type::symlink) {
                m_result.skipped.push_back(shown(entry.path()) + ": a symbolic link, not followed");
            } else if (status.type == fs::file_type::directory) {
                listedInside = true;
                folders.emplace_back(entry.path(), path);
            } else if (status.type == fs::file_type::regular) {
                listedInside = true;
                m_result.entries.push_back({path, status.size, ManifestEntryKind::File});
            } else {
                m_result.skipped.push_back(shown(entry.path()) + ": not a regular file or folder");
            }
        }
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        if (!listedInside && !relative.empty())
            m_result.entries.push_back({relative, 0, ManifestEntryKind::EmptyFolder});
    }

    static std::string shown(const fs::path& path) { return utf8Path(path); }

    FolderScanResult& m_result;
};

} // namespace

FolderScanResult scanFolder(const fs::path& root)
{
    FolderScanResult result;
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (error || !fs::is_directory(status)) {
        result.unreadable.push_back(utf8Path(root) + ": " +
                                    (error ? error.message() : std::string("not a folder")));
        return result;
    }
    FolderWalk(result).walk(root);
    return result;
}

} // namespace tvt
