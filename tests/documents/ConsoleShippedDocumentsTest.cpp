// The cvar list and the command list as compiled into the program, read back into rows.
#include "documents/ConsoleDocumentReader.h"
#include "documents/ConsoleRowFormat.h"
#include "documents/DocumentCatalogue.h"
#include "documents/StoredFormReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tvt {
namespace {

// One document in two shapes: its lines as stored, with preamble and closing lines, and the rows
// parsed from them.
struct Shipped {
    DocumentLines lines;
    std::vector<ConsoleRow> rows;
};

// Runs both readers in turn: the stored form gives lines, and the lines give rows. ASSERT cannot
// be used in a function that returns a value, so a failed read is recorded and whatever was read
// is still returned.
Shipped readShipped(DocumentId id, ConsoleDocument document)
{
    Shipped shipped;
    const StoredFormReadResult stored = readStoredForm(storedForm(id));
    EXPECT_TRUE(stored.ok()) << stored.error;
    shipped.lines = stored.lines;
    const ConsoleDocumentReadResult read = readConsoleDocument(document, stored.lines);
    EXPECT_TRUE(read.ok()) << read.error;
    shipped.rows = read.rows;
    return shipped;
}

// Read on first use and kept for the rest of the run, so the tests share one parse and a read
// error is reported in whichever test asks first. Other code here tells the two lists apart by the
// address of this object, so pass it on by reference, not as a copy.
const Shipped& cvarList()
{
    static const Shipped shipped = readShipped(DocumentId::CvarList, ConsoleDocument::CvarList);
    return shipped;
}

const Shipped& commandList()
{
    static const Shipped shipped =
        readShipped(DocumentId::CommandList, ConsoleDocument::CommandList);
    return shipped;
}

// The row lines: after preamble, rules and title, before the closing line(s).
std::vector<std::string> rowTexts(const Shipped& shipped)
{
    // The cvar list closes with one empty line, the command list with two lines, the last being
    // its total. The choice goes by address, so a copy of the cvar list would be cut as if it were
    // the command list.
    const std::size_t tail = &shipped == &cvarList() ? 1 : 2;
    std::vector<std::string> out;
    // Eight lines come before the first row: 1692 - 8 - 1 = 1683 cvar rows and 560 - 8 - 2 = 550
    // command rows. Adding the tail to i, rather than taking it from the unsigned size, keeps a
    // short document from wrapping round; it gives no rows.
    for (std::size_t i = 8; i + tail < shipped.lines.size(); ++i)
        out.push_back(shipped.lines[i].text);
    return out;
}

std::size_t countWhere(const std::vector<ConsoleRow>& rows, auto predicate)
{
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), predicate));
}

TEST(ConsoleShippedDocuments, HoldTheirLinesAndRows)
{
    ASSERT_EQ(cvarList().lines.size(), 1692u);
    ASSERT_EQ(commandList().lines.size(), 560u);
    EXPECT_EQ(cvarList().rows.size(), 1683u);
    // That leaves 1683 - 549 = 1134 variables. The command list has one command more, vskip_intro.
    EXPECT_EQ(countWhere(cvarList().rows, [](const ConsoleRow& r) { return r.isCommand(); }), 549u);
    EXPECT_EQ(commandList().rows.size(), 550u);
    EXPECT_EQ(commandList().lines.back().text, "550 total convars/concommands");
    EXPECT_EQ(cvarList().lines.back().text, "");
    EXPECT_EQ(cvarList().lines[6].text, "cvar list");
    EXPECT_EQ(commandList().lines[6].text, "cmdlist");
    EXPECT_EQ(cvarList().lines[5].text, std::string(113, '-'));
    EXPECT_EQ(commandList().lines[5].text, std::string(119, '-'));
    EXPECT_TRUE(std::all_of(commandList().rows.begin(), commandList().rows.end(),
                            [](const ConsoleRow& r) { return r.isCommand(); }));
}

