#pragma once

#include "brask/io/Persistable.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceEffect.h"

#include <memory>
#include <string>

namespace vx {

// One named value a Material sets on its effect: a float, a colour, a texture or a float that
// changes over time. Persistable (the kinds read and write their own keys) and also built in code.
// The handle is looked up on the first apply and kept, so a parameter belongs to one effect.
class EffectParam : public Persistable, public Volatile {
public:
    EffectParam() = default;
    explicit EffectParam(std::string name) : name(std::move(name)) {}
    // A copy looks its handle up again.
    EffectParam(const EffectParam& other) : Persistable(other), Volatile(other), name(other.name) {}
    EffectParam& operator=(const EffectParam&) = delete;

    // Sets the value on the effect; false when the effect has no parameter of this name.
    virtual bool apply(platform::DeviceEffect& effect) = 0;
    // The value must be applied again (a texture parameter whose texture was dropped).
    virtual bool needsReapply() const { return false; }
    // The texture file the parameter uses; false for kinds without one.
    virtual bool textureName(std::string& name) const;
    // Writes the parameter to the trace (kinds that have something to show).
    virtual void print() const {}

    // A copy of the same kind, as clone gives it.
    std::shared_ptr<EffectParam> cloneParam() const;
    // The next apply looks the handle up again (the parameter moves to a new effect).
    void forgetHandle() { handle = {}; }

    std::string name;

protected:
    // The common start of apply: the cached handle, looked up when null; false when the effect
    // has no such parameter.
    bool lookUp(platform::DeviceEffect& effect);

    platform::EffectHandle handle;
};

} // namespace vx
