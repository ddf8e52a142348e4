#pragma once

#include "brask/Singleton.h"

#include <vector>

namespace vx {

class Volatile;

// Every live Volatile, told in one broadcast each that the device is about to be reset and that
// it has been. A callback must not create or destroy a Volatile.
class VolatileManager : public Singleton<VolatileManager> {
public:
    void add(Volatile* object);
    // The last entry takes the place of the removed one.
    void remove(Volatile* object);
    // Once per loss: a second call before deviceReset does nothing.
    void deviceLost();
    // Only after deviceLost.
    void deviceReset();

    bool lost() const { return lost_; }
    const std::vector<Volatile*>& volatiles() const { return volatiles_; }

private:
    friend class Singleton<VolatileManager>;
    VolatileManager() = default;

    std::vector<Volatile*> volatiles_;
    bool lost_ = false;
};

} // namespace vx
