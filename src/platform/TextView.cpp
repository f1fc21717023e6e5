#include "platform/TextView.h"

#include <atomic>

namespace tvt {

std::uint64_t newTextRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace tvt
