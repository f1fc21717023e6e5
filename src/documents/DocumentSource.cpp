#include "documents/DocumentSource.h"

#include "documents/InputFile.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace tvt {

namespace fs = std::filesystem;

struct DocumentSource::FolderRead {
    std::array<SharedText, kDocumentCount> texts;
    std::vector<std::string> problems;
};

struct DocumentSource::Reading {
    FolderRead read; // written by the thread, read once it has been joined
    std::thread thread;
};

std::vector<std::int32_t> lineStarts(std::u16string_view text)
{
    std::vector<std::int32_t> starts{0};
    starts.reserve(text.size() / 32 + 1);
    // The bytes are searched with memchr, which goes through memory at its full pace; a byte
    // that only looks like a line break (half of another character) is passed over.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size() * sizeof(char16_t);
    for (std::size_t at = 0; at < end;) {
        const void* found = std::memchr(bytes + at, '\n', end - at);
        if (!found)
            break;
        const auto byte =
            static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes);
        const std::size_t position = byte / sizeof(char16_t);
        if (text[position] == u'\n') {
            starts.push_back(static_cast<std::int32_t>(position + 1));
            at = (position + 1) * sizeof(char16_t);
        } else {
            at = byte + 1;
        }
    }
    return starts;
}

namespace {

// A document file read and checked: its text, or what is wrong with it.
struct FileRead {
    SharedText text;
    std::string problem;
};

// A file found to pass the limit of a document as it is read.
struct PastTheLimit {};

// The document file decoded as it is read, a block at a time, into its text and line starts: its
// bytes are never held whole beside the text. What it gives is what reading the file whole and
// then its stored form would: the file's own faults (too large, unreadable) come before those of
// its stored form, so that after a fault of the form the rest of the file is still read through.
FileRead readDocumentFile(const fs::path& file)
{
    const auto problemOf = [&](const std::string& what) {
        return FileRead{nullptr, shownPath(utf8Path(file)) + ": " + what};
    };
    try {
        auto read = std::make_shared<DocumentText>();
        std::string problem;
        try {
            InputFile input(file);
            if (input.size() > kInputFileLimit)
                throw PastTheLimit{};
            std::uint64_t taken = 0;
            const auto readBlock = [&](char* into, std::size_t room) {
                input.stream().read(into, static_cast<std::streamsize>(room));
                const auto got = static_cast<std::size_t>(input.stream().gcount());
                if ((taken += got) > kInputFileLimit)
                    throw PastTheLimit{};
                return got;
            };
            problem = readStoredFormText(readBlock, input.size(), read->text, read->lineStarts);
            if (!problem.empty()) {
                std::vector<char> rest(64 * 1024);
                while (readBlock(rest.data(), rest.size()) > 0) {
                }
            }
        } catch (const PastTheLimit&) {
            // Refused as every file a user names is, by readInputFile, which names the limit (or,
            // should the file have come back under it, gives the bytes it holds now).
            read = std::make_shared<DocumentText>();
            const std::string rtf = readInputFile(file);
            problem = readStoredFormText(rtf, read->text, read->lineStarts);
        }
        if (!problem.empty())
            return problemOf(problem);
        return {std::move(read), {}};
    } catch (const InputFileError& unreadable) {
        return {nullptr, unreadable.what()};
    } catch (const std::exception& error) { // out of memory, say: this document is not shown
        return problemOf(error.what());
    }
}

} // namespace

DocumentSource::DocumentSource() = default;

DocumentSource::~DocumentSource()
{
    if (m_reading && m_reading->thread.joinable())
        m_reading->thread.join();
}

DocumentSource::DocumentSource(DocumentSource&&) noexcept = default;

DocumentSource& DocumentSource::operator=(DocumentSource&& other) noexcept
{
    if (this != &other) {
        if (m_reading && m_reading->thread.joinable())
            m_reading->thread.join();
        m_own = std::move(other.m_own);
        m_problems = std::move(other.m_problems);
        m_reading = std::move(other.m_reading);
        m_decoded = std::move(other.m_decoded);
        m_gameCopies = std::move(other.m_gameCopies);
    }
    return *this;
}

