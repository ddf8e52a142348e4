#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vx::launcher {

// An object that runs its own run() on one worker thread of its own and can be joined with a
// time limit. A subclass must wait for its thread in its own destructor (waitForEnd) before its
// members go, since run() uses them.
class Runable {
public:
    Runable() = default;
    // Asks the thread to stop, waits for it without limit and lets go of it.
    virtual ~Runable();
    Runable(const Runable&) = delete;
    Runable& operator=(const Runable&) = delete;

    // Starts the thread; while one is held, only traces "thread already running".
    virtual void start();
    virtual void requestStop() { stopRequested_ = true; }
    // Set by start(), cleared by close(), not by the end of run().
    virtual bool isRunning() const { return running_; }
    // True when the thread has ended or there is nothing to wait for; false (with a trace) when
    // called from the thread itself or when the time limit (below 1: none) runs out.
    virtual bool join(int timeoutMs);

    // Lets go of the thread (after its end, or waiting for it first) and clears running.
    void close();

protected:
    virtual void run() = 0;
    bool stopRequested() const { return stopRequested_; }
    // Waits without limit until run() has returned, if a thread was started; never from the
    // thread itself.
    void waitForEnd();

private:
    void threadProc();

    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    std::thread thread_;
    std::thread::id threadId_;
    std::mutex mutex_;
    std::condition_variable endedSignal_;
    bool ended_ = false;
};

} // namespace vx::launcher
