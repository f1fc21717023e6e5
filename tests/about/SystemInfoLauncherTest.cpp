/*
 * Runs the launcher against fake registry, file, process and message services that record what is
 * asked of them. A PATH value under the first key is started just as it is; if it is missing, the
 * MSINFO value under the second key gives a folder, and the program in it is started if the file
 * exists. A failed start, an error or the lack of both ends in one message and not in a further
 * try. A table of machines checks these outcomes, then single tests cover the order of calls and
 * GetKeyValue by itself.
 */
#include "about/SystemInfoLauncher.h"

#include "support/FakeFileSystemService.h"
#include "support/FakeMessageBoxService.h"
#include "support/FakeProcessService.h"
#include "support/FakeRegistryService.h"

#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tvt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kMsinfo{SystemInfoLauncher::kMsinfoKey};
const std::string kLocation{SystemInfoLauncher::kLocationKey};
const std::string kProgram = "C:\\Program Files\\Common Files\\MSInfo\\msinfo32.exe";
const std::string kFolder = "C:\\Common\\MSInfo";
const std::string kFolderProgram = kFolder + "\\MSINFO32.EXE";

// Its members are public because the arrange functions of the table stand outside the class and
// call installFolderProgram through a reference.
class SystemInfoLauncherTest : public ::testing::Test {
public:
    // A machine where the folder value names a folder that holds the program.
    void installFolderProgram()
    {
        registry.setText(kLocation, "MSINFO", kFolder);
        files.files.insert(kFolderProgram);
        processes.programs.insert(kFolderProgram);
    }

    // Checks both directions: no opened key is left open, and no close was recorded for a key that
    // was not open, which the fake writes as a question mark.
    void expectEveryKeyClosed() const
    {
        EXPECT_THAT(registry.openKeys, IsEmpty());
        for (const std::string& call : registry.calls)
            EXPECT_NE(call, "close ?") << "closed a key that was not open";
    }

    void expectUnavailableOnce() const
    {
        // ASSERT ends this helper if the count is wrong, so the first message is read only when it
        // exists.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, u"System Information Is Unavailable At This Time");
        EXPECT_EQ(messages.shown[0].title, u"TarnwickVelmoraTool ");
    }

    FakeRegistryService registry;
    FakeFileSystemService files;
    FakeProcessService processes;
    FakeMessageBoxService messages;
    // Built from the four fakes, so it must stay below them. Tests change the fakes after this
    // point and the launcher sees the changes.
    SystemInfoLauncher launcher{registry, files, processes, messages};
};

// One machine and what a single press must do on it.
struct StartCase {
    const char* name;
    // Fills the fakes before the launcher runs. The fixture comes first so that a case can call
    // its helper.
    std::function<void(SystemInfoLauncherTest&, FakeRegistryService&, FakeFileSystemService&,
                       FakeProcessService&)>
        arrange;
    // Paths handed to the process service, in order, whether or not they started. An empty list
    // means that the launcher gave up before trying to start anything.
    std::vector<std::string> expectedAttempts;
    bool expectStarted;
    // Whether the launcher went on to the second key. The fake records an open even when the key
    // does not exist, so this is true on a machine with no keys.
    bool folderKeyRead;
};

class StartSysInfoCases : public SystemInfoLauncherTest,
                          public ::testing::WithParamInterface<StartCase> {};

const std::string kLongPrefix = "C:\\";

TEST_P(StartSysInfoCases, StartsTheProgramOrShowsTheOneMessage)
{
    const StartCase& c = GetParam();
    c.arrange(*this, registry, files, processes);
    launcher.StartSysInfo();

    EXPECT_EQ(processes.attempts, c.expectedAttempts);
    if (c.expectStarted) {
        // The cases make at most one attempt each, so a success means that the two lists are
        // equal.
        EXPECT_EQ(processes.started, c.expectedAttempts);
        EXPECT_THAT(messages.shown, IsEmpty());
    } else {
        EXPECT_THAT(processes.started, IsEmpty());
        expectUnavailableOnce();
    }
    const bool folderKeyOpened = std::find(registry.calls.begin(), registry.calls.end(),
                                           "open " + kLocation) != registry.calls.end();
    EXPECT_EQ(folderKeyOpened, c.folderKeyRead);
    expectEveryKeyClosed();
}

