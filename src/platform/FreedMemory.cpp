#include "platform/FreedMemory.h"

#include <cstdlib> // says which C library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(_WIN32)
#include <malloc.h>
#endif

namespace tvt {

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(_WIN32)
    _heapmin();
#endif
}

void giveBackLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    // Set at all, even to the library's own first value, the bound no longer moves.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The Windows heap gives such blocks back by itself.
}

} // namespace tvt
