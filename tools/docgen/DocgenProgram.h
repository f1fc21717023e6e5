#pragma once

#include "DocgenCommand.h"

#include <iosfwd>
#include <span>

namespace docgen {

// Every command of docgen, in the order --help lists them.
std::span<const DocgenCommand* const> docgenCommands();

// docgen run on its arguments (without the program's name): --help, --version, or a command,
// what it says going to out and its failure to err, both made safe for a terminal. Gives the
// exit status: 0 when done, 1 when an input or an output is at fault, 2 when the command line is.
int runDocgen(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace docgen
