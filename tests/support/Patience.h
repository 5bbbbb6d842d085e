#pragma once

namespace tolm::test
{

// How many times longer a wait for a window, a menu or a child program may take: a build
// with a sanitizer runs the editor several times slower, and its message thread is busy
// painting most of the time.
constexpr int patience()
{
#if defined(TOLM_TEST_PATIENCE)
    return TOLM_TEST_PATIENCE;
#else
    return 1;
#endif
}

// Whether tests may drive the editor with the X pointer and keys: not in a sanitizer build,
// where the editor's message thread paints nearly all the time (70 to 90 % of a core) and
// the X input of a drag, a menu or a key waits behind it for longer than a test can.
constexpr bool editorFollowsTheXPointer()
{
    return patience() == 1;
}

} // namespace tolm::test
