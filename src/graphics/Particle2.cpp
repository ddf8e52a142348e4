/*
 * Queues a particle under its system's material and, when rendered, passes its colour, placement
 * and texture rectangle to the shared sprite batch.
 */
#include "graphics/Particle2.h"

#include "graphics/ParticleSystemDef.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteBatch.h"

namespace vx {

bool Particle2::render(int)
{
    SpriteBatch::instance()->add(color, position, drawSize, uvRect[0], uvRect[1], uvRect[2], uvRect[3], spriteScale[0],
                                 spriteScale[1], spritePivot[0], spritePivot[1]);
    return true;
}

void Particle2::submit(Renderer& renderer, float depth)
{
    renderer.setSubmitter(*this, renderer.currentLayer);
    // Without a system or a material nothing is queued.
    if (system && system->material)
        renderer.enqueue(0, system->material, depth);
}

} // namespace vx