DocumentSource::FolderRead DocumentSource::readFolder(const fs::path& folder)
{
    FolderRead read;
    const std::string shownFolder = shownPath(utf8Path(folder)); // UTF-8 on every system
    std::error_code folderError;
    const fs::file_status status = fs::status(folder, folderError);
    if (status.type() == fs::file_type::not_found) {
        read.problems.push_back(shownFolder + ": no such folder");
        return read;
    }
    if (!fs::is_directory(status)) {
        read.problems.push_back(shownFolder + ": not a folder");
        return read;
    }
    // Each document is read on a thread of its own, so that the folder takes as long as its
    // largest document; the problems are said in the catalogue's order all the same.
    struct Pending {
        DocumentId id;
        std::future<FileRead> file;
    };
    std::vector<Pending> pending;
    for (const CatalogueEntry& entry : documentCatalogue()) {
        if (entry.id == DocumentId::Help)
            continue; // the program's own guide is never replaced
        const fs::path file = folder / entry.fileName;
        std::error_code error;
        if (fs::symlink_status(file, error).type() == fs::file_type::not_found)
            continue;
        try {
            pending.push_back({entry.id, std::async(std::launch::async, readDocumentFile, file)});
        } catch (const std::system_error&) { // no thread to be had: read it here
            std::promise<FileRead> now;
            now.set_value(readDocumentFile(file));
            pending.push_back({entry.id, now.get_future()});
        }
    }
    for (Pending& document : pending) {
        FileRead file = document.file.get();
        if (file.text)
            read.texts[index(document.id)] = std::move(file.text);
        else
            read.problems.push_back(std::move(file.problem));
    }
    if (pending.empty()) {
        std::string names;
        for (const CatalogueEntry& entry : documentCatalogue())
            if (entry.id != DocumentId::Help)
                names += (names.empty() ? "" : ", ") + std::string(entry.fileName);
        read.problems.push_back(shownFolder + ": holds none of the documents (" + names + ")");
    }
    return read;
}

void DocumentSource::take(FolderRead read) const
{
    for (std::size_t i = 0; i < kDocumentCount; ++i)
        if (read.texts[i])
            m_own[i] = Own{std::move(read.texts[i]), std::nullopt};
    m_problems = std::move(read.problems);
}

DocumentSource DocumentSource::fromFolder(const fs::path& folder,
                                          std::vector<std::string>& problems)
{
    DocumentSource source;
    source.take(readFolder(folder));
    problems.insert(problems.end(), source.m_problems.begin(), source.m_problems.end());
    return source;
}

DocumentSource DocumentSource::readingFolder(const fs::path& folder, std::function<void()> whenRead)
{
    DocumentSource source;
    source.m_reading = std::make_unique<Reading>();
    Reading* reading = source.m_reading.get(); // stays where it is as the source moves
    reading->thread = std::thread([reading, folder, whenRead = std::move(whenRead)] {
        try {
            reading->read = readFolder(folder);
        } catch (const std::exception& error) { // out of memory, say: nothing of it is shown
            reading->read = FolderRead{};
            reading->read.problems.push_back(shownPath(utf8Path(folder)) + ": " + error.what());
        }
        if (whenRead)
            whenRead();
    });
    return source;
}

void DocumentSource::settle() const
{
    if (!m_reading)
        return;
    m_reading->thread.join();
    const std::unique_ptr<Reading> reading = std::move(m_reading);
    take(std::move(reading->read));
}

const std::vector<std::string>& DocumentSource::folderProblems() const
{
    settle();
    return m_problems;
}

void DocumentSource::setOwn(DocumentId id, std::string storedForm)
{
    settle();
    m_own[index(id)] = Own{nullptr, std::move(storedForm)};
    m_decoded[index(id)].reset();
}

void DocumentSource::setOwnText(DocumentId id, SharedText text)
{
    settle();
    m_own[index(id)] = Own{std::move(text), std::nullopt};
    m_decoded[index(id)].reset();
}

bool DocumentSource::isOwn(DocumentId id) const
{
    settle();
    return m_own[index(id)].has_value();
}

SharedText DocumentSource::text(DocumentId id) const
{
    settle();
    const std::optional<Own>& own = m_own[index(id)];
    if (own && own->text)
        return own->text;
    if (SharedText shown = m_decoded[index(id)].lock())
        return shown;
    auto read = std::make_shared<DocumentText>();
    [[maybe_unused]] const std::string error = readStoredFormText(
        own ? std::string_view(*own->storedForm) : storedForm(id), read->text, read->lineStarts);
    assert(error.empty() && "a stored form is checked before it is taken");
    SharedText shared = std::move(read);
    m_decoded[index(id)] = shared;
    return shared;
}

const DocumentSource& builtInDocuments()
{
    static const DocumentSource builtIn;
    return builtIn;
}

} // namespace tvt
