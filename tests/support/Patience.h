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

} // namespace tolm::test
