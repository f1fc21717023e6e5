#include "platform/FileSizeLimit.h"

namespace tvt {

// No limit, and no signal to ignore.
void failWritesPastFileSizeLimit() {}

} // namespace tvt
