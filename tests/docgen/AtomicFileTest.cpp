// The writer behind every docgen command: all targets written whole or none, never through a
// link, never into something that is not a regular file, and no temporary file left behind.
#include "AtomicFile.h"
#include "DocgenError.h"
#include "ScratchFolder.h"
#include "TerminalText.h"

#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace docgen {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ScratchFolder {
protected:
    AtomicFile() : ScratchFolder("docgen-atomic-") {}

    using Files = std::map<std::string, std::string>; // name: bytes

    // Whatever the writer left of its temporary files in the folder.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> found;
        for (const std::string& name : entries(m_root))
            if (name.find(".docgen-") != std::string::npos)
                found.push_back(name);
        return found;
    }

    // Every file in the folder, temporary files and all, with its bytes.
    Files folderFiles() const
    {
        Files files;
        for (const std::string& name : entries(m_root))
            files[name] = readFile(m_root / name);
        return files;
    }

    // The folder emptied and given these files.
    void resetFolder(const Files& files) const
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const auto& [name, bytes] : files)
            writeFile(m_root / name, bytes);
    }

    std::vector<PendingFile> pending(const Files& files) const
    {
        std::vector<PendingFile> list;
        for (const auto& [name, bytes] : files)
            list.push_back({m_root / name, bytes});
        return list;
    }

    // The targets of a run: its files a.rtf, b.rtf (there before) and c.rtf (new).
    const Files m_before = {{"a.rtf", "old a"}, {"b.rtf", "old b"}};
    const Files m_written = {{"a.rtf", "new a"}, {"b.rtf", "new b"}, {"c.rtf", "new c"}};
};

#ifndef _WIN32
// A run stopped at a step: the observer that raises the signal there.
WriteStepObserver raiseAt(WriteStep at, std::size_t atFile, int signal)
{
    return [=](WriteStep step, std::size_t file) {
        if (step == at && file == atFile)
            std::raise(signal);
    };
}
#endif

