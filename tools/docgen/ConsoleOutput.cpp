#include "ConsoleOutput.h"

#include "documents/TextEncoding.h"

#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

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

#ifdef _WIN32

bool writeToConsole(HANDLE console, std::u16string_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()),
                           static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// A console's stream: its buffer, and the stream over it.
struct Console {
    explicit Console(HANDLE handle)
        : buffer([handle](std::u16string_view text) { return writeToConsole(handle, text); }),
          stream(&buffer)
    {
    }
    ConsoleOutput buffer;
    std::ostream stream;
};

// The stream of the standard handle which, when it is a console; else nullptr.
std::ostream* consoleStream(DWORD which, std::optional<Console>& console)
{
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    console.emplace(handle);
    return &console->stream;
}

#endif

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
#ifdef _WIN32
    static std::optional<Console> outputConsole;
    static std::optional<Console> errorConsole;
    static std::ostream* const output = consoleStream(STD_OUTPUT_HANDLE, outputConsole);
    static std::ostream* const error = [] {
        std::ostream* const stream = consoleStream(STD_ERROR_HANDLE, errorConsole);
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
#endif
    return which == StandardStream::Output ? std::cout : std::cerr;
}

bool writeToErrorConsole(const char* text, std::size_t size)
{
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    wchar_t wide[1024];
    if (size == 0 || size > std::size(wide))
        return size == 0;
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), wide,
                                          static_cast<int>(std::size(wide)));
    DWORD written = 0;
    return units > 0 && WriteConsoleW(handle, wide, static_cast<DWORD>(units), &written, nullptr);
#else
    (void)text;
    (void)size;
    return false;
#endif
}

} // namespace docgen
