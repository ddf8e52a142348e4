#pragma once

#include "brask/Singleton.h"

#include <vector>

namespace vx {

class Persistable;

// Keeps the onRestored hook of an object that is filled from its definition for a labelled use
// ("defined ui/x { keys }") until the keys after the name are read too, so that the hook runs
// once, after every key. The factory and the binders mark the steps; Persistable asks.
class DeferredRestoreHooks : public Singleton<DeferredRestoreHooks> {
public:
    // While alive: the object's hook waits.
    class Deferral {
    public:
        explicit Deferral(const Persistable& object);
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;

    private:
        const Persistable& object_;
    };

    // Around a definition restore that the caller fills further: the object the definition
    // makes leaves its hook to the caller. A restore that takes no notice (a definition factory,
    // a failure) leaves nothing behind.
    class ForOverrides {
    public:
        ForOverrides();
        ~ForOverrides();
        ForOverrides(const ForOverrides&) = delete;
        ForOverrides& operator=(const ForOverrides&) = delete;
    };

    // Asked by every object restored; almost always nothing waits.
    bool isDeferred(const Persistable& object) const { return !deferred_.empty() && holds(object); }

    // The definition restore's side: whether its caller fills the object further (once).
    bool takeOverridesRequest();
    // The definition file's side: whether the object read next from it is filled further (once).
    void setNextReadForOverrides(bool forOverrides) { nextReadForOverrides_ = forOverrides; }
    bool takeNextReadForOverrides();

private:
    bool holds(const Persistable& object) const;

    std::vector<const Persistable*> deferred_;
    bool overridesRequested_ = false;
    bool nextReadForOverrides_ = false;
};

} // namespace vx
