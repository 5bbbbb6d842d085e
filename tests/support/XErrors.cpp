#include "support/XErrors.h"

#include <dlfcn.h>

namespace tolm::test
{
namespace
{
    // Xlib's handler types, without Xlib's headers: the arguments are never read.
    using ErrorHandler = int (*) (void* display, void* event);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    int ignore (void*, void*) { return 0; }
} // namespace

void tolerateXErrors()
{
    // The same library JUCE loads, so the handler is the one its windows report to.
    if (void* xlib = ::dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetErrorHandler> (::dlsym (xlib, "XSetErrorHandler")))
            set (ignore);
}

} // namespace tolm::test
