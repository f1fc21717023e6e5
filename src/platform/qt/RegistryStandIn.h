#pragma once

#include "platform/RegistryService.h"

#include <string>
#include <vector>

namespace tvt {

// A desktop without a registry. It answers one value, the one its caller names (the system
// information program's), with the first system information program found on the search path,
// and nothing else.
class RegistryStandIn final : public RegistryService {
public:
    // The programs looked for, the preferred one first.
    static std::vector<std::string> defaultPrograms();

    // searchPath is a list of folders separated by ':', as in PATH.
    RegistryStandIn(RegistryValueName answered, std::string searchPath,
                    std::vector<std::string> programs = defaultPrograms());
    // Searches the PATH of this process's environment.
    static RegistryStandIn fromEnvironment(RegistryValueName answered);

    std::optional<Key> openKey(Root root, std::string_view keyName) override;
    std::optional<Value> queryValue(Key key, std::string_view valueName,
                                    std::span<std::uint8_t> buffer) override;
    void closeKey(Key key) override;

    // The full path of the first program found, or "" when none is installed.
    std::string findProgram() const;

private:
    static constexpr Key kSystemInfoKey = 1;

    RegistryValueName m_answered;
    std::string m_searchPath;
    std::vector<std::string> m_programs;
};

} // namespace tvt
