/*
 * Exercises start, join, close and restart of a Runable through a Worker whose run() keeps a real
 * thread busy until release() is called. Test and thread share three atomics: released tells run()
 * to end, while ran and ownJoinResult carry back what happened inside it. Those two are read after
 * a join or close has returned, when run() has already written them.
 */
#include "Runable.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vx;
using vx::launcher::Runable;

namespace {

// Runs until released; on its own thread it tries to join itself once.
class Worker : public Runable {
public:
    // Waits here, while the atomics and the run() override still exist; by the time a base
    // destructor runs, both are gone.
    ~Worker() override
    {
        release();
        waitForEnd();
    }
    void release() { released = true; }

    std::atomic<bool> released{false};
    std::atomic<bool> ownJoinResult{true};
    std::atomic<bool> ran{false};

protected:
    void run() override
    {
        // Without a limit, so a self-join that was not refused would hang here.
        ownJoinResult = join(0);
        ran = true;
        // At most 1000 sleeps of 5 ms, so an unreleased worker still ends after about five
        // seconds.
        for (int i = 0; i < 1000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

bool traced(test::PlatformGuard& guard, const std::string& text)
{
    return guard.debugOutput().text().find(text) != std::string::npos;
}

TEST(Runable, JoinWaitsWithinItsLimitAndNeverOnItself)
{
    test::PlatformGuard guard;
    Worker worker;
    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(worker.join(1)) << "no thread: nothing to wait for";

    worker.start();
    EXPECT_TRUE(worker.isRunning());
    worker.start();
    EXPECT_TRUE(traced(guard, "thread already running"));

    EXPECT_FALSE(worker.join(20));
    EXPECT_TRUE(traced(guard, "join timed out"));
    worker.release();
    EXPECT_TRUE(worker.join(0)) << "below 1: no limit";
    EXPECT_TRUE(worker.ran);
    EXPECT_FALSE(worker.ownJoinResult);
    EXPECT_TRUE(traced(guard, "thread waiting for itself to exit"));
    // The end of run() does not clear running; close() does.
    EXPECT_TRUE(worker.isRunning());
    worker.close();
    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(worker.join(5));
}

// A thread that asks at once is known as itself: its id is recorded before run() starts.
TEST(Runable, AThreadJoiningItselfAtOnceIsRefusedEveryTime)
{
    test::PlatformGuard guard;
    for (int i = 0; i < 50; ++i) {
        Worker worker;
        worker.release();
        worker.start();
        worker.close();
        ASSERT_TRUE(worker.ran);
        ASSERT_FALSE(worker.ownJoinResult) << "start " << i;
    }
}

TEST(Runable, CloseAndDestructionWaitForARunningThread)
{
    test::PlatformGuard guard;
    auto worker = std::make_unique<Worker>();
    worker->start();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        worker->release();
    });
    worker->close();
    EXPECT_TRUE(worker->ran);
    EXPECT_TRUE(worker->join(5)) << "after close";
    // The releaser holds worker by reference, so it must end before the reset below.
    releaser.join();
    worker->start();
    worker->release();
    worker.reset(); // waits for the second run
}

} // namespace
