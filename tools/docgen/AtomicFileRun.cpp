#include "AtomicFileRun.h"

#include "AtomicFileInterrupts.h"
#include "DocgenError.h"
#include "TerminalText.h"

#include <cerrno>
#include <ostream>
#include <utility>

namespace docgen::atomic {

namespace fs = std::filesystem;

Run::Run(std::size_t files, std::ostream& notes) : m_plan(files), m_notes(notes)
{
    StepsUninterrupted quiet;
    m_plan.enter();
}

Run::~Run()
{
    if (m_open) // left by an exception of its own: undone all the same
        undoEverything();
    // What fail() did not say: a second name left after a run that went well.
    for (std::size_t k = 0; k < m_plan.count(); ++k)
        if (m_plan[k].undoError != 0)
            m_notes << "docgen: " << m_plan[k].shown
                    << ": the old file, kept under this name while it was replaced, cannot be "
                       "removed ("
                    << reason(m_plan[k].undoError) << ")\n";
}

std::size_t Run::makeTemporary(const fs::path& target)
{
    return makeBeside(target, Left::Temporary, &createTemporary, "written", NoTarget::Fails);
}

void Run::writeTemporary(std::size_t temporary, const fs::path& target, const std::string& bytes)
{
    if (!writeAndFlush(m_plan[temporary].fd, bytes)) {
        const int error = errno;
        fail(target, "written", error);
    }
}

std::size_t Run::makeBackup(const fs::path& target)
{
    return makeBeside(target, Left::Backup, &createBackup, "replaced", NoTarget::MakesNothing);
}

// Makes a file beside the target and records it, in one step that no interrupt divides.
std::size_t Run::makeBeside(const fs::path& target, Left left, FileMaker make, const char* action,
                            NoTarget noTarget)
{
    int fd = -1;
    int error = 0;
    std::size_t record = kNoRecord;
    {
        StepsUninterrupted quiet;
        NativePath made;
        fd = make(m_names, target, made);
        error = errno;
        if (fd >= 0)
            record = m_plan.add(left, std::move(made), fd);
    }
    if (fd < 0 && error == ENOENT && noTarget == NoTarget::MakesNothing)
        return kNoRecord;
    if (fd < 0)
        fail(target, action, error);
    return record;
}

void Run::replace(const fs::path& target, std::size_t temporary, std::size_t backup)
{
    int error = 0;
    {
        StepsUninterrupted quiet;
        Record& renamed = m_plan[temporary];
        if (renameOver(renamed.path, target.c_str())) {
            // A target now, no longer a temporary file: closed, so that nothing of this run
            // keeps it from being replaced again (on Windows an open file cannot be).
            closeFile(renamed.fd);
            renamed.fd = -1;
            if (backup == kNoRecord) {
                m_plan.add(Left::NewTarget, target.native(), -1);
            } else {
                const NativePath backupPath = m_plan[backup].path;
                m_plan.add(Left::ReplacedTarget, target.native(), -1, &backupPath, backup);
            }
        } else {
            error = errno;
        }
    }
    if (error != 0)
        fail(target, "replaced", error);
}

void Run::commit()
{
    {
        StepsUninterrupted quiet;
        for (std::size_t k = 0; k < m_plan.count(); ++k) {
            Record& record = m_plan[k];
            if (record.left == Left::Backup && !removeName(record.path) && errno != ENOENT)
                record.undoError = errno;
        }
        leave();
    }
    closeAll();
}

void Run::fail(const fs::path& target, const char* action, int error)
{
    const std::string message =
        shownPath(target) + ": cannot be " + action + " (" + reason(error) + ")";
    undoEverything();
    std::string kept;
    std::string left;
    for (std::size_t k = 0; k < m_plan.count(); ++k) {
        Record& record = m_plan[k];
        if (record.undoError == 0)
            continue;
        const std::string path = shownPath(fs::path(record.path));
        if (record.left == Left::ReplacedTarget) {
            kept += "; " + path + " cannot be given its old file back (" +
                    reason(record.undoError) + "): it is kept as " +
                    shownPath(fs::path(record.backup));
        } else {
            left += left.empty() ? "; left behind, as they cannot be removed: " : ", ";
            left += path + " (" + reason(record.undoError) + ")";
        }
        record.undoError = 0; // said here, not again
    }
    throw DocgenError(message + kept + left);
}

void Run::undoEverything()
{
    {
        StepsUninterrupted quiet;
        m_plan.undo();
        leave();
    }
    closeAll();
}

void Run::leave()
{
    m_plan.leave();
    m_open = false;
}

void Run::closeAll()
{
    for (std::size_t k = 0; k < m_plan.count(); ++k)
        if (m_plan[k].fd >= 0) {
            closeFile(m_plan[k].fd);
            m_plan[k].fd = -1;
        }
}

} // namespace docgen::atomic
