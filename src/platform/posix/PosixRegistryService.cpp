#include "platform/posix/PosixRegistryService.h"

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace tvt {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The absolute folders of a ':' separated list. An empty or relative entry would name a folder
// below wherever the program was started, so it is not searched.
std::vector<std::string> absoluteFolders(const std::string& searchPath)
{
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        std::string folder = searchPath.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/' && folder.find('\0') == std::string::npos)
            folders.push_back(std::move(folder));
        start = end + 1;
    }
    return folders;
}

} // namespace

std::vector<std::string> PosixRegistryService::defaultPrograms()
{
    return {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"};
}

PosixRegistryService::PosixRegistryService(AnsweredValue answered, std::string searchPath,
                                           std::vector<std::string> programs)
    : m_answered(answered), m_searchPath(std::move(searchPath)), m_programs(std::move(programs))
{
}

PosixRegistryService PosixRegistryService::fromEnvironment(AnsweredValue answered)
{
    const char* path = std::getenv("PATH");
    return PosixRegistryService(answered, path ? path : "");
}

std::optional<RegistryService::Key> PosixRegistryService::openKey(Root root,
                                                                  std::string_view keyName)
{
    if (root == Root::LocalMachine && keyName == m_answered.keyName)
        return kSystemInfoKey;
    return std::nullopt;
}

std::optional<RegistryService::Value>
PosixRegistryService::queryValue(Key key, std::string_view valueName,
                                 std::span<std::uint8_t> buffer)
{
    if (key != kSystemInfoKey || valueName != m_answered.valueName)
        return std::nullopt;
    const std::string program = findProgram();
    // Stored as the registry stores text: with a closing zero byte.
    if (program.empty() || program.size() + 1 > buffer.size())
        return std::nullopt;
    std::copy(program.begin(), program.end(), buffer.begin());
    buffer[program.size()] = 0;
    return Value{kTextType, program.size() + 1};
}

void PosixRegistryService::closeKey(Key) {}

std::string PosixRegistryService::findProgram() const
{
    const std::vector<std::string> folders = absoluteFolders(m_searchPath);
    for (const std::string& program : m_programs)
        for (const std::string& folder : folders) {
            std::string candidate = folder;
            if (candidate.back() != '/')
                candidate += '/';
            candidate += program;
            if (isExecutableFile(candidate))
                return candidate;
        }
    return {};
}

} // namespace tvt
