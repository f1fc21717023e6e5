#pragma once

// windows.h as the program's Windows files include it: without its min and max macros, which
// would take the place of std::min, std::max and std::numeric_limits<T>::max in every line after
// it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
