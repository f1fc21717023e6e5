// The interrupts of docgen's writer on POSIX systems (AtomicFileInterrupts.h): signals blocked
// in this thread while a step is taken, and handlers set with sigaction.
#include "AtomicFileInterrupts.h"

#include "AtomicFilePlan.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace docgen::atomic {

namespace {

const int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t handledSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kHandledSignals)
        sigaddset(&set, signal);
    return set;
}

void onInterrupt(int signal)
{
    const int saved = errno;
    Plan::undoUnderWay();
    // The signal's own end: the process is ended by it, as if there were no handler.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal); // blocked until the handler returns, then the default action
    errno = saved;
}

} // namespace

StepsUninterrupted::StepsUninterrupted()
{
    const sigset_t set = handledSignals();
    sigset_t previous;
    sigemptyset(&previous);
    ::sigprocmask(SIG_BLOCK, &set, &previous);
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        if (sigismember(&previous, kHandledSignals[i]) == 1)
            m_heldBefore |= 1u << i;
}

StepsUninterrupted::~StepsUninterrupted()
{
    sigset_t released;
    sigemptyset(&released);
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        if ((m_heldBefore & (1u << i)) == 0)
            sigaddset(&released, kHandledSignals[i]);
    ::sigprocmask(SIG_UNBLOCK, &released, nullptr);
}

struct InterruptHandlers::Previous {
    struct sigaction handled[std::size(kHandledSignals)] = {};
    struct sigaction fileSize = {};
};

InterruptHandlers::InterruptHandlers() : m_previous(std::make_unique<Previous>())
{
    struct sigaction handler {};
    handler.sa_handler = &onInterrupt;
    handler.sa_mask = handledSignals();
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        ::sigaction(kHandledSignals[i], nullptr, &m_previous->handled[i]);
        if (m_previous->handled[i].sa_handler != SIG_IGN)
            ::sigaction(kHandledSignals[i], &handler, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &m_previous->fileSize);
}

InterruptHandlers::~InterruptHandlers()
{
    ::sigaction(SIGXFSZ, &m_previous->fileSize, nullptr);
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &m_previous->handled[i], nullptr);
}

} // namespace docgen::atomic
