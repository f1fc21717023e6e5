#include "platform/qt/RegistryStandIn.h"

#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace tvt {

namespace {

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

std::vector<std::string> RegistryStandIn::defaultPrograms()
{
    return {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"};
}

RegistryStandIn::RegistryStandIn(RegistryValueName answered, std::string searchPath,
                                 std::vector<std::string> programs)
    : m_answered(answered), m_searchPath(std::move(searchPath)), m_programs(std::move(programs))
{
}

RegistryStandIn RegistryStandIn::fromEnvironment(RegistryValueName answered)
{
    const char* path = std::getenv("PATH");
    return RegistryStandIn(answered, path ? path : "");
}

std::optional<RegistryService::Key> RegistryStandIn::openKey(Root root, std::string_view keyName)
{
    if (root == Root::LocalMachine && keyName == m_answered.keyName)
        return kSystemInfoKey;
    return std::nullopt;
}

std::optional<RegistryService::Value>
RegistryStandIn::queryValue(Key key, std::string_view valueName, std::span<std::uint8_t> buffer)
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

void RegistryStandIn::closeKey(Key) {}

std::string RegistryStandIn::findProgram() const
{
    QStringList folders;
    for (const std::string& folder : absoluteFolders(m_searchPath))
        folders << QString::fromLocal8Bit(folder.data(), static_cast<qsizetype>(folder.size()));
    for (const std::string& program : m_programs) {
        const QString found = QStandardPaths::findExecutable(
            QString::fromLocal8Bit(program.data(), static_cast<qsizetype>(program.size())),
            folders);
        if (!found.isEmpty())
            return found.toLocal8Bit().toStdString();
    }
    return {};
}

} // namespace tvt
