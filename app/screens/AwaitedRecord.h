#pragma once

#include <string>
#include <utility>

namespace vx {

// A record a page shows once the server has sent it. Until then the page says it is loading; when
// the call that asks for it fails, its time runs out, or what came cannot be read, the page says
// the record could not be read. A page never draws the empty record as if it were data, and keeps
// its buttons off until read() was called.
class AwaitedRecord {
public:
    enum class State { Loading, Unreadable, Read };

    // "tournament" gives "Loading the tournament..." and "The tournament could not be read".
    explicit AwaitedRecord(std::string what, float patienceSeconds = 10.0f)
        : what_(std::move(what)), patience_(patienceSeconds) {}

    // Asked for (again): loading, with the full time to wait.
    void start();
    // A readable record arrived: it is shown from now on, whatever comes later.
    void read();
    // The ask failed or what came could not be read; a record already shown stays shown.
    void fail();
    // Counts the wait while loading; true on the frame the time runs out.
    bool update(float seconds);

    State state() const { return state_; }
    bool isRead() const { return state_ == State::Read; }
    // What the page says in place of the record; "" once read.
    std::string text() const;

private:
    std::string what_;
    float patience_;
    float waited_ = 0.0f;
    State state_ = State::Loading;
};

} // namespace vx
