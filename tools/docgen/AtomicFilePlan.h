#pragma once

#include "AtomicFileSystem.h"

#include <csignal>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

// What a run of docgen's writer (AtomicFile.h) has left on the disk, step by step, and how each
// step is undone: by the run itself when it fails, and by the handler of an interrupt.
namespace docgen::atomic {

// What a step left on the disk, and how it is undone.
enum class Left : unsigned char {
    Temporary,      // a temporary file: removed
    Backup,         // a second name of a target's old file: removed
    NewTarget,      // a target that was not there before: removed
    ReplacedTarget, // a target replaced: its old file put back from the second name
};

// A record that the signal handler reads: plain data, every text ready, nothing to allocate.
struct Record {
    Left left;
    const NativeChar* path;   // the file left
    const NativeChar* backup; // ReplacedTarget: the second name holding its old file
    std::size_t backupRecord; // ReplacedTarget: the record of that second name
    const char* shown;        // path, for messages
    std::size_t shownSize;
    const char* shownBackup;
    std::size_t shownBackupSize;
    int fd;        // the file held open (-1 when none or closed)
    bool keep;     // set by undo: the second name holds an old file that could not
                   // be put back
    int undoError; // set by undo: why it could not be undone, or 0
};

// Everything a run has left on the disk so far, in order. The records never move (the array is
// made for the most a run can take), and the handler reads only those below the count, which
// grows with each step taken.
class Plan {
public:
    explicit Plan(std::size_t files);

    // Only while StepsUninterrupted.
    std::size_t add(Left left, NativePath path, int fd, const NativePath* backup = nullptr,
                    std::size_t backupRecord = 0);

    Record& operator[](std::size_t index) { return m_records[index]; }
    std::size_t count() const { return static_cast<std::size_t>(m_count); }

    // Undoes every step, the last first; each that cannot be undone keeps why in its record.
    void undo() { undoSteps(Failures::Kept); }

    // The plans of the runs under way, the innermost first (a run made within a step of
    // another, in the same process): a plan enters as its run begins and leaves as it ends,
    // only while StepsUninterrupted.
    void enter();
    void leave();
    // For the handler of an interrupt: undoes the steps of every run under way, and says on the
    // standard error each that cannot be undone. Async-signal-safe.
    static void undoUnderWay();

private:
    enum class Failures { Kept, Said }; // Said: also on the standard error, at once

    // Async-signal-safe: renames and removals only.
    void undoSteps(Failures failures);
    const NativeChar* keepText(NativePath text);
    const std::string& keepShown(const NativePath& native);
    static void say(const char* text);
    static void sayUndone(const Record& record);

    std::size_t m_capacity;
    std::unique_ptr<Record[]> m_records;
    volatile std::sig_atomic_t m_count = 0;
    std::deque<std::unique_ptr<NativePath>> m_natives;
    std::deque<std::string> m_shown;
    Plan* m_outer = nullptr; // the plan of the run under way when this one entered
};

} // namespace docgen::atomic
