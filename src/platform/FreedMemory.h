#pragma once

namespace tvt {

// Gives the memory freed after a large piece of work (the trees of a game's read) back to the
// system where the C library keeps it for the process otherwise, so that the program's footprint
// falls to what it holds. Does nothing where the library gives it back by itself.
void giveBackFreedMemory();

// Has the C library give each large block (128 KiB or more) back to the system as soon as it is
// freed, for the whole process, in place of raising that bound as such blocks are freed and
// keeping their room: a game's read lets each pack's tree go as it merges it, and the merged
// tree then grows into the room given back, not beside it. Called once, at start.
void giveBackLargeBlocksWhenFreed();

} // namespace tvt
