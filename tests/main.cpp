#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

// Every test process gets a fresh, empty home folder, so nothing a test writes can
// reach the user's own Music or ~/.config folders, and no file left there by the user
// can change a result.
static void useTemporaryHome()
{
    std::string pattern = "/tmp/tolm-test-home-XXXXXX";
    if (char* made = ::mkdtemp (pattern.data()))
    {
        ::setenv ("HOME", made, 1);
        ::unsetenv ("XDG_MUSIC_DIR");
        ::unsetenv ("XDG_CONFIG_HOME");
    }
    else
    {
        std::abort();
    }
}

// JUCE installs its X error handlers only in a standalone application; a plug-in leaves
// them to its host, and the suite is the host here. Without them Xlib's default handler
// ends the process on the first error, and a display with no window manager gives some:
// JUCE asks for window properties under atoms such a server never made (WM_STATE).
static void ignoreXErrors()
{
    using Handler = int (*) (void* display, void* event);
    using SetHandler = Handler (*) (Handler);

    if (void* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

int main (int argc, char** argv)
{
    useTemporaryHome();
    ignoreXErrors();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    const int result = RUN_ALL_TESTS();
    juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).deleteRecursively();
    return result;
}
