/*
 * Does the work around the passes that EffectDrawer::draw runs: prepare makes sure there is an
 * effect with its parameters set, begin and end bracket the passes. begin and end use the effect
 * without a check, so they may run only after prepare has answered true.
 */
#include "graphics/materials/EffectDrawer.h"

#include "brask/Trace.h"

namespace vx {

bool EffectDrawer::prepare(Effect& effect)
{
    if (!effect.isLoaded() && !effect.load()) {
        // The drawer meets the material every frame: one line says it all.
        if (!effect.loadFailureTraced)
            Trace::print("unable to load effect %s - not drawing with it", effect.effectName().c_str());
        effect.loadFailureTraced = true;
        return false;
    }
    if (effect.paramsDirty) {
        effect.setParameters();
        effect.paramsDirty = false;
    }
    return true;
}

bool EffectDrawer::begin(Effect& effect, uint32_t& passCount)
{
    passCount = 0;
    return effect.d3dEffect()->begin(passCount) == platform::GraphicsResult::Ok;
}

void EffectDrawer::end(Effect& effect)
{
    effect.d3dEffect()->end();
}

} // namespace vx
