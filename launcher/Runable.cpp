/*
 * Runs a subclass's run() on one thread and records its end in ended_, under a mutex and with a
 * condition variable, because std::thread::join has no time limit. threadId_ is kept after the
 * thread is let go, so the waiting methods can tell "never started" from "already released".
 */
#include "Runable.h"

#include "brask/Trace.h"

#include <chrono>

namespace vx::launcher {

Runable::~Runable()
{
    // Inside a destructor this calls Runable's own requestStop(), even where a subclass overrides
    // it.
    if (thread_.joinable())
        requestStop();
    waitForEnd();
    close();
}

void Runable::start()
{
    stopRequested_ = false;
    running_ = true;
    if (thread_.joinable()) {
        Trace::print("thread already running");
        return;
    }
    // The new thread waits for the lock, so its id is recorded before run() may ask for it.
    std::lock_guard lock(mutex_);
    ended_ = false;
    thread_ = std::thread([this] { threadProc(); });
    threadId_ = thread_.get_id();
}

void Runable::threadProc()
{
    {
        std::lock_guard lock(mutex_);
    }
    run();
    // Setting the flag under the mutex keeps the signal from falling between a waiter's test and
    // its sleep.
    std::lock_guard lock(mutex_);
    ended_ = true;
    endedSignal_.notify_all();
}

bool Runable::join(int timeoutMs)
{
    if (threadId_ == std::thread::id())
        return true;
    if (std::this_thread::get_id() == threadId_) {
        Trace::print("thread waiting for itself to exit");
        return false;
    }
    // After close() there is no thread left to wait for.
    if (!thread_.joinable())
        return true;
    std::unique_lock lock(mutex_);
    if (timeoutMs < 1) {
        endedSignal_.wait(lock, [this] { return ended_; });
    } else if (!endedSignal_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return ended_; })) {
        Trace::print("join timed out");
        return false;
    }
    lock.unlock();
    // run() has returned by now, so this waits only for the last steps of threadProc().
    thread_.join();
    return true;
}

void Runable::waitForEnd()
{
    if (threadId_ == std::thread::id() || std::this_thread::get_id() == threadId_)
        return;
    std::unique_lock lock(mutex_);
    endedSignal_.wait(lock, [this] { return ended_; });
}

void Runable::close()
{
    if (thread_.joinable()) {
        if (std::this_thread::get_id() == threadId_) {
            // A thread cannot join itself, and destroying a std::thread that is still joinable
            // ends the program.
            thread_.detach();
        } else {
            waitForEnd();
            thread_.join();
        }
    }
    running_ = false;
}

} // namespace vx::launcher