TEST(ConsoleShippedDocuments, MeetTheCatalogueFigures)
{
    // Expected sizes of one document: bytes of its stored form, characters of its text without
    // line ends, and its longest line.
    struct Figures {
        DocumentId id;
        const Shipped& shipped;
        std::size_t rtfBytes, textCharacters, longestLine;
    };
    // The longest line agrees with the longest description: 73 characters of cells and separators
    // plus 392 make 465.
    for (const Figures& f : {Figures{DocumentId::CvarList, cvarList(), 175152, 162933, 465},
                             Figures{DocumentId::CommandList, commandList(), 66559, 62264, 465}}) {
        EXPECT_EQ(storedForm(f.id).size(), f.rtfBytes);
        std::size_t characters = 0;
        std::size_t longest = 0;
        for (const DocumentLine& line : f.shipped.lines) {
            characters += line.text.size();
            longest = std::max(longest, line.text.size());
        }
        EXPECT_EQ(characters, f.textCharacters);
        EXPECT_EQ(longest, f.longestLine);
    }
}

TEST(ConsoleShippedDocuments, CarryTheFlagsCellsOfTheGame)
{
    // Counts the same variables twice, by whole flags cell and by single flag, so the two tables
    // must agree. The cells add up to the 1134 variables, and sv, for example, is 381 + 19 + 16 +
    // 10 + 5 + 4 + 4 + 2 = 441.
    std::map<std::string, std::size_t> cells;
    std::map<ConsoleFlag, std::size_t> tokens;
    for (const ConsoleRow& row : cvarList().rows) {
        if (row.isCommand()) {
            // Commands carry no flags and are left out of the counts; otherwise they would swell
            // the empty cell's 312.
            EXPECT_TRUE(row.flags.empty()) << row.name;
            continue;
        }
        ++cells[formatConsoleFlags(row.flags)];
        for (const ConsoleFlag flag : kConsoleFlagOrder)
            tokens[flag] += row.flags.has(flag) ? 1 : 0;
        // No variable is marked both sv and cl.
        EXPECT_FALSE(row.flags.has(ConsoleFlag::Sv) && row.flags.has(ConsoleFlag::Cl)) << row.name;
    }
    EXPECT_EQ(cells, (std::map<std::string, std::size_t>{{"", 312},
                                                         {", sv", 381},
                                                         {", cl", 271},
                                                         {", a", 49},
                                                         {", a, cl", 44},
                                                         {", nf, sv, rep", 19},
                                                         {", sv, rep", 16},
                                                         {", nf", 15},
                                                         {", a, sv", 10},
                                                         {", a, sv, rep", 5},
                                                         {", nf, sv", 4},
                                                         {", a, nf, sv, rep", 4},
                                                         {", a, nf, sv", 2},
                                                         {", a, nf", 1},
                                                         {", nf, cl", 1}}));
    EXPECT_EQ(tokens, (std::map<ConsoleFlag, std::size_t>{{ConsoleFlag::Sv, 441},
                                                          {ConsoleFlag::Cl, 316},
                                                          {ConsoleFlag::A, 115},
                                                          {ConsoleFlag::Nf, 46},
                                                          {ConsoleFlag::Rep, 44}}));
}

TEST(ConsoleShippedDocuments, CarryWholeNumberValues)
{
    // Keyed by number, so the 108 are distinct numbers, and the map's order puts the smallest
    // value first and the largest last.
    std::map<std::int64_t, std::size_t> values;
    for (const ConsoleRow& row : cvarList().rows)
        if (!row.isCommand())
            ++values[std::stoll(*row.value)];
    // The size is checked before the lookups below, because operator[] would add an entry for a
    // value that is missing.
    EXPECT_EQ(values.size(), 108u);
    EXPECT_EQ(values.begin()->first, -262144);
    EXPECT_EQ(values.rbegin()->first, 75000);
    EXPECT_EQ(values[0], 582u);
    EXPECT_EQ(values[1], 205u);
    EXPECT_EQ(values[-1], 34u);
    // the value column holds only digits, a minus sign or "cmd"
    for (const std::string& text : rowTexts(cvarList())) {
        // Looks for the first separator instead of using a fixed column, since the one long name
        // pushes its value cell right. The cell is 8 characters with its padding, which is why a
        // space is among the allowed characters.
        const std::string value = text.substr(text.find(" : ") + 3, 8);
        EXPECT_EQ(value.find_first_not_of("-0123456789cmd "), std::string::npos) << text;
    }
}

