#pragma once

#include <csignal>
#include <functional>

namespace tolm::vorlanix
{

// Turns SIGINT (Ctrl-C) and SIGTERM into one call on the message thread, so that both go
// through the application's quit request and the user's state is saved; JUCE's Linux loop
// would only stop on SIGINT and die on SIGTERM.
//
// Method: a self-pipe. The handler, which may run on any thread (the audio and JACK threads
// included), only writes one byte into a non-blocking pipe, which is async-signal-safe; the
// message loop watches the read end, drains it and calls the callback once per wake-up. A
// signal that arrives before the loop runs waits in the pipe.
//
// One instance at a time. Its destructor puts back the handlers it replaced.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

    // False when the pipe could not be made: then the handlers are left as they were.
    bool isWatching() const noexcept { return readEnd >= 0; }

private:
    void drain (int fd);

    std::function<void()> onQuitSignal;
    int readEnd = -1;
    int writeEnd = -1;
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};

} // namespace tolm::vorlanix