TEST_F(AtomicFile, RefusesWhatIsNotARegularFileAndLeavesEveryFileAsItWas)
{
    struct Case {
        const char* what;
        bool posixOnly;
        std::function<fs::path(const fs::path& root)> makeSecondTarget; // gives the second target
        std::string expected;                                           // in the message
        std::function<bool(const fs::path& target)> unchanged;
    };
    const fs::path victim = m_root / "victim.txt";
    const auto victimUnchanged = [&](const fs::path&) { return readFile(victim) == "victim"; };
    const Case cases[] = {
        {"a folder", false,
         [](const fs::path& root) {
             fs::create_directory(root / "folder");
             return root / "folder";
         },
         ": is a folder, not a regular file; it is left as it is",
         [](const fs::path& target) { return fs::is_directory(target) && fs::is_empty(target); }},
        {"a symbolic link", true,
         [&](const fs::path& root) {
             fs::create_symlink(victim, root / "link.rtf");
             return root / "link.rtf";
         },
         ": is a symbolic link, not a regular file", victimUnchanged},
#ifndef _WIN32
        {"a FIFO", true,
         [](const fs::path& root) {
             ::mkfifo((root / "fifo.rtf").c_str(), 0600);
             return root / "fifo.rtf";
         },
         ": is a FIFO, not a regular file",
         [](const fs::path& target) { return fs::is_fifo(fs::symlink_status(target)); }},
        // A device node of its own (the one /dev/full is), never a real one of the system; only
        // the superuser can make one, and elsewhere the case makes a FIFO again.
        {"a device", true,
         [](const fs::path& root) {
             const fs::path node = root / "full.rtf";
             if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
                 ::mkfifo(node.c_str(), 0600);
             return node;
         },
         ", not a regular file",
         [](const fs::path& target) {
             const fs::file_status status = fs::symlink_status(target);
             return fs::is_character_file(status) || fs::is_fifo(status);
         }},
#endif
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.posixOnly)
            continue; // no links, FIFOs or devices a test can make on Windows
#endif
        SCOPED_TRACE(c.what);
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        writeFile(victim, "victim");
        writeFile(m_root / "first.rtf", "old first");
        const fs::path second = c.makeSecondTarget(m_root);
        try {
            writeFilesAtomically({{m_root / "first.rtf", "new first"}, {second, "new second"}});
            ADD_FAILURE() << "wrote into " << c.what;
        } catch (const DocgenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(readFile(m_root / "first.rtf"), "old first") << "the first target was replaced";
        EXPECT_TRUE(c.unchanged(second));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
}

TEST_F(AtomicFile, WritesNeverThroughALinkPlantedWhereTheTemporaryFileUsedToGo)
{
    const fs::path victim = m_root / "victim.txt";
    writeFile(victim, "victim");
    std::error_code linkError;
    fs::create_symlink(victim, m_root / ".listing.rtf.docgen-tmp", linkError);
    if (linkError)
        GTEST_SKIP() << "no symbolic links here (" << linkError.message() << ")";
    writeFilesAtomically({{m_root / "listing.rtf", "the listing"}});
    EXPECT_EQ(readFile(m_root / "listing.rtf"), "the listing");
    EXPECT_EQ(readFile(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(m_root / ".listing.rtf.docgen-tmp")) << "left as it was planted";
}

TEST_F(AtomicFile, ReplacesEveryTargetAndNamesTheSystemsReasonWhenItCannot)
{
    writeFile(m_root / "a.rtf", "old a");
    writeFilesAtomically({{m_root / "a.rtf", "new a"}, {m_root / "b.rtf", "new b"}});
    EXPECT_EQ(readFile(m_root / "a.rtf"), "new a");
    EXPECT_EQ(readFile(m_root / "b.rtf"), "new b");

    try {
        writeFilesAtomically({{m_root / "a.rtf", "newer a"}, {m_root / "missing" / "c.rtf", "c"}});
        FAIL() << "wrote into a folder that is not there";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath((m_root / "missing" / "c.rtf").string()) +
                      ": cannot be written (" + std::generic_category().message(ENOENT) + ")");
    }
    EXPECT_EQ(readFile(m_root / "a.rtf"), "new a");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Only files of the writer's own form (.NAME.docgen-N.tmp) that are regular files are taken
// for what a run killed outright left; each goes at the next run in its folder.
TEST_F(AtomicFile, TheNextRunInAFolderRemovesOnlyTheTemporaryFilesOfItsOwnForm)
{
    struct Case {
        const char* what;
        const char* name;
        bool posixOnly;
        std::function<void(const fs::path& planted)> make;
        bool removed;
    };
    const fs::path victim = m_root / "victim.txt";
    const auto holding = [](const std::string& bytes) {
        return [bytes](const fs::path& planted) { writeFile(planted, bytes); };
    };
    const Case cases[] = {
        {"an empty temporary file", ".a.rtf.docgen-123.tmp", false, holding(""), true},
        {"a temporary file written whole", ".a.rtf.docgen-99.tmp", false, holding("new a"), true},
        {"another target's temporary file", ".other.rtf.docgen-7.tmp", false, holding("x"), true},
        {"a second name of a target's old file", ".b.rtf.docgen-8.tmp", false,
         [&](const fs::path& planted) { fs::create_hard_link(m_root / "b.rtf", planted); }, true},
        {"a link of the form", ".a.rtf.docgen-9.tmp", true,
         [&](const fs::path& planted) { fs::create_symlink(victim, planted); }, false},
        {"a folder of the form", ".a.rtf.docgen-10.tmp", false,
         [](const fs::path& planted) { fs::create_directory(planted); }, false},
        {"no number", ".a.rtf.docgen-.tmp", false, holding("x"), false},
        {"no name", "..docgen-1.tmp", false, holding("x"), false},
        {"no leading dot", "a.rtf.docgen-1.tmp", false, holding("x"), false},
        {"another ending", ".a.rtf.docgen-1.tmp.bak", false, holding("x"), false},
        {"a letter in the number", ".a.rtf.docgen-1x2.tmp", false, holding("x"), false},
        {"a user's own file", "notes.txt", false, holding("x"), false},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.posixOnly)
            continue; // no links a test can make on Windows
#endif
        SCOPED_TRACE(c.what);
        resetFolder({{"b.rtf", "old b"}, {"victim.txt", "victim"}});
        const fs::path planted = m_root / c.name;
        c.make(planted);
        const bool wasFile = fs::is_regular_file(fs::symlink_status(planted));
        const std::string plantedBytes = wasFile ? readFile(planted) : "";
        std::ostringstream notes;
        writeFilesAtomically({{m_root / "a.rtf", "new a"}}, notes);
        EXPECT_EQ(notes.str(), "");
        EXPECT_EQ(readFile(m_root / "a.rtf"), "new a");
        EXPECT_EQ(readFile(m_root / "b.rtf"), "old b");
        EXPECT_EQ(readFile(victim), "victim");
        EXPECT_EQ(fs::exists(fs::symlink_status(planted)), !c.removed);
        if (!c.removed && wasFile) {
            EXPECT_EQ(readFile(planted), plantedBytes);
        }
    }
}

#ifndef _WIN32
// SIGINT, SIGTERM or SIGHUP at any step of a run: every file as it was (a replaced target has
// its old file back, a new one is gone), nothing of the run left, and the process ended by the
// signal, as the one who sent it expects.
TEST_F(AtomicFile, ASignalAtAnyStepPutsEveryFileBackAsItWasAndEndsTheProcessByIt)
{
    struct Case {
        const char* when;
        int signal;
        WriteStep step;
        std::size_t file;
    };
    const Case cases[] = {
        {"the first temporary file just made, still empty", SIGINT, WriteStep::CreatedTemporary, 0},
        {"the second temporary file just made", SIGTERM, WriteStep::CreatedTemporary, 1},
        {"every temporary file written", SIGINT, WriteStep::WroteTemporary, 2},
        {"the first target's second name made", SIGTERM, WriteStep::MadeBackup, 0},
        {"every second name made", SIGHUP, WriteStep::MadeBackup, 1},
        {"between the first and the second rename", SIGINT, WriteStep::Replaced, 0},
        {"between the second and the third rename", SIGTERM, WriteStep::Replaced, 1},
        {"after the last rename, a new target's", SIGINT, WriteStep::Replaced, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        resetFolder(m_before);
        const std::vector<PendingFile> files = pending(m_written);
        ChildProcess child([&](ChildChannel&) {
            std::ostringstream notes;
            writeFilesAtomically(files, notes, raiseAt(c.step, c.file, c.signal));
            return 0;
        });
        std::string said;
        const ChildEnd end = child.wait(&said);
        EXPECT_EQ(said, "");
        EXPECT_EQ(end.signal, c.signal) << "exit status " << end.exitStatus;
        EXPECT_EQ(folderFiles(), m_before);
    }
}

// A signal ignored when the run began (a background job's SIGINT) stays ignored: the run goes on
// and writes every file.
TEST_F(AtomicFile, ASignalIgnoredWhenTheRunBeganStaysIgnored)
{
    const std::vector<PendingFile> files = pending(m_written);
    ChildProcess child([&](ChildChannel&) {
        std::signal(SIGINT, SIG_IGN);
        std::ostringstream notes;
        writeFilesAtomically(files, notes, raiseAt(WriteStep::Replaced, 0, SIGINT));
        return std::signal(SIGINT, SIG_DFL) == SIG_IGN ? 0 : 1;
    });
    std::string said;
    const ChildEnd end = child.wait(&said);
    EXPECT_EQ(said, "");
    EXPECT_EQ(end.exitStatus, 0) << "signal " << end.signal;
    EXPECT_EQ(folderFiles(), m_written);
}

// Each step is taken with SIGINT, SIGTERM and SIGHUP held off in the thread; after the run, a
// run that went well or one that failed, the thread holds off what it held off before, no more
// and no less.
TEST_F(AtomicFile, TheSignalsHeldOffBeforeARunAreTheOnesHeldOffAfterIt)
{
    struct Case {
        const char* what;
        std::vector<int> heldOff; // before the run
        bool fails;
    };
    const Case cases[] = {
        {"none", {}, false},
        {"one of those a step holds off", {SIGHUP}, false},
        {"every one a step holds off", {SIGINT, SIGTERM, SIGHUP}, false},
        {"another one and one of those", {SIGUSR1, SIGTERM}, false},
        {"none, and the run fails", {}, true},
        {"one of those, and the run fails", {SIGINT}, true},
    };
    const int looked[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1};
    sigset_t testsOwn;
    ASSERT_EQ(::sigprocmask(SIG_SETMASK, nullptr, &testsOwn), 0);
    struct Restore {
        const sigset_t& mask;
        ~Restore() { ::sigprocmask(SIG_SETMASK, &mask, nullptr); }
    } restore{testsOwn};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFolder(m_before);
        sigset_t before;
        sigemptyset(&before);
        for (const int signal : c.heldOff)
            sigaddset(&before, signal);
        ASSERT_EQ(::sigprocmask(SIG_SETMASK, &before, nullptr), 0);
        std::vector<PendingFile> files = pending(m_written);
        if (c.fails)
            files.push_back({m_root / "missing" / "d.rtf", "d"});
        std::ostringstream notes;
        try {
            writeFilesAtomically(files, notes);
            EXPECT_FALSE(c.fails) << "wrote into a folder that is not there";
        } catch (const DocgenError& error) {
            EXPECT_TRUE(c.fails) << error.what();
        }
        sigset_t after;
        ASSERT_EQ(::sigprocmask(SIG_SETMASK, nullptr, &after), 0);
        for (const int signal : looked)
            EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal))
                << "signal " << signal;
    }
}

