#pragma once

#include "AtomicFileNames.h"
#include "AtomicFilePlan.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace docgen::atomic {

// A run of docgen's writer (AtomicFile.h): each step it takes on the disk, recorded in its plan
// in the same moment, no interrupt between the two; and their end, every step undone on
// failure, or the second names removed once every target is in place.
class Run {
public:
    // No record: a second name asked of a target that is not there.
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    Run(std::size_t files, std::ostream& notes);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The steps, each taken and recorded in one moment. Should one fail, every step taken is
    // undone, and DocgenError names the target, what could not be done to it and the system's
    // reason, with whatever could not be undone.

    // A temporary file beside the target, made: its record.
    std::size_t makeTemporary(const std::filesystem::path& target);
    // The bytes written into the temporary file of that record and flushed to the disk.
    void writeTemporary(std::size_t temporary, const std::filesystem::path& target,
                        const std::string& bytes);
    // A second name for the target's old file, made: its record, or kNoRecord when there is no
    // target yet (nothing to put back).
    std::size_t makeBackup(const std::filesystem::path& target);
    // The temporary file renamed over its target, which backup (or kNoRecord) puts back.
    void replace(const std::filesystem::path& target, std::size_t temporary, std::size_t backup);
    // Every target in place: the second names go.
    void commit();

private:
    using FileMaker = int (*)(TemporaryNames& names, const std::filesystem::path& target,
                              NativePath& made);
    // Whether a file that needs the target is nothing without it, or a failure.
    enum class NoTarget { Fails, MakesNothing };

    std::size_t makeBeside(const std::filesystem::path& target, Left left, FileMaker make,
                           const char* action, NoTarget noTarget);
    [[noreturn]] void fail(const std::filesystem::path& target, const char* action, int error);
    void undoEverything();
    void leave();
    void closeAll();

    Plan m_plan;
    TemporaryNames m_names;
    std::ostream& m_notes;
    bool m_open = true;
};

} // namespace docgen::atomic
