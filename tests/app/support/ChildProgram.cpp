/*
 * Spawns a program and follows it by process id until its exit status has been collected. The
 * constructor turns arguments and environment changes into the arrays posix_spawnp takes, and
 * keeps the pid only if the spawn succeeds. waitForExit reaps the child and fills in status;
 * isRunning, run and the destructor go through it, so a plain "is it running" question can also
 * collect the status.
 */
#include "app/support/ChildProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tolm::test
{

namespace
{

std::vector<std::string> environmentWith (const ChildProgram::Environment& changes)
{
    std::map<std::string, std::string> variables;

    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text (*entry);
        const auto equals = text.find ('=');

        // Splits at the first '=', so a value may contain more of them: "A=b=c" gives A the value
        // "b=c".
        if (equals != std::string::npos)
            variables[text.substr (0, equals)] = text.substr (equals + 1);
    }

    for (const auto& [name, value] : changes)
    {
        if (value.has_value())
            variables[name] = *value;
        else
            variables.erase (name);
    }

    std::vector<std::string> result;

    for (const auto& [name, value] : variables)
        result.push_back (name + "=" + value);

    return result;
}

// The pointers lead into the strings' own buffers, so texts must outlive the result and stay
// unchanged while it is in use.
std::vector<char*> pointersTo (std::vector<std::string>& texts)
{
    std::vector<char*> pointers;

    for (auto& text : texts)
        pointers.push_back (text.data());

    pointers.push_back (nullptr);
    return pointers;
}

} // namespace

ChildProgram::ChildProgram (const std::vector<std::string>& arguments, const Environment& changes, const juce::File& logFolder)
{
    logFolder.createDirectory();
    log = logFolder.getNonexistentChildFile (juce::File::createLegalFileName (juce::File (arguments.front()).getFileName()), ".log");

    auto argumentTexts = arguments;
    auto environmentTexts = environmentWith (changes);
    auto argv = pointersTo (argumentTexts);
    auto envp = pointersTo (environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, log.getFullPathName().toRawUTF8(),
                                      O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added: stdout must already point to the log when stderr is
    // made a copy of it.
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    // The child gets default signal handling whatever the test runner set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t all, none;
    sigfillset (&all);
    sigemptyset (&none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    posix_spawnattr_setsigmask (&attributes, &none);
    // Without these flags the two signal sets above would be ignored.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t child = -1;

    if (posix_spawnp (&child, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0)
        pid = child;

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
}

ChildProgram::~ChildProgram()
{
    // waitForExit (0) looks once without sleeping; after the kill, the second wait reaps the child
    // so that no zombie stays behind.
    if (started() && ! waitForExit (0))
    {
        ::kill (pid, SIGKILL);
        waitForExit (5000);
    }
}

void ChildProgram::sendSignal (int signalNumber)
{
    // Once reaped, the pid may belong to another process, so nothing is sent after that.
    if (started() && ! ended)
        ::kill (pid, signalNumber);
}

bool ChildProgram::waitForExit (int timeoutMs)
{
    if (! started())
        return true;

    return waitUntil (timeoutMs, [this]
    {
        if (! ended && ::waitpid (pid, &status, WNOHANG) == pid)
            ended = true;

        return ended;
    });
}

bool ChildProgram::isRunning()
{
    return started() && ! waitForExit (0);
}

bool ChildProgram::catchesSignal (int signalNumber) const
{
    const auto lines = juce::StringArray::fromLines (juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString());

    // SigCgt is a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15, is bit 14, or 0x4000.
    for (const auto& line : lines)
        if (line.startsWith ("SigCgt:"))
            return (line.fromFirstOccurrenceOf (":", false, false).trim().getHexValue64() >> (signalNumber - 1)) & 1;

    return false;
}

int ChildProgram::run (const std::vector<std::string>& arguments, const Environment& changes,
                       const juce::File& logFolder, int timeoutMs, juce::String* output)
{
    ChildProgram program (arguments, changes, logFolder);
    const bool finished = program.waitForExit (timeoutMs);

    if (output != nullptr)
        *output = program.output();

    // A timeout, a failed spawn and death by a signal all give -1; a program still running is
    // killed as the local object goes.
    return finished && program.exitedNormally() ? program.exitCode() : -1;
}

} // namespace tolm::test
