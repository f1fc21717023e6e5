// The write, step by step. Its pieces: the system's calls (AtomicFileSystem.h), the names and
// the files made beside a target (AtomicFileNames.h), the files runs killed outright left
// (AtomicFileStale.h), the interrupts (AtomicFileInterrupts.h), and a run's steps as recorded
// and undone (AtomicFileRun.h, AtomicFilePlan.h).
#include "AtomicFile.h"

#include "AtomicFileInterrupts.h"
#include "AtomicFileRun.h"
#include "AtomicFileStale.h"
#include "ConsoleOutput.h"
#include "DocgenError.h"
#include "TerminalText.h"

#include <set>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

using atomic::Run;

void stepDone(const WriteStepObserver& observer, WriteStep step, std::size_t file)
{
    if (observer)
        observer(step, file);
}

// What a target is when it is there and is not a regular file, or nothing.
const char* notARegularFile(const fs::path& target)
{
    std::error_code error;
    switch (fs::symlink_status(target, error).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular: return nullptr;
    case fs::file_type::directory: return "a folder";
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return error ? nullptr : "not a regular file";
    }
}

// 1. Every target is checked before anything is written: one that exists and is not a regular
//    file is refused and left as it is.
void refuseWhatIsNotARegularFile(const std::vector<PendingFile>& files)
{
    for (const PendingFile& file : files)
        if (const char* what = notARegularFile(file.path))
            throw DocgenError(shownPath(file.path) + ": is " + what +
                              ", not a regular file; it is left as it is");
}

// 2. What runs killed outright left in the folders written into goes.
void removeWhatKilledRunsLeft(const std::vector<PendingFile>& files, std::ostream& notes)
{
    std::set<fs::path> folders;
    for (const PendingFile& file : files)
        folders.insert(file.path.parent_path());
    for (const fs::path& folder : folders)
        atomic::removeStaleTemporaryFiles(folder, notes);
}

// 3. Every file is written whole into a temporary file of its own beside its target, and
//    flushed to the disk, before the first target is replaced. Each step is recorded as it is
//    taken, so that a failure or a signal at any point undoes all taken so far. The records of
//    the temporary files, a file's at its index.
std::vector<std::size_t> writeTemporaryFiles(const std::vector<PendingFile>& files, Run& run,
                                             const WriteStepObserver& observer)
{
    std::vector<std::size_t> temporaries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        temporaries[i] = run.makeTemporary(files[i].path);
        stepDone(observer, WriteStep::CreatedTemporary, i);
        run.writeTemporary(temporaries[i], files[i].path, files[i].bytes);
        stepDone(observer, WriteStep::WroteTemporary, i);
    }
    return temporaries;
}

// 4. Each target that exists gets a second name for its old file, so that it can be put back;
//    all before the first rename, so that the renames follow one another closely. The records
//    of the second names, a file's at its index (Run::kNoRecord for a new target).
std::vector<std::size_t> makeBackups(const std::vector<PendingFile>& files, Run& run,
                                     const WriteStepObserver& observer)
{
    std::vector<std::size_t> backups(files.size(), Run::kNoRecord);
    for (std::size_t i = 0; i < files.size(); ++i) {
        backups[i] = run.makeBackup(files[i].path);
        if (backups[i] != Run::kNoRecord)
            stepDone(observer, WriteStep::MadeBackup, i);
    }
    return backups;
}

// 5. The targets are replaced one by one, each by a rename. Should one fail, the targets
//    already replaced get their old files back, and those that were new go again.
void replaceTargets(const std::vector<PendingFile>& files,
                    const std::vector<std::size_t>& temporaries,
                    const std::vector<std::size_t>& backups, Run& run,
                    const WriteStepObserver& observer)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        run.replace(files[i].path, temporaries[i], backups[i]);
        stepDone(observer, WriteStep::Replaced, i);
    }
}

} // namespace

void writeFilesAtomically(const std::vector<PendingFile>& files)
{
    writeFilesAtomically(files, standardStream(StandardStream::Error));
}

void writeFilesAtomically(const std::vector<PendingFile>& files, std::ostream& notes,
                          const WriteStepObserver& observer)
{
    refuseWhatIsNotARegularFile(files);
    removeWhatKilledRunsLeft(files, notes);

    const atomic::InterruptHandlers handlers;
    Run run(files.size(), notes);
    const std::vector<std::size_t> temporaries = writeTemporaryFiles(files, run, observer);
    const std::vector<std::size_t> backups = makeBackups(files, run, observer);
    replaceTargets(files, temporaries, backups, run, observer);
    run.commit();
}

} // namespace docgen
