#include "WhereCommand.h"

#include "DocgenError.h"
#include "TerminalText.h"

#include "documents/ListingNumber.h"
#include "documents/TextEncoding.h"
#include "platform/Utf8Path.h"
#include "search/AllDocumentsSearch.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace docgen {

namespace {

// A field of a row with every control character shown as \xHH, a tab and a line break among
// them, so that a pack's file name cannot split a column or a row.
std::string field(std::string_view text)
{
    std::string safe;
    for (const char c : terminalSafe(text)) {
        if (c == '\n')
            safe += "\\x0a";
        else
            safe += c;
    }
    return safe;
}

std::string_view comparisonName(tvt::CopyComparison comparison)
{
    switch (comparison) {
    case tvt::CopyComparison::Single: return "single";
    case tvt::CopyComparison::NotCompared: return "not compared";
    case tvt::CopyComparison::Identical: return "identical";
    case tvt::CopyComparison::Differs: return "differs";
    }
    return "not compared";
}

// UTF-8 as the find dialog compares it; a byte that is not UTF-8 (none in a game's names, which
// are checked as they are read) stands as U+FFFD.
void appendAsUtf16(std::u16string& out, std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (const std::optional<char32_t> c = tvt::nextUtf8(text, at)) {
            tvt::appendUtf16(out, *c);
        } else {
            out += u'\uFFFD';
            ++at;
        }
    }
}

// TEXT as it is looked for in the paths, which have "\" between names: "/" stands for it, since
// no name holds either.
std::u16string searchedText(std::string_view text)
{
    if (text.empty())
        throw DocgenError("TEXT is empty, and an empty text would match every file; give part of "
                          "a path, such as tremere_f");
    // Not quoted: a byte that is not UTF-8 would reach the terminal as it is.
    if (const std::size_t bad = tvt::firstNonUtf8(text); bad != std::string_view::npos)
        throw DocgenError("TEXT is not UTF-8: its byte " + tvt::formatListingNumber(bad + 1) +
                          " of " + tvt::formatListingNumber(text.size()) + " begins no character");
    std::string separated(text);
    std::replace(separated.begin(), separated.end(), '/', '\\');
    std::u16string searched;
    appendAsUtf16(searched, separated);
    return searched;
}

// foldCase lowers a letter past ASCII by the user's locale, as the find dialog does where Qt has
// set it; docgen starts in the C locale, which lowers A to Z alone.
void takeUsersLocale()
{
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (current != nullptr && std::string_view(current) == "C")
        std::setlocale(LC_CTYPE, "");
}

// The files of a tree whose paths hold the text, walked in the listings' order: a path is built
// once per folder, never stored.
class PathSearch {
public:
    PathSearch(const tvt::FileIndex& copies, std::u16string_view searched,
               tvt::SearchOptions options, std::string& table)
        : m_copies(copies), m_searched(searched), m_options(options), m_table(table)
    {
    }

    void visit(const tvt::FolderTree::Folder& folder)
    {
        const std::size_t keyLength = m_key.size();
        const std::size_t shownLength = m_shown.size();
        for (std::size_t i = 0; i < folder.fileCount(); ++i) {
            const std::string_view name = folder.file(i).name;
            m_key += name;
            appendAsUtf16(m_shown, name);
            if (holdsSearched())
                appendCopyRows(m_table, m_key, m_copies.copiesOf(m_key));
            m_key.resize(keyLength);
            m_shown.resize(shownLength);
        }
        for (std::size_t i = 0; i < folder.folderCount(); ++i) {
            const tvt::FolderTree::Folder below = folder.folder(i);
            m_key += below.name();
            m_key += '/';
            appendAsUtf16(m_shown, below.name());
            m_shown += u'\\';
            visit(below);
            m_key.resize(keyLength);
            m_shown.resize(shownLength);
        }
    }

private:
    bool holdsSearched() const
    {
        bool found = false;
        tvt::forEachOccurrence(m_shown, m_searched, m_options, 0, [&](std::size_t) {
            found = true;
            return false;
        });
        return found;
    }

    const tvt::FileIndex& m_copies;
    std::u16string_view m_searched;
    tvt::SearchOptions m_options;
    std::string& m_table;
    std::string m_key;      // "/" between names, as the index keys a path
    std::u16string m_shown; // "\" between names, as the listings write it
};

void runWhere(const CommandArguments& args, std::ostream& out)
{
    const std::u16string searched = searchedText(args["TEXT"]);
    const tvt::SearchOptions options{static_cast<std::int16_t>(args.has("--whole-word") ? 1 : 0),
                                     static_cast<std::int16_t>(args.has("--match-case") ? 1 : 0)};
    const tvt::GameFileTree game = readGameFileTree(args["GAME_FOLDER"]);
    takeUsersLocale();
    std::string table(kCopyTableHeader);
    PathSearch(*game.copies, searched, options, table).visit(game.files.root());
    out << table;
}

} // namespace

const DocgenCommand& whereCommand()
{
    static const DocgenCommand command{
        "where",
        "prints every copy of each file of the game in GAME_FOLDER whose path (with \\ between "
        "names, as the listings write it; / in TEXT stands for \\) holds TEXT, as the find dialog "
        "looks for it: letter case ignored unless --match-case, only as a whole word with "
        "--whole-word; tab-separated under the header line path, copy, size, game gets, copies: a "
        "row per copy in the order the game reads them, with the pack's file name or loose, the "
        "size in bytes, yes for the copy the game gets (the last), and single, identical (every "
        "copy has the bytes of the one the game gets) or differs",
        {{"GAME_FOLDER"}, {"TEXT"}},
        {{"--match-case"}, {"--whole-word"}},
        runWhere,
        DocgenCommand::Output::Table};
    return command;
}

void appendCopyRows(std::string& table, std::string_view path, const tvt::FileCopies& copies)
{
    std::string shown = field(path);
    std::replace(shown.begin(), shown.end(), '/', '\\');
    const std::string_view comparison = comparisonName(copies.comparison);
    for (const tvt::FileCopy& copy : copies.copies) {
        table += shown;
        table += '\t';
        table += field(copy.source);
        table += '\t';
        if (copy.size)
            table += std::to_string(*copy.size);
        table += '\t';
        if (copy.wins)
            table += "yes";
        table += '\t';
        table += comparison;
        table += '\n';
    }
}

tvt::GameFileTree readGameFileTree(std::string_view folder)
{
    try {
        return tvt::readGameFiles(tvt::pathFromUtf8(folder));
    } catch (const tvt::GameReadError& error) {
        throw DocgenError(error.what());
    }
}

} // namespace docgen
