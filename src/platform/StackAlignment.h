#pragma once

namespace tvt {

// Whether code that keeps 32-byte vectors (AVX2) on the stack may run in this build: GCC aligns
// the stack for them everywhere but on Windows, where such a vector spilled to the stack may lie
// at a misaligned address and its aligned load fault. Code built for such vectors asks this
// before it is chosen.
bool stackAlignsWideVectors();

} // namespace tvt
