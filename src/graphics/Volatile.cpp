/*
 * Ties registration to object lifetime; copying delegates to the default constructor, so
 * volatileIndex_ is not copied.
 */
#include "graphics/Volatile.h"

#include "graphics/VolatileManager.h"

namespace vx {

Volatile::Volatile() { VolatileManager::instance()->add(this); }

Volatile::Volatile(const Volatile&) : Volatile() {}

Volatile::~Volatile() { VolatileManager::instance()->remove(this); }

} // namespace vx
