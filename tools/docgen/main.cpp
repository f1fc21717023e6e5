// docgen: builds the program's reference documents in their stored form.
#include "ConsoleOutput.h"
#include "DocgenProgram.h"

#include "platform/FileSizeLimit.h"
#include "platform/FreedMemory.h"
#include "platform/ProgramArguments.h"

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // A write past a file size limit is reported as any failed write, not ending docgen unsaid.
    tvt::failWritesPastFileSizeLimit();
    tvt::giveBackLargeBlocksWhenFreed(); // before a game is read
    const std::vector<std::string> given = tvt::programArguments(argc, argv);
    // A Windows console is written in UTF-16, so that a name in any script shows as it is.
    return docgen::runDocgen(docgen::Arguments(given.begin(), given.end()),
                             docgen::standardStream(docgen::StandardStream::Output),
                             docgen::standardStream(docgen::StandardStream::Error));
}
