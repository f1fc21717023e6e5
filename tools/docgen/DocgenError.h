#pragma once

#include <stdexcept>

namespace docgen {

// A failure that docgen reports and exits on: the message names the file, the line and what
// is wrong. Nothing has been written when it is thrown.
class DocgenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line that docgen cannot take (an unknown option, an argument missing or too many):
// reported as any DocgenError, but docgen then exits with status 2, not 1.
class CommandLineError : public DocgenError {
public:
    using DocgenError::DocgenError;
};

} // namespace docgen
