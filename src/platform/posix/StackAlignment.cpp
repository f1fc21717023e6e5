#include "platform/StackAlignment.h"

namespace tvt {

bool stackAlignsWideVectors() { return true; }

} // namespace tvt
