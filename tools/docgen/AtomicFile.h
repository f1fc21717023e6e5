#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace docgen {

struct PendingFile {
    std::filesystem::path path;
    std::string bytes;
};

// The steps of a write, in the order they are taken, for a test that stops a run at one of
// them. file is the index of the file in the list given.
enum class WriteStep {
    CreatedTemporary, // its temporary file made (still empty)
    WroteTemporary,   // its temporary file written whole and flushed to the disk
    MadeBackup,       // a second name made for the target it replaces (only a target that exists)
    Replaced,         // the temporary file renamed over its target
};
using WriteStepObserver = std::function<void(WriteStep step, std::size_t file)>;

// Writes every file whole or none of them. Every target is checked first (one that is there and
// is not a regular file, such as a folder, a link or a device, is refused); every file then goes
// into a new temporary file of its own beside its target (.NAME.docgen-N.tmp), created
// exclusively and flushed to the disk; then a second name (of the same form) is made for each
// target that exists, and only then are the temporary files renamed into place, one after
// another. Should anything fail, the targets already replaced get their old files back and a
// target that was not there before is removed again; the temporary files and the second names
// go. The same holds on SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C and Ctrl+Break): the
// files are put back as they were and the process then ends by the signal. A file size limit
// (SIGXFSZ) fails the write as "File too large" does.
//
// A process killed outright (kill -9, a power cut) cannot clean up: each target is still whole,
// either its old file or its new one, but when the kill falls between two renames, the set is
// mixed, and temporary files stay. So before writing, every folder written into is cleared of
// the files of that form that no live writer holds (each writer holds a lock on its own, which
// the system drops when the writer ends, however it ends); those of a writer still at work are
// left alone. One that cannot be removed is named on notes.
//
// Throws DocgenError naming the file and the reason the system gave; when a file cannot be
// removed or put back as it was, the message names it as well. observer, when given, is called
// after each step (for tests). Meant for a process of one thread: SIGINT and the rest are
// blocked only in the thread that writes.
void writeFilesAtomically(const std::vector<PendingFile>& files, std::ostream& notes,
                          const WriteStepObserver& observer = {});
// The same, with notes to standard error (standardStream).
void writeFilesAtomically(const std::vector<PendingFile>& files);

// Whether a file name has the form of docgen's temporary files: .NAME.docgen-N.tmp.
bool isTemporaryFileName(std::string_view name);

} // namespace docgen
