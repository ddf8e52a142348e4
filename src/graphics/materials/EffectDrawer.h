#pragma once

#include "graphics/materials/Effect.h"

#include <cstdint>

namespace vx {

// Which passes of the technique a drawer runs: the renderer every one, window visuals the first.
enum class EffectPasses { All, FirstOnly };

// The order in which every drawer uses an effect (the renderer for each run of items that share
// one, window visuals for their quad):
//   1. load the effect when it is not loaded; when it cannot be, skip the run (traced once per
//      material);
//   2. when paramsDirty, setParameters and clear the mark (whatever setParameters answers);
//   3. begin; per pass: beginPass, every item (setObjectParams, then its draw call), endPass; end.
//
//   EffectDrawer::draw(*material, EffectPasses::All, [&] {
//       for (const Item& item : run) {
//           material->setObjectParams(item.texture, frame, item.world, 1.0f);
//           item.draw();
//       }
//   });
class EffectDrawer {
public:
    // drawPass draws every item of the run once; it is called once per pass. False when the run
    // was skipped.
    template <class DrawPass>
    static bool draw(Effect& effect, EffectPasses passes, DrawPass&& drawPass)
    {
        uint32_t count = 0;
        if (!prepare(effect) || !begin(effect, count))
            return false;
        if (passes == EffectPasses::FirstOnly && count > 1)
            count = 1;
        for (uint32_t pass = 0; pass < count; ++pass) {
            // A pass the effect refuses draws nothing: its items would be drawn without a program.
            if (effect.beginPass(static_cast<int>(pass)))
                drawPass();
            effect.endPass();
        }
        end(effect);
        return true;
    }

    // Steps 1 and 2: false when the effect cannot be loaded.
    static bool prepare(Effect& effect);

private:
    static bool begin(Effect& effect, uint32_t& passCount);
    static void end(Effect& effect);
};

} // namespace vx
