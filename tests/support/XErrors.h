#pragma once

namespace tolm::test
{

// Lets windows open in the test process on a bare X server. The suite runs under an X
// server without a window manager, where the hints JUCE sets on a new window name atoms
// nobody has made yet; outside a standalone application JUCE leaves X's error handling
// to its host, and Xlib's own handler ends the process on the first such error. This
// installs a handler that ignores them, as JUCE does for its own applications.
void tolerateXErrors();

} // namespace tolm::test
