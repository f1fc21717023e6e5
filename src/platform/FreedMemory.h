#pragma once

namespace tvt {

// Gives the memory freed after a large piece of work (the trees of a game's read) back to the
// system where the C library keeps it for the process otherwise, so that the program's footprint
// falls to what it holds. Does nothing where the library gives it back by itself.
void giveBackFreedMemory();

} // namespace tvt
