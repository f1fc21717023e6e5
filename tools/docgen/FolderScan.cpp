#include "FolderScan.h"

#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

class FolderWalk {
public:
    explicit FolderWalk(FolderScanResult& result) : m_result(result) {}

    void walk(const fs::path& folder, const std::string& relative)
    {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        bool empty = true;
        for (const fs::directory_iterator end; it != end; it.increment(error)) {
            const fs::directory_entry& entry = *it;
            empty = false;
            const std::string name = entry.path().filename().string();
            const std::string path = relative.empty() ? name : relative + "/" + name;
            if (name.find_first_of("\t\r\n") != std::string::npos) {
                m_result.unreadable.push_back(shown(entry.path()) +
                                              ": the name holds a TAB or line break");
                continue;
            }
            std::error_code statusError;
            const fs::file_status status = entry.symlink_status(statusError);
            if (statusError) {
                m_result.unreadable.push_back(shown(entry.path()) + ": " + statusError.message());
            } else if (fs::is_symlink(status)) {
                m_result.skipped.push_back(shown(entry.path()) + ": a symbolic link, not followed");
            } else if (fs::is_directory(status)) {
                walk(entry.path(), path);
            } else if (fs::is_regular_file(status)) {
                std::error_code sizeError;
                const std::uintmax_t size = entry.file_size(sizeError);
                if (sizeError)
                    m_result.unreadable.push_back(shown(entry.path()) + ": " + sizeError.message());
                else
                    m_result.entries.push_back({path, size, tvt::ManifestEntryKind::File});
            } else {
                m_result.skipped.push_back(shown(entry.path()) + ": not a regular file or folder");
            }
        }
        if (error) {
            m_result.unreadable.push_back(shown(folder) + ": " + error.message());
            return;
        }
        if (empty && !relative.empty())
            m_result.entries.push_back({relative, 0, tvt::ManifestEntryKind::EmptyFolder});
    }

private:
    static std::string shown(const fs::path& path) { return path.string(); }

    FolderScanResult& m_result;
};

} // namespace

FolderScanResult scanFolder(const fs::path& root)
{
    FolderScanResult result;
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (error || !fs::is_directory(status)) {
        result.unreadable.push_back(root.string() + ": " +
                                    (error ? error.message() : std::string("not a folder")));
        return result;
    }
    FolderWalk(result).walk(root, {});
    return result;
}

} // namespace docgen
