#include "AtomicFilePlan.h"

#include "TerminalText.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace docgen::atomic {

namespace {

// The plan of the run under way, for the signal handler.
Plan* volatile s_plan = nullptr;

} // namespace

Plan::Plan(std::size_t files)
    : m_capacity(3 * files), m_records(std::make_unique<Record[]>(m_capacity))
{
}

std::size_t Plan::add(Left left, NativePath path, int fd, const NativePath* backup,
                      std::size_t backupRecord)
{
    if (static_cast<std::size_t>(m_count) == m_capacity)
        throw std::logic_error("more steps than planned");
    Record& record = m_records[static_cast<std::size_t>(m_count)];
    record = Record{};
    record.left = left;
    record.path = keepText(std::move(path));
    const std::string& text = keepShown(*m_natives.back());
    record.shown = text.c_str();
    record.shownSize = text.size();
    if (backup != nullptr) {
        record.backup = keepText(*backup);
        const std::string& backupText = keepShown(*m_natives.back());
        record.shownBackup = backupText.c_str();
        record.shownBackupSize = backupText.size();
        record.backupRecord = backupRecord;
    }
    record.fd = fd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    m_count = m_count + 1;
    return static_cast<std::size_t>(m_count) - 1;
}

void Plan::enter()
{
    m_outer = s_plan;
    s_plan = this;
}

void Plan::leave() { s_plan = m_outer; }

void Plan::undoUnderWay()
{
    for (Plan* plan = s_plan; plan != nullptr; plan = plan->m_outer)
        plan->undoSteps(Failures::Said);
}

void Plan::undoSteps(Failures failures)
{
    const std::size_t count = static_cast<std::size_t>(m_count);
    for (std::size_t k = count; k-- > 0;) {
        Record& record = m_records[k];
        record.undoError = 0;
        bool done = true;
        switch (record.left) {
        case Left::Temporary:
        case Left::NewTarget: done = removeName(record.path) || errno == ENOENT; break;
        case Left::Backup: done = record.keep || removeName(record.path) || errno == ENOENT; break;
        case Left::ReplacedTarget:
            done = renameOver(record.backup, record.path);
            if (!done)
                m_records[record.backupRecord].keep = true;
            break;
        }
        if (!done) {
            record.undoError = errno;
            if (failures == Failures::Said)
                sayUndone(record);
        }
    }
}

const NativeChar* Plan::keepText(NativePath text)
{
    m_natives.push_back(std::make_unique<NativePath>(std::move(text)));
    return m_natives.back()->c_str();
}

const std::string& Plan::keepShown(const NativePath& native)
{
    m_shown.push_back(shownPath(std::filesystem::path(native)));
    return m_shown.back();
}

void Plan::say(const char* text)
{
    std::size_t size = 0;
    while (text[size] != '\0')
        ++size;
    sayOnStandardError(text, size);
}

void Plan::sayUndone(const Record& record)
{
    say("docgen: ");
    sayOnStandardError(record.shown, record.shownSize);
    if (record.left == Left::ReplacedTarget) {
        say(": its old file cannot be put back; it is kept as ");
        sayOnStandardError(record.shownBackup, record.shownBackupSize);
    } else {
        say(": cannot be removed");
    }
    say("\n");
}

} // namespace docgen::atomic
