#pragma once

#include <string>
#include <vector>

namespace tvt {

// The arguments a program was started with, after its own name, in UTF-8. On Windows they are
// taken from the command line as Windows keeps it, in UTF-16, not from argv, whose bytes are in
// the ANSI code page and have lost every letter it lacks; elsewhere argv is UTF-8 already.
std::vector<std::string> programArguments(int argc, char* argv[]);

// While it lives, a Windows console shows the UTF-8 that the program writes (a name in any
// script) as the letters they are; the console's own code page comes back after. Elsewhere a
// terminal takes UTF-8 as it is, and this does nothing.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    [[maybe_unused]] unsigned m_ownCodePage = 0; // 0: nothing to put back
};

} // namespace tvt
