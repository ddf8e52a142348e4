#pragma once

namespace vx {

// A light the device applies.
class Light {
public:
    virtual ~Light() = default;
    // The argument is not used by the lights there are.
    virtual void apply(int unused) = 0;
    // One word kept with the light for its owner.
    virtual void setUserWord(int word) { userWord_ = word; }
    int userWord() const { return userWord_; }

private:
    int userWord_ = 0;
};

} // namespace vx
