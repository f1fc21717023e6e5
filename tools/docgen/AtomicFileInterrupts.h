#pragma once

#include <memory>

// The interrupts of docgen's writer (AtomicFile.h): the handlers that put the files back as they
// were (Plan::undoUnderWay) and end the process, and the steps they never divide. They differ
// by system, one file each (AtomicFileInterruptsPosix.cpp, AtomicFileInterruptsWindows.cpp,
// chosen in CMakeLists.txt).
namespace docgen::atomic {

// While one lives, no handled signal interrupts this thread, so that a step and its record are
// taken together: the handler sees a step either not taken or taken and recorded. (On Windows
// the Ctrl+C handler runs in a thread of its own: it waits for the step under way to be done.)
class StepsUninterrupted {
public:
    StepsUninterrupted();
    ~StepsUninterrupted();
    StepsUninterrupted(const StepsUninterrupted&) = delete;
    StepsUninterrupted& operator=(const StepsUninterrupted&) = delete;

private:
    // POSIX: a bit for each handled signal this thread held off already, which stays held off
    // after (a step taken within another's). Nothing on Windows.
    unsigned m_heldBefore = 0;
};

// The signal handlers of a run: SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, SIGBREAK and
// SIGTERM) put the files back as they were and end the process; one that was ignored when the
// run began stays ignored. SIGXFSZ is ignored, so that a file size limit fails a write (EFBIG)
// instead of ending the process. All are as they were after the run.
class InterruptHandlers {
public:
    InterruptHandlers();
    ~InterruptHandlers();
    InterruptHandlers(const InterruptHandlers&) = delete;
    InterruptHandlers& operator=(const InterruptHandlers&) = delete;

private:
    struct Previous; // the handlers as they were, as the system keeps them
    std::unique_ptr<Previous> m_previous;
};

} // namespace docgen::atomic