TEST(ConsoleShippedDocuments, CountDescriptionsNamesAndPairs)
{
    const auto described = [](const ConsoleRow& r) { return !r.description.empty(); };
    const auto describedCvar = [](const ConsoleRow& r) {
        return !r.isCommand() && !r.description.empty();
    };
    EXPECT_EQ(countWhere(cvarList().rows, described), 590u);
    // So 590 - 321 = 269 commands have a description here; vskip_intro brings the command list to
    // 270.
    EXPECT_EQ(countWhere(cvarList().rows, describedCvar), 321u);
    EXPECT_EQ(countWhere(commandList().rows, described), 270u);

    std::size_t longest = 0;
    for (const ConsoleRow& row : cvarList().rows)
        longest = std::max(longest, row.description.size());
    EXPECT_EQ(longest, 392u);

    // Both lists hold the same doubled names and the same signed pairs, so one set of checks
    // serves for both.
    for (const Shipped* shipped : {&cvarList(), &commandList()}) {
        std::map<std::string, std::size_t> seen;
        std::set<std::string> signed_;
        for (const ConsoleRow& row : shipped->rows) {
            ++seen[row.name];
            if (row.name.starts_with('+'))
                signed_.insert(row.name.substr(1));
        }
        std::vector<std::string> doubled;
        for (const auto& [name, count] : seen)
            if (count > 1)
                doubled.push_back(name + "x" + std::to_string(count));
        // The map yields names in sorted order, so this list is sorted too. Three names that occur
        // twice explain the next figures: 1683 - 3 = 1680 and 550 - 3 = 547 different names.
        EXPECT_EQ(doubled, (std::vector<std::string>{"activitydumpx2", "sayx2", "say_teamx2"}));
        EXPECT_EQ(seen.size(), shipped == &cvarList() ? 1680u : 547u);
        std::size_t pairs = 0;
        // A pair is a "+" name whose "-" twin is also listed; each name found adds 1, a missing
        // twin adds 0.
        for (const std::string& name : signed_)
            pairs += seen.count("-" + name);
        EXPECT_EQ(pairs, 39u);

        // the doubled names stand one after the other, as the console lists them
        const std::vector<ConsoleRow>& rows = shipped->rows;
        for (const std::string name : {"activitydump", "say", "say_team"}) {
            const auto first = std::find_if(rows.begin(), rows.end(),
                                            [&](const ConsoleRow& r) { return r.name == name; });
            ASSERT_NE(first + 1, rows.end());
            EXPECT_EQ((first + 1)->name, name);
            // The second activitydump repeats the description of the first, while the second say
            // and say_team have none.
            EXPECT_EQ((first + 1)->description,
                      name == std::string("activitydump") ? first->description : "");
            EXPECT_FALSE(first->description.empty()) << name;
        }
    }
}

// The order written out on its own: sign dropped, case folded, ASCII, "+" before "-".
std::pair<std::string, int> orderKey(const std::string& name)
{
    // The pair compares the bare name first and the sign second: "+alt1" gives {"alt1", 0} and
    // "-alt1" gives {"alt1", 2}, so the two stand together, with an unsigned name of the same
    // spelling between them.
    std::string key = name.starts_with('+') || name.starts_with('-') ? name.substr(1) : name;
    // Folding to lower case matters for "_", which sorts before the lower-case letters but after
    // the capitals; that puts "_fov" and "_restart" at the front.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return {key, name.starts_with('+') ? 0 : name.starts_with('-') ? 2 : 1};
}

// Finds the first row of that name, which matters for the doubled ones. A missing name is recorded
// as a failure and gives rows.size(), which is no valid index.
std::size_t indexOf(const std::vector<ConsoleRow>& rows, const std::string& name)
{
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const ConsoleRow& r) { return r.name == name; });
    EXPECT_NE(it, rows.end()) << name;
    return static_cast<std::size_t>(it - rows.begin());
}

