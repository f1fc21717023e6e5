// Checks the system information launcher on Windows against the registry it runs on (wine's,
// in the wine suite, which writes the values of each case before calling this).
//
//   launcher_wine_check ROOT start PROGRAM        the launcher starts PROGRAM, and only it
//   launcher_wine_check ROOT message              the launcher shows its message, starts nothing
//   launcher_wine_check ROOT value NAME found TEXT   GetKeyValue reads TEXT
//   launcher_wine_check ROOT value NAME missing      GetKeyValue finds no value
//
// ROOT is the folder whose subfolders hold stand-ins of the program; each writes started.txt
// beside itself when it runs. NAME is PATH or MSINFO. Prints "ok" or what failed; exits 0 or 1.
#include "about/SystemInfoLauncher.h"
#include "platform/windows/WindowsFileSystemService.h"
#include "platform/windows/WindowsProcessService.h"
#include "platform/windows/WindowsRegistryService.h"
#include "support/FakeMessageBoxService.h"
#include "windows/CountingRegistryService.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace {

using namespace tvt;
using Clock = std::chrono::steady_clock;

std::vector<std::string> failures;

void check(bool condition, const std::string& what)
{
    if (!condition)
        failures.push_back(what);
}

// The started.txt files under the subfolders of root.
std::vector<std::string> markers(const std::string& root)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAA entry{};
    const HANDLE search = ::FindFirstFileA((root + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string name = entry.cFileName;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..")
            continue;
        const std::string marker = root + "\\" + name + "\\started.txt";
        if (::GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES)
            found.push_back(marker);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return found;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

bool samePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), int(a.size()), b.c_str(),
                            int(b.size())) == CSTR_EQUAL;
}

struct Launch {
    WindowsRegistryService real;
    CountingRegistryService registry{real};
    WindowsFileSystemService files;
    WindowsProcessService processes;
    FakeMessageBoxService messages;
    SystemInfoLauncher launcher{registry, files, processes, messages};

    void checkKeysClosed()
    {
        check(registry.openKeys.empty(), "a registry key was left open");
        check(registry.strayCloses == 0, "a key was closed that was not open");
    }
};

int runStart(const std::string& root, const std::string& program)
{
    for (const std::string& marker : markers(root))
        ::DeleteFileA(marker.c_str());
    Launch launch;
    launch.launcher.StartSysInfo();
    launch.checkKeysClosed();
    check(launch.messages.shown.empty(), "the launcher showed its message");

    const std::string expected = folderOf(program) + "\\started.txt";
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (::GetFileAttributesA(expected.c_str()) == INVALID_FILE_ATTRIBUTES &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream marker(expected);
    std::string startedPath;
    std::string show;
    std::getline(marker, startedPath);
    std::getline(marker, show);
    check(!startedPath.empty(), program + " did not start within 30 s");
    if (!startedPath.empty()) {
        check(samePath(startedPath, program), "started " + startedPath + ", not " + program);
        check(show == std::to_string(SW_SHOWNORMAL),
              "started with show mode " + show + ", not a normal window");
    }
    // Anything else started would have written its marker by now too.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const std::string& other : markers(root))
        check(samePath(other, expected), "also started: " + folderOf(other));
    return 0;
}

int runMessage(const std::string& root)
{
    for (const std::string& marker : markers(root))
        ::DeleteFileA(marker.c_str());
    Launch launch;
    launch.launcher.StartSysInfo();
    launch.checkKeysClosed();
    check(launch.messages.shown.size() == 1,
          "the message was shown " + std::to_string(launch.messages.shown.size()) + " times");
    if (launch.messages.shown.size() == 1) {
        check(launch.messages.shown[0].text == SystemInfoLauncher::kUnavailable,
              "the message has another text");
        check(launch.messages.shown[0].title == u"TarnwickVelmoraTool ",
              "the message has another title");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (const std::string& marker : markers(root))
        check(false, "a program started although the launcher reported none: " + marker);
    return 0;
}

int runValue(const std::string& name, const std::string& expectation, const std::string* text)
{
    std::string_view key;
    if (name == "PATH")
        key = SystemInfoLauncher::kMsinfoKey;
    else if (name == "MSINFO")
        key = SystemInfoLauncher::kLocationKey;
    else {
        std::fprintf(stderr, "unknown value name %s: expected PATH or MSINFO\n", name.c_str());
        return 2;
    }
    Launch launch;
    std::string value = "came in";
    const bool found =
        launch.launcher.GetKeyValue(RegistryService::Root::LocalMachine, key, name, value);
    launch.checkKeysClosed();
    if (expectation == "missing") {
        check(!found,
              "GetKeyValue found " + name + " (" + std::to_string(value.size()) + " characters)");
        check(value.empty(), "the text was not emptied");
    } else {
        check(found, "GetKeyValue did not find " + name);
        check(value == *text, "read " + std::to_string(value.size()) + " characters \"" +
                                  value.substr(0, 60) + "\", expected " +
                                  std::to_string(text->size()) + " \"" + text->substr(0, 60) +
                                  "\"");
    }
    return 0;
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: launcher_wine_check ROOT start PROGRAM | ROOT message | ROOT value NAME found TEXT | ROOT value NAME missing\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    int result = 0;
    if (args.size() == 3 && args[1] == "start")
        result = runStart(args[0], args[2]);
    else if (args.size() == 2 && args[1] == "message")
        result = runMessage(args[0]);
    else if (args.size() == 5 && args[1] == "value" && args[3] == "found")
        result = runValue(args[2], args[3], &args[4]);
    else if (args.size() == 4 && args[1] == "value" && args[3] == "missing")
        result = runValue(args[2], args[3], nullptr);
    else
        return usage();
    if (result != 0)
        return result;
    for (const std::string& failure : failures)
        std::printf("FAIL: %s\n", failure.c_str());
    if (failures.empty())
        std::printf("ok\n");
    return failures.empty() ? 0 : 1;
}
