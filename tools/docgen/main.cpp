// docgen: builds the program's reference documents in their stored form.
#include "ConsoleOutput.h"
#include "DocgenProgram.h"

#include "platform/FreedMemory.h"
#include "platform/ProgramArguments.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
#ifndef _WIN32
    // Past a file size limit (ulimit -f) a write fails with "File too large" and is reported as
    // any failed write, instead of ending docgen with no word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    tvt::giveBackLargeBlocksWhenFreed(); // before a game is read
    const std::vector<std::string> given = tvt::programArguments(argc, argv);
    // A Windows console is written in UTF-16, so that a name in any script shows as it is.
    return docgen::runDocgen(docgen::Arguments(given.begin(), given.end()),
                             docgen::standardStream(docgen::StandardStream::Output),
                             docgen::standardStream(docgen::StandardStream::Error));
}