TEST(ConsoleShippedDocuments, StandInTheConsolesOrder)
{
    // Neighbours may have equal keys, as the doubled names do, so the comparison is "less or
    // equal".
    for (const Shipped* shipped : {&cvarList(), &commandList()}) {
        const std::vector<ConsoleRow>& rows = shipped->rows;
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(orderKey(rows[i - 1].name), orderKey(rows[i].name))
                << rows[i - 1].name << " before " << rows[i].name;
        const std::size_t alias = indexOf(rows, "alias");
        ASSERT_LT(alias + 3, rows.size());
        EXPECT_EQ(rows[alias + 1].name, "+alt1");
        EXPECT_EQ(rows[alias + 2].name, "-alt1");
        // The row after the pair differs because andrei_force_awaken is a variable and so is not
        // in the command list.
        EXPECT_EQ(rows[alias + 3].name,
                  shipped == &cvarList() ? "andrei_force_awaken" : "appenddemo");
        EXPECT_EQ(rows[indexOf(rows, "bind") + 1].name, "BindToggle");
        EXPECT_EQ(rows[indexOf(rows, "+attack") + 1].name, "-attack");
    }
    EXPECT_EQ(cvarList().rows.front().name, "_fov");
    EXPECT_EQ(cvarList().rows.back().name, "zoom_sensitivity_ratio");
    EXPECT_EQ(commandList().rows.front().name, "_restart");
    EXPECT_EQ(commandList().rows.back().name, "writeip");
}

TEST(ConsoleShippedDocuments, CommandListIsTheCvarListsCommandsPlusTheIntroCommand)
{
    std::vector<std::string> fromCvarList;
    const std::vector<std::string> cvarRows = rowTexts(cvarList());
    // Row text i and parsed row i are the same row, as both run in document order with one line to
    // a row; this lets the parsed row pick the text.
    for (std::size_t i = 0; i < cvarRows.size(); ++i)
        if (cvarList().rows[i].isCommand())
            fromCvarList.push_back(cvarRows[i]);
    std::vector<std::string> commandRows = rowTexts(commandList());
    // The position is taken before the erase below, and the neighbours are checked while the extra
    // row is still in place.
    const std::size_t skip = indexOf(commandList().rows, "vskip_intro");
    EXPECT_EQ(commandList().rows[skip - 1].name, "vsetmove");
    EXPECT_EQ(commandList().rows[skip + 1].name, "vsndinfo");
    EXPECT_EQ(
        commandRows[skip],
        "vskip_intro                              : cmd      :                  : Skips the Intro Scene");
    commandRows.erase(commandRows.begin() + static_cast<std::ptrdiff_t>(skip));
    // Compares whole lines in order, so a different description, padding or position fails as well
    // as a missing command.
    EXPECT_EQ(commandRows, fromCvarList);
    for (const ConsoleRow& row : cvarList().rows)
        EXPECT_NE(row.name, "vskip_intro");
}

// A row laid out by hand, so that the telling rows do not lean on the writer under test.
std::string row(const std::string& name, const std::string& value, const std::string& flags,
                const std::string& description)
{
    // Pads with spaces on the right. A cell already at or over its width is returned as it is,
    // which also keeps the unsigned subtraction from wrapping.
    const auto filled = [](std::string cell, std::size_t width) {
        return cell.size() < width ? cell + std::string(width - cell.size(), ' ') : cell;
    };
    return filled(name, 40) + " : " + filled(value, 8) + " : " + filled(flags, 16) + " : " +
           description;
}

