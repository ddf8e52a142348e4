/*
 * Stores bone matrices by id in a table that grows on demand: setting id 5 in an empty table makes
 * six slots, five still empty.
 */
#include "graphics/Boneyard.h"

namespace vx {

bool Boneyard::set(int id, const Matrix43& matrix)
{
    if (!validId(id))
        return false;
    if (static_cast<size_t>(id) >= slots_.size())
        slots_.resize(static_cast<size_t>(id) + 1);
    auto& slot = slots_[static_cast<size_t>(id)];
    // Overwriting in place keeps pointers obtained from get valid.
    if (slot)
        *slot = matrix;
    else
        slot = std::make_unique<Matrix43>(matrix);
    return true;
}

void Boneyard::clear()
{
    slots_.clear();
}

} // namespace vx
