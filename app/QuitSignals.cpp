/*
 * Carries a signal from its handler to the message thread through a pipe whose write end sits in a
 * file-wide atomic. The constructor installs the handlers last, once that path exists. The
 * destructor puts the old ones back first.
 */
#include "app/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tolm::vorlanix
{

namespace
{

// The write end the handler uses; -1 while no instance watches. A lock-free atomic int is
// safe to read inside a signal handler.
std::atomic<int> signalPipe { -1 };
static_assert (std::atomic<int>::is_always_lock_free);

void onQuitSignalRaised (int)
{
    // write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;

    if (const int fd = signalPipe.load(); fd >= 0)
    {
        const char byte = 1;
        // A full pipe refuses the byte, but those already waiting still wake the loop.
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }

    errno = savedErrno;
}

void catchSignal (int signalNumber, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = onQuitSignalRaised;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (signalNumber, &action, &previous);
}

} // namespace

QuitSignals::QuitSignals (std::function<void()> callback)
    : onQuitSignal (std::move (callback))
{
    int ends[2];

    if (::pipe2 (ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    signalPipe.store (writeEnd);

    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int fd) { drain (fd); });

    catchSignal (SIGINT, previousInterrupt);
    catchSignal (SIGTERM, previousTerminate);
}

QuitSignals::~QuitSignals()
{
    if (! isWatching())
        return;

    ::sigaction (SIGTERM, &previousTerminate, nullptr);
    ::sigaction (SIGINT, &previousInterrupt, nullptr);
    signalPipe.store (-1);

    // Unregistered before closing, so the loop never polls a closed descriptor.
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    ::close (readEnd);
    ::close (writeEnd);
}

void QuitSignals::drain (int fd)
{
    char bytes[64];
    bool raised = false;

    // Three quick signals may leave three bytes, yet reading until empty makes one call of them.
    while (::read (fd, bytes, sizeof (bytes)) > 0)
        raised = true;

    if (raised && onQuitSignal)
        onQuitSignal();
}

} // namespace tolm::vorlanix
