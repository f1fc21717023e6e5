#include "documents/ConsoleOrder.h"

#include <algorithm>

namespace tvt {

namespace {

std::string_view withoutSign(std::string_view name)
{
    if (name.starts_with('+') || name.starts_with('-'))
        name.remove_prefix(1);
    return name;
}

int signRank(std::string_view name)
{
    if (name.starts_with('+'))
        return 0;
    return name.starts_with('-') ? 2 : 1;
}

unsigned char folded(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 'A' && code <= 'Z' ? static_cast<unsigned char>(code - 'A' + 'a') : code;
}

} // namespace

bool consoleNameLess(std::string_view a, std::string_view b)
{
    const std::string_view keyA = withoutSign(a);
    const std::string_view keyB = withoutSign(b);
    const std::size_t common = std::min(keyA.size(), keyB.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char ca = folded(keyA[i]);
        const unsigned char cb = folded(keyB[i]);
        if (ca != cb)
            return ca < cb;
    }
    if (keyA.size() != keyB.size())
        return keyA.size() < keyB.size();
    return signRank(a) < signRank(b);
}

void sortConsoleRows(std::vector<ConsoleRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ConsoleRow& a, const ConsoleRow& b) {
        return consoleNameLess(a.name, b.name);
    });
}

} // namespace tvt
