#pragma once

#include "brask/math/Matrix43.h"

#include <memory>
#include <vector>

namespace vx {

// A table of bone matrices indexed by bone id: the sampled local pose of an animation, or the
// skinning matrices a visual shares with its animation controller. A slot is empty or owns one
// matrix; ids outside the table have no slot.
class Boneyard {
public:
    static constexpr int slotCount = 1024;

    Boneyard() = default;
    Boneyard(const Boneyard&) = delete;
    Boneyard& operator=(const Boneyard&) = delete;

    static constexpr bool validId(int id) { return id >= 0 && id < slotCount; }

    // The matrix in slot id; null when the slot is empty or the id has no slot.
    const Matrix43* get(int id) const
    {
        return validId(id) && static_cast<size_t>(id) < slots_.size() ? slots_[static_cast<size_t>(id)].get() : nullptr;
    }
    bool has(int id) const { return get(id) != nullptr; }
    // Writes slot id, allocating its matrix on first use; false for an id without a slot.
    bool set(int id, const Matrix43& matrix);
    // Empties every slot.
    void clear();

private:
    // Up to the highest id written: every visual has a table, and most never hold a bone.
    std::vector<std::unique_ptr<Matrix43>> slots_;
};

} // namespace vx
