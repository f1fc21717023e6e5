#include "platform/FileSizeLimit.h"

#include <csignal>

namespace tvt {

void failWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace tvt
