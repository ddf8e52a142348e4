# Glowing particles: as particle, but added onto what lies behind (weighted by alpha).

include "sprite.fxh"

technique Main
{
    pass P0
    {
        vertex = spriteVertex;
        fragment = spriteFragment;
        blend = additive;
        depthWrite = false;
        cull = none;
    }
}