// Counts the three characters of the prefix, so textOfLength(1023) is the prefix and 1020 times x.
// The length must be at least 3, or the unsigned subtraction wraps round.
std::string textOfLength(std::size_t length) { return kLongPrefix + std::string(length - 3, 'x'); }

// The name of a case becomes the end of its test's name, so names must differ and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Machines, StartSysInfoCases,
    ::testing::Values(
        StartCase{"PathNamesAnInstalledProgram",
                  [](auto& fixture, auto& r, auto&, auto& p) {
                      // The folder program is installed as well, so going on to the folder by
                      // mistake would show up as another attempt.
                      fixture.installFolderProgram();
                      r.setText(kMsinfo, "PATH", kProgram);
                      p.programs.insert(kProgram);
                  },
                  {kProgram},
                  true,
                  false},
        StartCase{"PathNamesNoFile",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      // A PATH that is present but does not start ends the search: the folder
                      // program is there and must still not be tried.
                      fixture.installFolderProgram();
                      r.setText(kMsinfo, "PATH", "C:\\Gone\\msinfo32.exe");
                  },
                  {"C:\\Gone\\msinfo32.exe"},
                  false,
                  false},
        StartCase{"PathAbsentAndTheFolderHoldsTheProgram",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      fixture.installFolderProgram();
                      // The key exists without its PATH value, which counts as missing and leads
                      // on to the folder.
                      r.addKey(kMsinfo);
                  },
                  {kFolderProgram},
                  true,
                  true},
        StartCase{"PathKeyAbsentAndTheFolderHoldsTheProgram",
                  [](auto& fixture, auto&, auto&, auto&) { fixture.installFolderProgram(); },
                  {kFolderProgram},
                  true,
                  true},
        StartCase{"TheFolderLacksTheProgram",
                  [](auto&, auto& r, auto&, auto&) { r.setText(kLocation, "MSINFO", kFolder); },
                  {},
                  false,
                  true},
        StartCase{"BothValuesAbsent",
                  [](auto&, auto& r, auto&, auto&) {
                      r.addKey(kMsinfo);
                      r.addKey(kLocation);
                  },
                  {},
                  false,
                  true},
        StartCase{"NoKeysAtAll", [](auto&, auto&, auto&, auto&) {}, {}, false, true},
        StartCase{"PathOfAnotherTypeStartsAnEmptyPath",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      fixture.installFolderProgram();
                      // Type 3 is neither text nor a 32-bit number. GetKeyValue still reports
                      // success and leaves the text alone, so a start is attempted and the folder
                      // is not read.
                      r.setValue(kMsinfo, "PATH", 3, {'C', ':', '\\', 0});
                  },
                  {""},
                  false,
                  false},
        StartCase{"PathAsANumberNamesNoProgram",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      fixture.installFolderProgram();
                      // The bytes are stored lowest first, so 5, 1, 0, 0 is hexadecimal 105. The
                      // number's text is then tried as if it were a path.
                      r.setValue(kMsinfo, "PATH", RegistryService::kNumber32Type, {5, 1, 0, 0});
                  },
                  {"&h105"},
                  false,
                  false},
        StartCase{"PathOf1024BytesIsReadWhole",
                  [](auto& fixture, auto& r, auto&, auto& p) {
                      fixture.installFolderProgram();
                      // 1023 characters and the closing zero make 1024 bytes, the most that is
                      // read.
                      r.setText(kMsinfo, "PATH", textOfLength(1023));
                      p.programs.insert(textOfLength(1023));
                  },
                  {textOfLength(1023)},
                  true,
                  false},
        StartCase{"PathOf1025BytesCountsAsMissing",
                  [](auto& fixture, auto& r, auto&, auto& p) {
                      fixture.installFolderProgram();
                      // One character more makes 1025 bytes. The value then counts as missing
                      // although a program of that name could start, and the launcher goes on to
                      // the folder.
                      r.setText(kMsinfo, "PATH", textOfLength(1024));
                      p.programs.insert(textOfLength(1024));
                  },
                  {kFolderProgram},
                  true,
                  true},
        StartCase{"TheFolderProgramExistsButDoesNotStart",
                  [](auto&, auto& r, auto& f, auto&) {
                      r.setText(kLocation, "MSINFO", kFolder);
                      // The file is there but the process service does not know it as a program,
                      // so the attempt is made and fails.
                      f.files.insert(kFolderProgram);
                  },
                  {kFolderProgram},
                  false,
                  true},
        StartCase{"AnEmptyPathValueIsAnError",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      fixture.installFolderProgram();
                      // Text of no bytes at all is an error and not a missing value, so the
                      // launcher shows the message without reading the folder.
                      r.setValue(kMsinfo, "PATH", RegistryService::kTextType, {});
                  },
                  {},
                  false,
                  false},
        StartCase{"AnErrorInsideTheRegistry",
                  [](auto& fixture, auto& r, auto&, auto&) {
                      fixture.installFolderProgram();
                      // The key must exist, or the launcher would never reach the query that is
                      // set to fail.
                      r.addKey(kMsinfo);
                      r.failQueriesWith = "the registry is unreadable";
                  },
                  {},
                  false,
                  false}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

