#pragma once

#include "brask/Singleton.h"

#include <vector>

namespace vx {

class Volatile;

// Every live Volatile, told in one broadcast each that the device is about to be reset and that
// it has been, or that it is released. A loss or reset callback must not create or destroy a
// Volatile; a release callback may destroy them (the resources it drops can hold some).
class VolatileManager : public Singleton<VolatileManager> {
public:
    void add(Volatile* object);
    // The last entry takes the place of the removed one (outside a broadcast).
    void remove(Volatile* object);
    // Once per loss: a second call before deviceReset does nothing.
    void deviceLost();
    // Only after deviceLost.
    void deviceReset();
    // The device goes away: every Volatile registered now hears it once; those made during the
    // broadcast do not. Ends a loss.
    void deviceReleased();

    bool lost() const { return lost_; }
    // Null entries only during a release broadcast.
    const std::vector<Volatile*>& volatiles() const { return volatiles_; }

private:
    friend class Singleton<VolatileManager>;
    VolatileManager() = default;

    std::vector<Volatile*> volatiles_;
    bool lost_ = false;
    // During a release broadcast removed entries are left null, compacted afterwards.
    bool releasing_ = false;
};

} // namespace vx
