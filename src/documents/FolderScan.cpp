#include "documents/FolderScan.h"

#include "documents/TreePath.h"
#include "platform/Utf8Path.h"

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
            std::error_code statusError;
            const fs::file_status status = entry.symlink_status(statusError);
            if (statusError) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + statusError.message());
            } else if (fs::is_symlink(status)) {
                m_result.skipped.push_back(shown(entry.path()) + ": a symbolic link, not followed");
            } else if (fs::is_directory(status)) {
                listedInside = true;
                folders.emplace_back(entry.path(), path);
            } else if (fs::is_regular_file(status)) {
                listedInside = true;
                std::error_code sizeError;
                const std::uintmax_t size = entry.file_size(sizeError);
                if (sizeError)
                    m_result.unreadable.push_back(shown(entry.path()) + ": " + sizeError.message());
                else
                    m_result.entries.push_back({path, size, ManifestEntryKind::File});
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