// The first key is closed before the second is opened, and the file check gets the full program
// path and not the bare folder from the registry.
TEST_F(SystemInfoLauncherTest, StepsRunInOrderAndTheFolderValueIsTestedAsAFile)
{
    registry.addKey(kMsinfo);
    installFolderProgram();
    launcher.StartSysInfo();
    EXPECT_THAT(registry.calls,
                ElementsAre("open " + kMsinfo, "query " + kMsinfo + "|PATH", "close " + kMsinfo,
                            "open " + kLocation, "query " + kLocation + "|MSINFO",
                            "close " + kLocation));
    EXPECT_THAT(files.asked, ElementsAre(kFolderProgram));
}

TEST_F(SystemInfoLauncherTest, APathValueIsStartedWithoutAskingWhetherTheFileExists)
{
    // The file is deliberately not added to the file service: the start itself decides whether a
    // PATH value is good.
    registry.setText(kMsinfo, "PATH", kProgram);
    processes.programs.insert(kProgram);
    launcher.StartSysInfo();
    EXPECT_THAT(files.asked, IsEmpty());
    EXPECT_THAT(processes.started, ElementsAre(kProgram));
}

TEST_F(SystemInfoLauncherTest, EachPressRunsTheStepsAgain)
{
    // This press finds nothing and accounts for the one message. The two after the installation
    // both start the program, so no result is kept between presses.
    launcher.StartSysInfo();
    installFolderProgram();
    launcher.StartSysInfo();
    launcher.StartSysInfo();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(processes.started, ElementsAre(kFolderProgram, kFolderProgram));
}

// GetKeyValue on its own.

TEST_F(SystemInfoLauncherTest, TextLosesOnlyAClosingZeroByte)
{
    // setText stores a closing zero after the characters, while setValue stores just the bytes
    // given. That lets the test set a closed text beside an open one.
    registry.setText(kMsinfo, "Closed", "C:\\a.exe");
    registry.setValue(kMsinfo, "Open", RegistryService::kTextType, {'a', 'b'});
    registry.setValue(kMsinfo, "Inner", RegistryService::kTextType, {'a', 0, 'b', 0});
    // Text that was there before shows whether a call replaced it.
    std::string value = "came in";
    EXPECT_TRUE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Closed", value));
    EXPECT_EQ(value, "C:\\a.exe");
    EXPECT_TRUE(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Open", value));
    EXPECT_EQ(value, "ab");
    EXPECT_TRUE(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Inner", value));
    // The length is given because a plain literal would end at the inner zero. Of the four stored
    // bytes only the last is dropped.
    EXPECT_EQ(value, std::string("a\0b", 3));
    expectEveryKeyClosed();
}

TEST_F(SystemInfoLauncherTest, AValueOf1024BytesIsReadWholeAndALongerOneIsMissing)
{
    const std::string filled(1023, 'p');
    registry.setText(kMsinfo, "Text1024", filled);
    // Without a closing zero all 1024 bytes are text, so the limit applies to stored bytes and not
    // to characters.
    registry.setValue(kMsinfo, "Bytes1024", RegistryService::kTextType,
                      std::vector<std::uint8_t>(1024, 'q'));
    registry.setText(kMsinfo, "Text1025", filled + "p");
    std::string value = "came in";
    EXPECT_TRUE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Text1024", value));
    EXPECT_EQ(value, filled);
    EXPECT_TRUE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Bytes1024", value));
    EXPECT_EQ(value, std::string(1024, 'q'));
    EXPECT_FALSE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Text1025", value));
    // A value that is too long is treated like a missing one: the call returns false and clears
    // the text.
    EXPECT_EQ(value, "");
    expectEveryKeyClosed();
}

// A missing key is opened in vain and needs no close; a missing value is found out by a query,
// after which the key is closed. The text is filled again in between so that each call has to
// empty it.
TEST_F(SystemInfoLauncherTest, AMissingKeyOrValueEmptiesTheText)
{
    registry.addKey(kMsinfo);
    std::string value = "came in";
    EXPECT_FALSE(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kLocation, "X", value));
    EXPECT_EQ(value, "");
    value = "came in";
    EXPECT_FALSE(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "X", value));
    EXPECT_EQ(value, "");
    EXPECT_THAT(registry.calls, ElementsAre("open " + kLocation, "open " + kMsinfo,
                                            "query " + kMsinfo + "|X", "close " + kMsinfo));
}

