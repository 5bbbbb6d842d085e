#pragma once

// Windows in the test process. JUCE installs its forgiving X error handler only in a
// standalone application; elsewhere Xlib's own handler ends the process on the first
// error, and a bare Xvfb without a window manager lacks atoms (the window type, among
// others) that JUCE sets on every new window. A test that puts a window on the desktop
// (a pop-up menu, an editor) installs a handler that ignores the error, as JUCE's does.

#include <dlfcn.h>

namespace tolm::test
{

inline void tolerateXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    static const bool installed = []
    {
        if (void* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto set = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
            {
                set ([] (void*, void*) { return 0; });
                return true;
            }
        return false;
    }();
    (void) installed;
}

} // namespace tolm::test
