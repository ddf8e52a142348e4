/*
 * Keeps the addresses of objects whose hook waits, and two flags that pass a request on. A
 * Deferral adds its object for its own lifetime; taking a flag also clears it, so one request is
 * answered at most once.
 */
#include "brask/io/DeferredRestoreHooks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vx {

DeferredRestoreHooks::Deferral::Deferral(const Persistable& object)
    : object_(object)
{
    instance()->deferred_.push_back(&object_);
}

DeferredRestoreHooks::Deferral::~Deferral()
{
    auto& deferred = instance()->deferred_;
    // Deferrals nest (a definition of a definition): the newest entry for the object goes.
    const auto found = std::find(deferred.rbegin(), deferred.rend(), &object_);
    // A reverse iterator's base() lies one element further on, so stepping once first makes it
    // point at the found entry itself.
    if (found != deferred.rend())
        deferred.erase(std::next(found).base());
}

DeferredRestoreHooks::ForOverrides::ForOverrides()
{
    instance()->overridesRequested_ = true;
}

DeferredRestoreHooks::ForOverrides::~ForOverrides()
{
    instance()->overridesRequested_ = false;
}

bool DeferredRestoreHooks::holds(const Persistable& object) const
{
    return std::find(deferred_.begin(), deferred_.end(), &object) != deferred_.end();
}

bool DeferredRestoreHooks::takeOverridesRequest()
{
    return std::exchange(overridesRequested_, false);
}

bool DeferredRestoreHooks::takeNextReadForOverrides()
{
    return std::exchange(nextReadForOverrides_, false);
}

} // namespace vx
