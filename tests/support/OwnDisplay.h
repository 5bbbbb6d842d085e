#pragma once

namespace tolm::test
{

// For tests that move the X pointer: tests run in parallel on one shared display, where
// another test's pointer moves and windows would get in the way. Called first in such a
// test: in the test process it runs this one test again in a process of its own on a
// private Xvfb, reports that process's failures as its own and returns false; in that
// process it returns true, and the test goes on. The private display's screen has the
// given size.
bool onOwnDisplay (int width = 1600, int height = 1200);

} // namespace tolm::test
