// The interrupts of docgen's writer on Windows (AtomicFileInterrupts.h): the C library's
// signals, whose Ctrl+C and Ctrl+Break handler runs in a thread of its own, kept from a step
// under way by a lock.
#include "AtomicFileInterrupts.h"

#include "AtomicFilePlan.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <mutex>

namespace docgen::atomic {

namespace {

const int kHandledSignals[] = {SIGINT, SIGBREAK, SIGTERM};

// The Ctrl+C handler runs in a thread of its own: it waits for the step under way to be done.
std::mutex& stepsMutex()
{
    static std::mutex mutex;
    return mutex;
}

void onInterrupt(int signal)
{
    // A second Ctrl+C while the files are put back is not heeded (the C library has set the
    // default action for it, which would end the process at once).
    for (const int handled : kHandledSignals)
        std::signal(handled, SIG_IGN);
    // Never unlocked: the writing thread stops at its next step while the process ends.
    stepsMutex().lock();
    const int saved = errno;
    Plan::undoUnderWay();
    // The signal's own end: the process is ended by it, as if there were no handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    errno = saved;
}

} // namespace

StepsUninterrupted::StepsUninterrupted() { stepsMutex().lock(); }

StepsUninterrupted::~StepsUninterrupted() { stepsMutex().unlock(); }

struct InterruptHandlers::Previous {
    using Handler = void (*)(int);
    Handler handled[std::size(kHandledSignals)] = {};
};

InterruptHandlers::InterruptHandlers() : m_previous(std::make_unique<Previous>())
{
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        m_previous->handled[i] = std::signal(kHandledSignals[i], &onInterrupt);
        if (m_previous->handled[i] == SIG_IGN)
            std::signal(kHandledSignals[i], SIG_IGN);
    }
}

InterruptHandlers::~InterruptHandlers()
{
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        std::signal(kHandledSignals[i], m_previous->handled[i]);
}

} // namespace docgen::atomic
