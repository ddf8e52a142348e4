/*
 * Holds what the parameter kinds share: the handle lookup that apply starts with, and cloning into
 * a shared pointer.
 */
#include "graphics/materials/EffectParam.h"

namespace vx {

bool EffectParam::textureName(std::string&) const { return false; }

std::shared_ptr<EffectParam> EffectParam::cloneParam() const
{
    // The cast relies on clone giving the same kind; release passes the ownership on to the shared
    // pointer.
    return std::shared_ptr<EffectParam>(static_cast<EffectParam*>(clone().release()));
}

bool EffectParam::lookUp(platform::DeviceEffect& effect)
{
    // A name that is not found leaves the handle null, so the next apply looks it up again.
    if (!handle)
        handle = effect.parameterByName(name);
    return static_cast<bool>(handle);
}

} // namespace vx
