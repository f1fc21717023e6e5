#pragma once

#include <string>
#include <vector>

namespace tvt {

// The arguments a program was started with, after its own name, in UTF-8. On Windows they are
// taken from the command line as Windows keeps it, in UTF-16, not from argv, whose bytes are in
// the ANSI code page and have lost every letter it lacks; elsewhere argv is UTF-8 already.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace tvt