TEST_F(SystemInfoLauncherTest, ANumberBecomesAmpersandHAndItsHexadecimalDigits)
{
    struct NumberCase {
        std::vector<std::uint8_t> bytes; // lowest byte first, as stored
        const char* expected;
    };
    // Leading zeros are dropped but inner ones stay: 10, 0, 1, 0 is 00010010 and gives &h10010.
    // Zero keeps one digit, and a set top bit does not make the number negative.
    const NumberCase cases[] = {
        {{5, 0, 0, 0}, "&h5"},
        {{0xFF, 0, 0, 0}, "&hFF"},
        {{5, 1, 0, 0}, "&h105"},
        {{0, 0, 0, 0}, "&h0"},
        {{0xCD, 0x34, 0xAB, 0x12}, "&h12AB34CD"},
        {{0, 0, 0, 0x80}, "&h80000000"},
        {{0x10, 0, 1, 0}, "&h10010"},
    };
    for (const NumberCase& c : cases) {
        registry.setValue(kMsinfo, "Number", RegistryService::kNumber32Type, c.bytes);
        std::string value = "came in";
        EXPECT_TRUE(
            launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Number", value));
        EXPECT_EQ(value, c.expected);
    }
    expectEveryKeyClosed();
}

// The call returns true although it has read nothing into the text, so a caller cannot tell from
// the result that the type was not handled. The expandable text of type 2 is not expanded either.
TEST_F(SystemInfoLauncherTest, AValueOfAnotherTypeLeavesTheTextAsItCameIn)
{
    registry.setValue(kMsinfo, "Binary", 3, {'C', ':', 0});
    registry.setValue(kMsinfo, "Expandable", 2, {'%', 'X', '%', 0});
    std::string value = "came in";
    EXPECT_TRUE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Binary", value));
    EXPECT_EQ(value, "came in");
    EXPECT_TRUE(
        launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Expandable", value));
    EXPECT_EQ(value, "came in");
}

TEST_F(SystemInfoLauncherTest, ErrorsReachTheCallerWithTheKeyClosed)
{
    registry.setValue(kMsinfo, "Empty", RegistryService::kTextType, {});
    std::string value;
    EXPECT_THROW(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "Empty", value),
                 std::runtime_error);
    expectEveryKeyClosed();

    // From here every query fails, so the error comes from the registry itself and not from the
    // value's contents.
    registry.failQueriesWith = "unreadable";
    EXPECT_THROW(launcher.GetKeyValue(RegistryService::Root::LocalMachine, kMsinfo, "PATH", value),
                 std::runtime_error);
    expectEveryKeyClosed();
    // One close for each of the two errors: the key is released while the exception is on its way
    // to the caller.
    EXPECT_EQ(std::count(registry.calls.begin(), registry.calls.end(), "close " + kMsinfo), 2);
}

} // namespace
} // namespace tvt
