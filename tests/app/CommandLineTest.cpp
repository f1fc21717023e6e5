#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

TEST(CommandLine, RunsAsAlwaysWithoutArgumentsAndTakesWhatItKnows)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string documents; // "" for none
        std::string message;
    };
    const Case cases[] = {
        {{}, Action::Run, "", ""},
        {{"--documents", "my game"}, Action::Run, "my game", ""},
        {{"--help"}, Action::ShowHelp, "", ""},
        {{"--bogus", "-h"}, Action::ShowHelp, "", ""},
        {{"--documents", "x", "--version"}, Action::ShowVersion, "", ""},
        {{"--documents"}, Action::Refuse, "", "--documents needs a FOLDER"},
        {{"--documents", "a", "--documents", "b"},
         Action::Refuse,
         "a",
         "--documents is given twice"},
        {{"game.rtf"}, Action::Refuse, "", "unknown argument \"game.rtf\""},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.message;
        EXPECT_EQ(line.documents ? line.documents->string() : std::string(), c.documents)
            << c.message;
        EXPECT_EQ(line.message, c.message);
    }
    EXPECT_EQ(versionText(), "Tarnwick Velmora Tool 1.0.0\n");
    EXPECT_NE(usageText().find("--documents FOLDER"), std::string::npos);
}

TEST(CommandLine, TheStartUpMessageNamesEachDocumentThatCouldNotBeShown)
{
    const std::u16string message = documentProblemsMessage(
        {"D:\\mine\\cvar-list.rtf: byte 0: the text does not begin with \"{\\rtf\"",
         "/home/p/m\xc3\xa9s/model-listing.rtf: cannot be read (Permission denied)"});
    EXPECT_NE(message.find(u"D:\\mine\\cvar-list.rtf: byte 0"), std::u16string::npos);
    EXPECT_NE(message.find(u"/home/p/m\u00e9s/model-listing.rtf: cannot be read"),
              std::u16string::npos);
}

} // namespace
} // namespace tvt
