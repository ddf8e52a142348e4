# Particles: camera-facing sprites, the texture times the vertex colour, blended by alpha,
# writing no depth, both sides drawn.

include "sprite.fxh"

technique Main
{
    pass P0
    {
        vertex = spriteVertex;
        fragment = spriteFragment;
        blend = alpha;
        depthWrite = false;
        cull = none;
    }
}
