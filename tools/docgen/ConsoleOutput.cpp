#include "ConsoleOutput.h"

#include "documents/TextEncoding.h"
#include "platform/WideConsole.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace docgen {

namespace {

// The bytes of the UTF-8 sequence that lead begins; 1 for ASCII and for a byte that begins none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// Where a character that text begins but does not end starts: text.size() when it ends whole.
std::size_t unendedStart(std::string_view text)
{
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) // the last byte that is not a continuation byte
            return sequenceLength(byte) > back ? text.size() - back : text.size();
    }
    return text.size();
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::optional<char32_t> c = tvt::nextUtf8(text, at)) {
            tvt::appendUtf16(wide, *c);
        } else {
            wide += u'\uFFFD';
            ++at;
        }
    }
    return wide;
}

// A console's stream: its buffer, and the stream over it.
struct Console {
    explicit Console(tvt::WideConsole console)
        : buffer([console](std::u16string_view text) { return console.write(text); }),
          stream(&buffer)
    {
    }
    ConsoleOutput buffer;
    std::ostream stream;
};

// The stream of the standard handle which, when it is a console; else nullptr.
std::ostream* consoleStream(tvt::StandardHandle which, std::optional<Console>& console)
{
    const std::optional<tvt::WideConsole> wide = tvt::WideConsole::of(which);
    if (!wide)
        return nullptr;
    console.emplace(*wide);
    return &console->stream;
}

} // namespace

ConsoleOutput::ConsoleOutput(Writer write) : m_write(std::move(write))
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

ConsoleOutput::~ConsoleOutput() { handOn(Tail::Write); }

int ConsoleOutput::overflow(int c)
{
    const bool written = handOn(Tail::Wait);
    if (c != traits_type::eof()) {
        // There is room: at most the three bytes of a character begun are kept.
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return written ? traits_type::not_eof(c) : traits_type::eof();
}

int ConsoleOutput::sync() { return handOn(Tail::Wait) ? 0 : -1; }

bool ConsoleOutput::handOn(Tail tail)
{
    const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t whole = tail == Tail::Wait ? unendedStart(held) : held.size();
    const bool written = whole == 0 || m_write(toUtf16(held.substr(0, whole)));
    // What could not be written is dropped all the same, so that the buffer never stays full.
    const std::size_t kept = held.size() - whole;
    std::memmove(m_buffer.data(), held.data() + whole, kept);
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    pbump(static_cast<int>(kept));
    return written;
}

std::ostream& standardStream(StandardStream which)
{
    static std::optional<Console> outputConsole;
    static std::optional<Console> errorConsole;
    static std::ostream* const output = consoleStream(tvt::StandardHandle::Output, outputConsole);
    static std::ostream* const error = [] {
        std::ostream* const stream = consoleStream(tvt::StandardHandle::Error, errorConsole);
        if (stream != nullptr) {
            // As std::cerr: written at once, after what standard output holds.
            stream->setf(std::ios_base::unitbuf);
            stream->tie(output != nullptr ? output : &std::cout);
        }
        return stream;
    }();
    if (which == StandardStream::Output && output != nullptr)
        return *output;
    if (which == StandardStream::Error && error != nullptr)
        return *error;
    return which == StandardStream::Output ? std::cout : std::cerr;
}

bool writeToErrorConsole(const char* text, std::size_t size)
{
    const std::optional<tvt::WideConsole> console =
        tvt::WideConsole::of(tvt::StandardHandle::Error);
    return console && console->writeUtf8WithoutAllocating(std::string_view(text, size));
}

} // namespace docgen
