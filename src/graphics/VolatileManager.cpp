/*
 * Keeps raw pointers to the registered objects and passes device events on to them. Each object
 * stores its own index, so removal needs no search, but it changes the order of the list. The
 * lost_ flag pairs each reset with a loss.
 */
#include "graphics/VolatileManager.h"

#include "graphics/Volatile.h"

#include <cstddef>

namespace vx {

void VolatileManager::add(Volatile* object)
{
    object->volatileIndex_ = volatiles_.size();
    volatiles_.push_back(object);
}

void VolatileManager::remove(Volatile* object)
{
    const std::size_t index = object->volatileIndex_;
    // Ignores an object that is not at its noted place, such as one already removed.
    if (index >= volatiles_.size() || volatiles_[index] != object)
        return;
    if (releasing_) {
        volatiles_[index] = nullptr;
        return;
    }
    // Removing A from A, B, C puts C at index 0 and renumbers it. Removing the last entry assigns
    // it to itself before the pop.
    volatiles_[index] = volatiles_.back();
    volatiles_[index]->volatileIndex_ = index;
    volatiles_.pop_back();
}

void VolatileManager::deviceLost()
{
    if (lost_)
        return;
    for (std::size_t i = 0; i < volatiles_.size(); ++i)
        volatiles_[i]->onDeviceLost();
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

void VolatileManager::deviceReleased()
{
    if (releasing_)
        return;
    releasing_ = true;
    const std::size_t count = volatiles_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Volatile* object = volatiles_[i])
            object->onDeviceReleased();
    releasing_ = false;
    std::size_t kept = 0;
    for (Volatile* object : volatiles_) {
        if (!object)
            continue;
        // Compaction shifts entries, so the stored indices must follow or a later remove would
        // miss them.
        object->volatileIndex_ = kept;
        volatiles_[kept++] = object;
    }
    volatiles_.resize(kept);
    lost_ = false;
}

} // namespace vx
