#include "documents/ConsoleOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tvt {
namespace {

TEST(ConsoleOrder, ComparesWithoutSignFoldedInAsciiOrder)
{
    // each pair: the first sorts strictly before the second
    const std::vector<std::pair<std::string, std::string>> before = {
        {"_fov", "_restart"},         // "_" first of all, then ASCII
        {"_restart", "activitydump"}, // "_" (95) before the letters
        {"bind", "BindToggle"},       // case folded; a name before its longer forms
        {"BindToggle", "bindz"},
        {"+attack", "-attack"}, // of a sign pair, "+" first
        {"+attack", "attack"},
        {"attack", "-attack"},
        {"-attack", "+attack2"}, // the sign only breaks ties
        {"alias", "+alt1"},
        {"-alt1", "andrei_force_awaken"},
        {"-alt1", "appenddemo"},
        {"apple", "Zebra"}, // unfolded, "Z" (90) would come first
        {"a_", "aZ"},       // folded "z" (122) after "_" (95); unfolded "Z" before it
        {"r0", "ra"},       // digits before letters
        {"a_b", "ab"},      // "_" (95) before "b" (98)
        {"say", "say_team"},
        {"vsetmove", "vskip_intro"},
        {"vskip_intro", "vsndinfo"},
    };
    for (const auto& [first, second] : before) {
        EXPECT_TRUE(consoleNameLess(first, second)) << first << " < " << second;
        EXPECT_FALSE(consoleNameLess(second, first)) << second << " < " << first;
    }
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"say", "say"}, {"Bind", "bind"}, {"+x", "+X"}}) {
        EXPECT_FALSE(consoleNameLess(a, b)) << a << " " << b;
        EXPECT_FALSE(consoleNameLess(b, a)) << a << " " << b;
    }
}

std::vector<std::string> names(const std::vector<ConsoleRow>& rows)
{
    std::vector<std::string> out;
    for (const ConsoleRow& row : rows)
        out.push_back(row.name + (row.description.empty() ? "" : "/" + row.description));
    return out;
}

TEST(ConsoleOrder, SortsAListOutOfOrderAndKeepsDoubledNamesAsListed)
{
    std::vector<ConsoleRow> rows = {
        {"writeip", std::nullopt, {}, ""},
        {"say", std::nullopt, {}, "first"},
        {"-attack", std::nullopt, {}, ""},
        {"BindToggle", std::nullopt, {}, ""},
        {"_fov", "0", {}, ""},
        {"say", std::nullopt, {}, ""},
        {"+attack", std::nullopt, {}, ""},
        {"bind", std::nullopt, {}, ""},
        {"activitydump", std::nullopt, {}, "a"},
        {"say_team", std::nullopt, {}, ""},
        {"activitydump", std::nullopt, {}, "b"},
    };
    sortConsoleRows(rows);
    EXPECT_EQ(names(rows), (std::vector<std::string>{"_fov", "activitydump/a", "activitydump/b",
                                                     "+attack", "-attack", "bind", "BindToggle",
                                                     "say/first", "say", "say_team", "writeip"}));

    // the same rows listed the other way round keep that order among equal names
    std::vector<ConsoleRow> reversed(rows.rbegin(), rows.rend());
    sortConsoleRows(reversed);
    EXPECT_EQ(names(reversed),
              (std::vector<std::string>{"_fov", "activitydump/b", "activitydump/a", "+attack",
                                        "-attack", "bind", "BindToggle", "say", "say/first",
                                        "say_team", "writeip"}));
}

} // namespace
} // namespace tvt