TEST(ConsoleShippedDocuments, HoldTheTellingRowsWordForWord)
{
    // The first and last entries here, and in the next list, are also compared with the first and
    // last rows of the documents, so new rows belong in between.
    const std::vector<std::string> both = {
        "_restart                                 : cmd      :                  : ",
        row("activitydump", "cmd", "", "Forces ActivityList Dump"),
        row("+attack", "cmd", "", ""),
        row("-attack", "cmd", "", ""),
        row("BindToggle", "cmd", "", ""),
        row("say", "cmd", "", "Display player message"),
        row("vroll", "cmd", "",
            "Processes a Dovivuv Dice Roll  Arguments: {trait_name}{difficulty #} / no arguments rolls based on last settings (default Close-Combat Brawl vs. difficulty 6)"),
        row("writeip", "cmd", "", "Save the ban list to listip.cfg."),
    };
    const std::vector<std::string> cvarOnly = {
        "_fov                                     : 0        : , cl             : Automates fov command to server.",
        row("debug_player_on_head", "3", ", sv",
            "What should I do if the player is on my head?  0 - run only : 1 - allow dive : 2 - allow fall."),
        row("footstep_pc_vol", "0", ", a, nf, sv, rep", "PC Step sound volume"),
        row("mat_depthbias_decal", "-262144", "", ""),
        row("perf_maxhiendmodeltris", "75000", "", ""),
        row("sensitivity", "6", ", a, cl", "Mouse sensitivity."),
        row("sv_cheats", "1", ", nf", "Allow cheats such as impulse 101"),
        row("sv_gravity", "800", ", nf, sv, rep", "World gravity."),
        "werewolf_translated_enemy_position_tolerance : 0        : , sv             : ",
        row("zoom_sensitivity_ratio", "1", ", cl",
            "Additional mouse sensitivity scale factor applied when FOV is zoomed in."),
    };
    const std::vector<std::string> cvarRows = rowTexts(cvarList());
    const std::vector<std::string> commandRows = rowTexts(commandList());
    // Matches the whole line, trailing spaces included.
    const auto holds = [](const std::vector<std::string>& rows, const std::string& text) {
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    };
    for (const std::string& text : both) {
        EXPECT_TRUE(holds(cvarRows, text)) << text;
        EXPECT_TRUE(holds(commandRows, text)) << text;
    }
    for (const std::string& text : cvarOnly)
        EXPECT_TRUE(holds(cvarRows, text)) << text;
    EXPECT_EQ(cvarRows.front(), cvarOnly.front());
    EXPECT_EQ(cvarRows.back(), cvarOnly.back());
    EXPECT_EQ(commandRows.front(), both.front());
    EXPECT_EQ(commandRows.back(), both.back());

    const ConsoleRow& name = cvarList().rows[indexOf(cvarList().rows, "name")];
    // The value cell holds a number even for a text setting, so name and hostname read "0".
    EXPECT_EQ(name.value, "0");
    EXPECT_EQ(name.description, "Current user name");
    EXPECT_EQ(cvarList().rows[indexOf(cvarList().rows, "hostname")].value, "0");
}

TEST(ConsoleShippedDocuments, PushOnlyTheOneLongNameRight)
{
    std::vector<std::string> pushed;
    // A row whose first separator is at column 40 is in place. The others must have all three
    // separators 4 further on, at 44, 55 and 74, and the single one found is 77 long because its
    // description is empty.
    for (const std::string& text : rowTexts(cvarList())) {
        if (text.substr(40, 3) == " : ")
            continue;
        pushed.push_back(text);
        EXPECT_EQ(text.substr(44, 3), " : ");
        EXPECT_EQ(text.substr(55, 3), " : ");
        EXPECT_EQ(text.substr(74, 3), " : ");
    }
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].size(), 77u);
}

// Counts hits, not lines, and overlapping hits too, since the search resumes one character on.
// Only the lines are folded, so the needle must be given in lower case.
std::size_t countFolded(const std::vector<std::string>& lines, const std::string& needle)
{
    std::size_t hits = 0;
    // Taken by value, as the folding changes the line in place.
    for (std::string line : lines) {
        for (char& c : line)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (std::size_t at = line.find(needle); at != std::string::npos;
             at = line.find(needle, at + 1))
            ++hits;
    }
    return hits;
}

// Unlike rowTexts, this keeps the preamble, title and closing lines, which a search of the
// document covers too.
std::vector<std::string> allTexts(const Shipped& shipped)
{
    std::vector<std::string> out;
    for (const DocumentLine& line : shipped.lines)
        out.push_back(line.text);
    return out;
}

TEST(ConsoleShippedDocuments, AnswerSearchesAsTheGamesListingDoes)
{
    // The value cells account for 550 of these hits and the title "cmdlist" for one more; the rest
    // are elsewhere in the text.
    EXPECT_EQ(countFolded(allTexts(commandList()), "cmd"), 556u);
    EXPECT_EQ(countFolded(allTexts(cvarList()), "cmd"), 557u);
    const std::vector<std::string> cvarRows = rowTexts(cvarList());
    // The space after the name keeps a longer name with the same beginning from matching.
    const auto debug = std::find_if(cvarRows.begin(), cvarRows.end(), [](const std::string& t) {
        return t.starts_with("debug_player_on_head ");
    });
    ASSERT_NE(debug, cvarRows.end());
    // Three separators divide the cells, and two more stand inside the description.
    EXPECT_EQ(countFolded({*debug}, " : "), 5u);
    EXPECT_EQ(debug->find("What should"), 73u); // split at the first three separators only
}

} // namespace
} // namespace tvt
