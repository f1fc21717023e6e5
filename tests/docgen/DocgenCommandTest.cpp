// The one parser of docgen's commands, on commands declared for the test: positional arguments
// shared out as declared, options anywhere, and the usage line written from the declaration.
#include "DocgenCommand.h"
#include "DocgenError.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace docgen {
namespace {

// copy [NOTE] FILE... TARGET [--root PATH] [--labels] [--as model|character]
const DocgenCommand& copyCommand()
{
    static const DocgenCommand command{
        "copy",
        "",
        {{"NOTE", Occurs::Optional}, {"FILE", Occurs::OneOrMore}, {"TARGET"}},
        {{"--root", "PATH"}, {"--labels"}, {"--as", {}, {"model", "character"}}},
        {}};
    return command;
}

// move FROM [TO]
const DocgenCommand& moveCommand()
{
    static const DocgenCommand command{"move", "", {{"FROM"}, {"TO", Occurs::Optional}}, {}, {}};
    return command;
}

// What the parser makes of a command line; the values it gives are views of the line.
CommandArguments parsed(const std::vector<std::string>& args,
                        const DocgenCommand& command = copyCommand())
{
    return parseArguments(command, Arguments(args.begin(), args.end()));
}

std::vector<std::string> all(const CommandArguments& args, std::string_view name)
{
    const auto values = args.all(name);
    return {values.begin(), values.end()};
}

TEST(DocgenCommand, UsageIsWrittenFromTheDeclaration)
{
    EXPECT_EQ(usageOf(copyCommand()),
              "copy [NOTE] FILE... TARGET [--root PATH] [--labels] [--as model|character]");
    EXPECT_EQ(usageOf(moveCommand()), "move FROM [TO]");
}

TEST(DocgenCommand, SharesOutThePositionalArgumentsInTheirOrder)
{
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> note;
        std::vector<std::string> files;
    };
    // An optional argument only while more are given than the rest need; a repeated one takes
    // what the rest leave.
    const std::vector<Case> cases = {
        {{"f", "t"}, std::nullopt, {"f"}},
        {{"n", "f", "t"}, "n", {"f"}},
        {{"n", "f", "g", "t"}, "n", {"f", "g"}},
        {{"n", "--labels", "f", "--root", "r", "g", "h", "t"}, "n", {"f", "g", "h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandArguments args = parsed(c.args);
        EXPECT_EQ(args.optional("NOTE"), c.note);
        EXPECT_EQ(all(args, "FILE"), c.files);
        EXPECT_EQ(args["TARGET"], "t");
    }
    EXPECT_EQ(parsed({"a"}, moveCommand()).optional("TO"), std::nullopt);
    EXPECT_EQ(parsed({"a", "b"}, moveCommand()).optional("TO"), "b");
}

TEST(DocgenCommand, TakesOptionsAnywhereAndTheLastOfTwo)
{
    const std::vector<std::string> line = {"--root", "1", "a", "--as", "model", "b", "--root", "2"};
    const CommandArguments args = parsed(line);
    EXPECT_EQ(args.optional("--root"), "2");
    EXPECT_EQ(args.optional("--as"), "model");
    EXPECT_FALSE(args.has("--labels"));
    EXPECT_EQ(all(args, "FILE"), std::vector<std::string>{"a"});
    EXPECT_EQ(args["TARGET"], "b");

    // A value is the next argument, whatever it looks like; "" is a value too.
    const std::vector<std::string> nextLine = {"a", "b", "c", "--root", "--labels"};
    const CommandArguments next = parsed(nextLine);
    EXPECT_EQ(next.optional("--root"), "--labels");
    EXPECT_FALSE(next.has("--labels"));
    EXPECT_EQ(parsed({"a", "b", "c", "--root", ""}).optional("--root"), "");
    EXPECT_EQ(parsed({"a", "b", "c"}).optional("--root"), std::nullopt);
}

TEST(DocgenCommand, AfterTwoDashesEveryArgumentIsPositional)
{
    const std::vector<std::string> line = {"--labels", "-", "--", "--root", "--", "-x"};
    const CommandArguments args = parsed(line);
    EXPECT_TRUE(args.has("--labels"));
    EXPECT_EQ(args.optional("NOTE"), "-");
    EXPECT_EQ(all(args, "FILE"), (std::vector<std::string>{"--root", "--"}));
    EXPECT_EQ(args["TARGET"], "-x");
    EXPECT_EQ(args.optional("--root"), std::nullopt);
}

TEST(DocgenCommand, RefusesWhatItCannotTake)
{
    const std::string usage = " (usage: docgen copy [NOTE] FILE... TARGET [--root PATH] [--labels] "
                              "[--as model|character])";
    struct Case {
        std::vector<std::string> args;
        std::string message;
        const DocgenCommand& command = copyCommand();
    };
    const std::vector<Case> cases = {
        {{}, "missing argument FILE" + usage},
        {{"a", "--labels"}, "missing argument TARGET" + usage},
        {{}, "missing argument FROM (usage: docgen move FROM [TO])", moveCommand()},
        {{"a", "--", "b", "c"},
         "unexpected argument \"c\" (usage: docgen move FROM [TO])",
         moveCommand()},
        {{"a", "--root"}, "--root needs a value"},
        {{"a", "--as", "pack"}, "--as takes \"model\" or \"character\", not \"pack\""},
        {{"a", "--As", "model"}, "unknown option \"--As\""},
        {{"a", "--labels"}, "unknown option \"--labels\"", moveCommand()},
        // The first fault in the order given: an option before the missing argument.
        {{"--x", "--root"}, "unknown option \"--x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        try {
            parsed(c.args, c.command);
            ADD_FAILURE() << "taken";
        } catch (const CommandLineError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// A name the command does not declare is a fault of docgen itself, not of the command line.
TEST(DocgenCommand, AnUndeclaredNameIsAFaultOfDocgen)
{
    const std::vector<std::string> line = {"a", "b", "c"};
    const CommandArguments args = parsed(line);
    EXPECT_THROW(args.optional("--below"), std::logic_error);
    EXPECT_THROW((void)args.has("OTHER"), std::logic_error);
    // Declared, but not a positional argument given once.
    EXPECT_THROW(args["FILE"], std::logic_error);
}

} // namespace
} // namespace docgen
