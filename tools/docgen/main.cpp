// docgen: builds the program's reference documents in their stored form.
#include "DocgenProgram.h"

#include "platform/ProgramArguments.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const tvt::Utf8Console console;
#ifndef _WIN32
    // Past a file size limit (ulimit -f) a write fails with "File too large" and is reported as
    // any failed write, instead of ending docgen with no word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> given = tvt::programArguments(argc, argv);
    return docgen::runDocgen(docgen::Arguments(given.begin(), given.end()), std::cout, std::cerr);
}
