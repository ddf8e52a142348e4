/*
 * A small state machine in which Read is final: start, fail and the timeout in update leave it
 * alone, so no later message takes the place of a record.
 */
#include "app/screens/AwaitedRecord.h"

namespace vx {

void AwaitedRecord::start()
{
    if (state_ != State::Read)
        state_ = State::Loading;
    waited_ = 0.0f;
}

void AwaitedRecord::read()
{
    state_ = State::Read;
}

void AwaitedRecord::fail()
{
    if (state_ != State::Read)
        state_ = State::Unreadable;
}

bool AwaitedRecord::update(float seconds)
{
    if (state_ != State::Loading)
        return false;
    waited_ += seconds;
    // A wait of exactly the patience still goes on. Leaving Loading below makes update return true
    // once per wait.
    if (waited_ <= patience_)
        return false;
    state_ = State::Unreadable;
    return true;
}

std::string AwaitedRecord::text() const
{
    switch (state_) {
    case State::Loading:
        return "Loading the " + what_ + "...";
    case State::Unreadable:
        return "The " + what_ + " could not be read";
    case State::Read:
        break;
    }
    return {};
}

} // namespace vx
