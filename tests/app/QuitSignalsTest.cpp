#include "app/QuitSignals.h"

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace
{

// Runs the message loop until the count moves, for at most two seconds.
bool runLoopUntilCalled (const int& calls)
{
    for (int i = 0; i < 200 && calls == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return calls > 0;
}

class QuitSignals : public ::testing::TestWithParam<int> {};

TEST_P (QuitSignals, ReachTheMessageLoopInsteadOfEndingTheProcess)
{
    int calls = 0;
    tolm::vorlanix::QuitSignals signals ([&] { ++calls; });
    ASSERT_TRUE (signals.isWatching());

    ::raise (GetParam());
    EXPECT_EQ (calls, 0) << "the callback belongs on the message loop, not in the handler";

    ASSERT_TRUE (runLoopUntilCalled (calls));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (calls, 1);
}

// ThreadSanitizer's runtime (GCC 12's) now and then loses a signal sent to the process from
// another thread: in about half the runs of the test below the first one never reached its
// handler, while one sent 100 ms later did. Under it the sender repeats the signal until the
// request has arrived; elsewhere one signal must do.
#if defined(__SANITIZE_THREAD__)
constexpr bool repeatTheSignal = true;
#else
constexpr bool repeatTheSignal = false;
#endif

TEST_P (QuitSignals, ArriveFromAnyThread)
{
    int calls = 0;
    tolm::vorlanix::QuitSignals signals ([&] { ++calls; });

    // The sender stays alive until the request has arrived: the kernel may hand the signal
    // to the sending thread itself, and a thread that ends at once can take a signal whose
    // handler has been put off (as ThreadSanitizer does) with it.
    std::atomic<bool> arrived { false };
    std::thread sender ([signal = GetParam(), &arrived] {
        for (int i = 0; i < 200 && ! arrived; ++i)
        {
            if (i == 0 || (repeatTheSignal && i % 10 == 0))
                ::kill (::getpid(), signal);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    });

    EXPECT_TRUE (runLoopUntilCalled (calls));
    arrived = true;
    sender.join();
}

INSTANTIATE_TEST_SUITE_P (Signals, QuitSignals, ::testing::Values (SIGINT, SIGTERM),
                          [] (const auto& test) { return std::string (test.param == SIGINT ? "Interrupt" : "Terminate"); });

TEST (QuitSignalsBurst, SignalsBeforeTheLoopRunsMakeOneRequest)
{
    int calls = 0;
    tolm::vorlanix::QuitSignals signals ([&] { ++calls; });

    ::raise (SIGTERM);
    ::raise (SIGINT);
    ::raise (SIGTERM);

    ASSERT_TRUE (runLoopUntilCalled (calls));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (calls, 1);
}

std::atomic<int> previousHandlerCalls { 0 };

void previousHandler (int) { ++previousHandlerCalls; }

TEST (QuitSignalsLifetime, PutsBackTheHandlersItReplaced)
{
    struct sigaction mine {}, before {};
    mine.sa_handler = previousHandler;
    sigemptyset (&mine.sa_mask);
    ASSERT_EQ (::sigaction (SIGTERM, &mine, &before), 0);
    previousHandlerCalls = 0;

    {
        int calls = 0;
        tolm::vorlanix::QuitSignals signals ([&] { ++calls; });
        ::raise (SIGTERM);
        EXPECT_TRUE (runLoopUntilCalled (calls));
        EXPECT_EQ (previousHandlerCalls.load(), 0);
    }

    ::raise (SIGTERM);
    EXPECT_EQ (previousHandlerCalls.load(), 1);

    ::sigaction (SIGTERM, &before, nullptr);
}

} // namespace