// kill -9 cannot be caught: each target is whole (its old file or its new one), the set mixed
// only when the kill falls between two renames, and what the run left goes at the next run in
// that folder, the writer being gone.
TEST_F(AtomicFile, AWriterKilledOutrightLeavesEachFileWholeAndTheNextRunRemovesWhatItLeft)
{
    struct Case {
        const char* when;
        WriteStep step;
        std::size_t file;
        Files targets; // after the kill
    };
    const Case cases[] = {
        {"the first temporary file just made", WriteStep::CreatedTemporary, 0, m_before},
        {"every temporary file written", WriteStep::WroteTemporary, 2, m_before},
        {"every second name made", WriteStep::MadeBackup, 1, m_before},
        {"between the first and the second rename",
         WriteStep::Replaced,
         0,
         {{"a.rtf", "new a"}, {"b.rtf", "old b"}}},
        {"after the last rename", WriteStep::Replaced, 2, m_written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        resetFolder(m_before);
        const std::vector<PendingFile> files = pending(m_written);
        ChildProcess child([&](ChildChannel&) {
            std::ostringstream notes;
            writeFilesAtomically(files, notes, raiseAt(c.step, c.file, SIGKILL));
            return 0;
        });
        EXPECT_EQ(child.wait().signal, SIGKILL);
        Files targets = folderFiles();
        std::erase_if(targets, [](const auto& file) { return isTemporaryFileName(file.first); });
        EXPECT_EQ(targets, c.targets);
        EXPECT_NE(leftovers(), std::vector<std::string>{}) << "nothing left to remove";

        std::ostringstream notes;
        writeFilesAtomically({{m_root / "d.rtf", "d"}}, notes);
        EXPECT_EQ(notes.str(), "");
        Files after = c.targets;
        after["d.rtf"] = "d";
        EXPECT_EQ(folderFiles(), after);
    }
}

#endif

// Two writers at once in one folder, the first paused at each of its steps while the second
// runs from start to end (writing one of the first's targets and one of its own): the second
// removes nothing of the first's, and both write what they were given. The first is another
// process, or the same one (the second run made from within the first).
TEST_F(AtomicFile, AWriterAtWorkKeepsItsFilesWhileAnotherWritesInTheSameFolder)
{
    struct Case {
        const char* when;
        bool otherProcess;
        WriteStep step;
        std::size_t file;
        std::string a; // a.rtf at the end
    };
    const Case cases[] = {
#ifndef _WIN32
        {"its first temporary file just made", true, WriteStep::CreatedTemporary, 0, "first a"},
        {"its temporary files written", true, WriteStep::WroteTemporary, 1, "first a"},
        {"its first second name made", true, WriteStep::MadeBackup, 0, "first a"},
        {"between its two renames", true, WriteStep::Replaced, 0, "second a"},
#endif
        {"its first temporary file just made, in this process", false, WriteStep::CreatedTemporary,
         0, "first a"},
        {"its temporary files written, in this process", false, WriteStep::WroteTemporary, 1,
         "first a"},
        {"its first second name made, in this process", false, WriteStep::MadeBackup, 0, "first a"},
        {"between its two renames, in this process", false, WriteStep::Replaced, 0, "second a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        resetFolder(m_before);
        const std::vector<PendingFile> first =
            pending({{"a.rtf", "first a"}, {"b.rtf", "first b"}});
        // The second writer, while the first is paused.
        const auto second = [&] {
            Files firstsFiles;
            for (const std::string& name : leftovers())
                firstsFiles[name] = readFile(m_root / name);
            EXPECT_FALSE(firstsFiles.empty());
            std::ostringstream notes;
            writeFilesAtomically(pending({{"a.rtf", "second a"}, {"c.rtf", "second c"}}), notes);
            EXPECT_EQ(notes.str(), "");
            for (const auto& [name, bytes] : firstsFiles)
                EXPECT_EQ(readFile(m_root / name), bytes) << name << " of the first writer";
        };
        std::ostringstream firstNotes;
        if (c.otherProcess) {
#ifndef _WIN32
            ChildProcess child([&](ChildChannel& channel) {
                writeFilesAtomically(first, firstNotes, [&](WriteStep step, std::size_t file) {
                    if (step == c.step && file == c.file) {
                        channel.say("paused");
                        channel.nextLine();
                    }
                });
                channel.say(firstNotes.str());
                return 0;
            });
            ASSERT_EQ(child.nextLine(), "paused");
            second();
            child.say("go");
            std::string said;
            const ChildEnd end = child.wait(&said);
            EXPECT_EQ(end.exitStatus, 0) << "signal " << end.signal << "; said " << said;
            EXPECT_EQ(said, "\n") << "the first writer's notes";
#endif
        } else {
            bool paused = false;
            writeFilesAtomically(first, firstNotes, [&](WriteStep step, std::size_t file) {
                if (step == c.step && file == c.file) {
                    paused = true;
                    second();
                }
            });
            EXPECT_TRUE(paused);
            EXPECT_EQ(firstNotes.str(), "");
        }
        EXPECT_EQ(folderFiles(),
                  (Files{{"a.rtf", c.a}, {"b.rtf", "first b"}, {"c.rtf", "second c"}}));
    }
}

#ifndef _WIN32
// Past a file size limit (ulimit -f) a write fails with "File too large", as any failed write:
// SIGXFSZ does not end the process, every file is as it was and nothing of the run is left.
TEST_F(AtomicFile, AFileSizeLimitFailsTheWriteAsFileTooLargeAndLeavesEveryFileAsItWas)
{
    struct Case {
        const char* what;
        Files written;
        const char* named;
    };
    constexpr rlim_t kLimit = 2048;
    const std::string past(3 * kLimit, 'x');
    const Case cases[] = {
        {"the only file past the limit", {{"a.rtf", past}}, "a.rtf"},
        {"the second file past it, the first within",
         {{"a.rtf", "new a"}, {"c.rtf", past}},
         "c.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFolder(m_before);
        const std::vector<PendingFile> files = pending(c.written);
        ChildProcess child([&](ChildChannel& channel) {
            const struct rlimit limit = {kLimit, kLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                std::ostringstream notes;
                writeFilesAtomically(files, notes);
            } catch (const DocgenError& error) {
                channel.say(error.what());
                return 1;
            }
            return 0;
        });
        std::string said;
        const ChildEnd end = child.wait(&said);
        EXPECT_EQ(end.exitStatus, 1) << "signal " << end.signal;
        EXPECT_EQ(said, tvt::shownPath((m_root / c.named).string()) + ": cannot be written (" +
                            std::generic_category().message(EFBIG) + ")\n");
        EXPECT_EQ(folderFiles(), m_before);
    }
}

// The same through docgen itself: its message, its exit status.
TEST_F(AtomicFile, DocgenPastAFileSizeLimitSaysFileTooLargeNamingTheFile)
{
    for (int i = 0; i < 40; ++i)
        writeFile(m_root / "tree" /
                      ("a file with a long name of its own, number " + std::to_string(i) + ".txt"),
                  "x");
    const fs::path manifest = m_root / "tree.manifest";
    ChildProcess child([&](ChildChannel& channel) {
        const struct rlimit limit = {1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::dup2(channel.toParent(), 2);
        ::execl(DOCGEN_PATH, DOCGEN_PATH, "scan", (m_root / "tree").c_str(), manifest.c_str(),
                static_cast<char*>(nullptr));
        return 127;
    });
    std::string said;
    const ChildEnd end = child.wait(&said);
    EXPECT_EQ(end.exitStatus, 1) << "signal " << end.signal;
    EXPECT_EQ(said, "docgen scan: " + tvt::shownPath(manifest.string()) + ": cannot be written (" +
                        std::generic_category().message(EFBIG) + ")\n");
    EXPECT_FALSE(fs::exists(manifest));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}
#endif

#ifdef __linux__
// An append-only folder (chattr +a) takes new files but lets none be renamed or removed: the
// write fails with every file as it was, and the message names each file of the run that could
// not be removed; a file an earlier run left that cannot be removed is named on the notes.
TEST_F(AtomicFile, InAnAppendOnlyFolderTheFailureNamesEachFileThatCannotBeRemoved)
{
    resetFolder(m_before);
    const fs::path stale = m_root / ".a.rtf.docgen-5.tmp";
    writeFile(stale, "stale");
    const int folder = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    int flags = 0;
    if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0) {
        const int error = errno;
        ::close(folder);
        GTEST_SKIP() << "no file attributes here (" << std::generic_category().message(error)
                     << ")";
    }
    int appendOnly = flags | FS_APPEND_FL;
    if (::ioctl(folder, FS_IOC_SETFLAGS, &appendOnly) != 0) {
        const int error = errno;
        ::close(folder);
        GTEST_SKIP() << "cannot make a folder append-only here (chattr +a needs the superuser "
                        "and a file system that has the attribute: "
                     << std::generic_category().message(error) << ")";
    }
    struct Restore {
        int folder;
        int flags;
        ~Restore()
        {
            ::ioctl(folder, FS_IOC_SETFLAGS, &flags);
            ::close(folder);
        }
    } restore{folder, flags};

    const std::string denied = " (" + std::generic_category().message(EPERM) + ")";
    std::ostringstream notes;
    std::string message;
    try {
        writeFilesAtomically(pending(m_written), notes);
        ADD_FAILURE() << "replaced a file in an append-only folder";
    } catch (const DocgenError& error) {
        message = error.what();
    }
    EXPECT_EQ(notes.str(), "docgen: " + tvt::shownPath(stale.string()) +
                               ": a temporary file that an interrupted run of docgen left cannot "
                               "be removed" +
                               denied + "\n");
    const std::string expectedStart = tvt::shownPath((m_root / "a.rtf").string()) +
                                      ": cannot be replaced" + denied +
                                      "; left behind, as they cannot be removed: ";
    EXPECT_EQ(message.substr(0, expectedStart.size()), expectedStart) << message;
    std::vector<std::string> named;
    for (const std::string& name : leftovers())
        if (m_root / name != stale) {
            EXPECT_NE(message.find(tvt::shownPath((m_root / name).string()) + denied),
                      std::string::npos)
                << name << " not named in: " << message;
            named.push_back(name);
        }
    // The run's own: a temporary file for each of the three targets, a second name for each of
    // the two there before.
    EXPECT_EQ(named.size(), 5u) << message;
    std::size_t reasons = 0;
    for (std::size_t at = message.find(denied); at != std::string::npos;
         at = message.find(denied, at + 1))
        ++reasons;
    EXPECT_EQ(reasons, 1 + named.size()) << "a file named that is not there: " << message;
    Files targets = folderFiles();
    std::erase_if(targets, [](const auto& file) { return isTemporaryFileName(file.first); });
    EXPECT_EQ(targets, m_before);

    // Once the folder lets files go, the next run removes them all: their writer is done.
    ::ioctl(folder, FS_IOC_SETFLAGS, &flags);
    writeFilesAtomically({{m_root / "d.rtf", "d"}}, notes);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}
#endif

TEST(TerminalText, ShowsControlCharactersEscapedAndKeepsLineBreaks)
{
    EXPECT_EQ(terminalSafe("bad\x1b[2Jname\tx\x7f\nnext"), "bad\\x1b[2Jname\\x09x\\x7f\nnext");
}

} // namespace
} // namespace docgen
