/*
 * Keeps the list of registered objects and passes device loss and reset on to each, with lost_
 * pairing the two broadcasts.
 */
#include "brask/graphics/VolatileManager.h"

#include "brask/graphics/Volatile.h"

#include <cstddef>

namespace vx {

void VolatileManager::add(Volatile* object) { volatiles_.push_back(object); }

// Removal changes the order of the list, so callbacks must not rely on registration order. An
// unknown pointer is ignored.
void VolatileManager::remove(Volatile* object)
{
    for (std::size_t i = 0; i < volatiles_.size(); ++i) {
        if (volatiles_[i] == object) {
            volatiles_[i] = volatiles_.back();
            volatiles_.pop_back();
            return;
        }
    }
}

void VolatileManager::deviceLost()
{
    if (lost_)
        return;
    for (std::size_t i = 0; i < volatiles_.size(); ++i)
        volatiles_[i]->onDeviceLost();
    // Set after the loop, so lost() still answers false inside the onDeviceLost callbacks.
    lost_ = true;
}

void VolatileManager::deviceReset()
{
    if (!lost_)
        return;
    for (std::size_t i = 0; i < volatiles_.size(); ++i)
        volatiles_[i]->onDeviceReset();
    lost_ = false;
}

} // namespace vx
