#pragma once

namespace tolm::vorlanix::ui
{

// Serves X events that Xlib has already read off the connection but nobody has taken.
//
// JUCE's X loop takes events only when the connection turns readable. Every call that
// reads the connection on the way (the repaint timer's look for finished shared-memory
// paints, a reply to a question asked of the server) moves whatever came with it into
// Xlib's queue, where a window's move or a key can then wait until some later event
// arrives; a busy window that repaints all the time may never see it. Called on every
// editor tick: when the queue holds events, the X loop is asked, once and from the message
// loop itself, to take them. Does nothing where there is no X display.
void serveStrandedXEvents();

} // namespace tolm::vorlanix::ui
