#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string_view>

namespace docgen {

// What docgen writes to a Windows console. A console shows the bytes a program writes in its
// code page, which holds a few hundred letters at most, but takes any letter as UTF-16 through
// its own call (WriteConsoleW). This buffer hands the UTF-8 written to it on to write as UTF-16,
// whole characters at a time: a character split between two writes waits for its last byte,
// and a byte that begins no character stands as U+FFFD. The text goes on when the buffer is
// full and at each flush; whatever is left goes when the buffer is destroyed.
class ConsoleOutput : public std::streambuf {
public:
    // Writes text to the console; false when it could not.
    using Writer = std::function<bool(std::u16string_view text)>;

    explicit ConsoleOutput(Writer write);
    ~ConsoleOutput() override;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

protected:
    int overflow(int c) override;
    int sync() override;

private:
    enum class Tail {
        Wait,
        Write
    }; // a character begun at the end: kept for the next write, or
       // written as U+FFFD
    // Hands on what the buffer holds as whole characters; false when write failed.
    bool handOn(Tail tail);

    static constexpr std::size_t kBufferSize = 4096;
    Writer m_write;
    std::array<char, kBufferSize> m_buffer{};
};

// Standard output or standard error as docgen writes them. On Windows, a stream that is a
// console (GetConsoleMode succeeds on its handle) is written through a ConsoleOutput, with
// WriteConsoleW; one redirected to a file or a pipe, and either stream on any other system, is
// std::cout or std::cerr as they are, taking the UTF-8 bytes. Standard error is written at once
// (unbuffered), as std::cerr is.
enum class StandardStream { Output, Error };
std::ostream& standardStream(StandardStream which);

// For the handler of an interrupt, which may not allocate: writes a short UTF-8 text to standard
// error as UTF-16 when it is a Windows console. False when it is not one (and on any other
// system), or the text is too long, for the caller to write the bytes themselves.
bool writeToErrorConsole(const char* text, std::size_t size);

} // namespace docgen
