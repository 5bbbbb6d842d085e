#pragma once

#include "app/support/ChildProgram.h"

#include <memory>

namespace tolm::test
{

// A JACK server of the test's own: jackd2 with the dummy driver (48 kHz, 256-frame periods,
// two capture and two playback ports) under a name no other test uses, so clients that get
// JACK_DEFAULT_SERVER = name() find it and no other. Stopped by its process id.
class JackServer
{
public:
    explicit JackServer (const juce::File& logFolder);
    ~JackServer();

    // True once the server answers clients.
    bool isReady() const noexcept { return ready; }
    const std::string& name() const noexcept { return serverName; }
    juce::String log() const { return server != nullptr ? server->output() : juce::String(); }

private:
    std::string serverName;
    std::unique_ptr<ChildProgram> server;
    bool ready = false;
};

} // namespace tolm::test
