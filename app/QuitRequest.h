#pragma once

#include <functional>

namespace tolm::vorlanix
{

// What the standalone application's quit request does, in order.
struct QuitActions
{
    std::function<void()> saveState;
    std::function<void()> quit;
    std::function<void()> askAgain;
};

// Milliseconds between a quit request that found modal components and the next one.
constexpr int kQuitRetryMs = 100;

// A quit request: saves the state, then dismisses every modal component with result 0 (the
// lowest first, the topmost last). A dismissed dialog may open another one as it closes, so
// when anything was modal the request does not quit: it calls askAgain after retryMs, and
// only a request that finds nothing modal quits. A quit therefore never blocks on a dialog.
// Message thread only.
void requestQuit (const QuitActions& actions, int retryMs = kQuitRetryMs);

} // namespace tolm::vorlanix
