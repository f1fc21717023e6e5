#include "platform/StackAlignment.h"

namespace tvt {

// GCC keeps the stack of Windows aligned to 16 bytes at most, and cannot realign it there for a
// 32-byte vector.
bool stackAlignsWideVectors() { return false; }

} // namespace tvt
