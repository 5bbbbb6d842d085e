/*
 * Runs jackd under a name made from the process id and a random number, and reports it ready only
 * after jack_wait has succeeded.
 */
#include "app/support/JackServer.h"

#include <unistd.h>

namespace tolm::test
{

JackServer::JackServer (const juce::File& logFolder)
    : serverName ("tolm" + std::to_string (::getpid()) + "x" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()).toStdString())
{
    server = std::make_unique<ChildProgram> (
        std::vector<std::string> { "jackd", "--no-realtime", "-n", serverName, "-d", "dummy", "-r", "48000", "-p", "256", "-C", "2", "-P", "2" },
        ChildProgram::Environment { { "JACK_NO_AUDIO_RESERVATION", "1" } }, logFolder);

    // jack_wait's own 20 s limit is shorter than the 30 s given to run; the last check rules out a
    // server that has ended meanwhile.
    ready = server->started()
         && ChildProgram::run ({ "jack_wait", "-s", serverName, "-w", "-t", "20" }, {}, logFolder, 30000) == 0
         && server->isRunning();
}

JackServer::~JackServer()
{
    if (server != nullptr && server->isRunning())
    {
        server->sendSignal (SIGTERM);

        if (! server->waitForExit (10000))
            server->sendSignal (SIGKILL);
    }
}

} // namespace tolm::test
