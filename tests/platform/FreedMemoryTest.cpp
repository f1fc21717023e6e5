// Memory freed after a large piece of work goes back to the system when asked.
#include "platform/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <unistd.h>
#endif

namespace tvt {
namespace {

#if defined(__GLIBC__)
// The resident bytes of this process.
std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

// Small blocks freed between others still held leave room the C library keeps for the process;
// it is given back on asking. (A game's read frees its trees' small blocks so.)
TEST(FreedMemory, GivesBackTheRoomOfSmallBlocksFreedBetweenHeldOnes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks apart, in quarantine";
#elif defined(__GLIBC__)
    constexpr std::size_t kBlocks = 100'000;
    constexpr std::size_t kBlock = 1000;
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(kBlock);
        block[0] = block[kBlock - 1] = 1;
    }
    for (std::size_t i = 0; i < kBlocks; ++i)
        if (i % 100 != 99)
            blocks[i].reset();
    const std::size_t before = residentBytes();
    giveBackFreedMemory();
    const std::size_t after = residentBytes();
    EXPECT_GT(before, after + kBlocks * kBlock / 2) << before << " resident bytes, then " << after;
#else
    GTEST_SKIP() << "the C library here gives freed room back by itself";
#endif
}

} // namespace
} // namespace tvt
