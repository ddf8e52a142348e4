/*
 * Reads ParticleSystem objects from their text form, writes them back, and checks what reading
 * restores and how submit and render behave. A read gives the object with its particle list,
 * vertex buffer and material already built from the keys, or null when a value is refused. The
 * fixture supplies the device, its draw record and the trace that explains a failed read.
 */
#include "EffectFixture.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Renderer.h"
#include "graphics/materials/TextureParam.h"
#include "support/Documents.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vx {
namespace {

using ::testing::HasSubstr;

class ParticleSystemTest : public test::EffectFixture {};

// Holds the 17 keys of the particle system plus name and renderType. The numbers all differ, so
// two keys mixed up in reading or writing would show.
const char* const fullDefinition =
    "object ParticleSystem { lifeSpanLow = 1.5; lifeSpanHigh = 2.5; initialSpeedLow = 3; initialSpeedHigh = 4; "
    "massLow = 0.25; massHigh = 0.75; dragLow = 0.1; dragHigh = 0.2; startSizeLow = 5; startSizeHigh = 6; "
    "endSizeLow = 7; endSizeHigh = 8; spawnRadius = 9; maxParticles = 12; spawnInterval = 0.125; "
    "texture = \"spark.tga\"; emitAngleDelta = 0.5; name = \"sparks\"; renderType = \"water\"; }";

TEST_F(ParticleSystemTest, ItsSeventeenKeysRoundTripWithoutTheDrawableKeys)
{
    auto system = test::objectFromText<ParticleSystem>(fullDefinition);
    ASSERT_TRUE(system) << trace();
    EXPECT_EQ(system->name(), "sparks");
    EXPECT_EQ(system->renderType(), RenderWater);
    const std::string written = test::documentOf(*system);
    // Reading accepts name and renderType, but writing leaves them out, so the copy read back has
    // their defaults.
    EXPECT_EQ(written.find("name"), std::string::npos);
    EXPECT_EQ(written.find("renderType"), std::string::npos);
    auto back = test::roundTrip(*system);
    ASSERT_TRUE(back) << written;
    // Writing the copy must give the same text again.
    EXPECT_EQ(test::documentOf(*back), written);
    EXPECT_EQ(back->name(), "");
    EXPECT_EQ(back->renderType(), RenderNormal);
    const float values[] = {back->lifeSpanLow, back->lifeSpanHigh, back->initialSpeedLow, back->initialSpeedHigh,
                            back->massLow, back->massHigh, back->dragLow, back->dragHigh, back->startSizeLow,
                            back->startSizeHigh, back->endSizeLow, back->endSizeHigh, back->spawnRadius,
                            back->spawnInterval, back->emitAngleDelta};
    const float expected[] = {1.5f, 2.5f, 3, 4, 0.25f, 0.75f, 0.1f, 0.2f, 5, 6, 7, 8, 9, 0.125f, 0.5f};
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(back->maxParticles, 12);
    EXPECT_EQ(back->texture, "spark.tga");
    // Restored: the particles, six vertices each, and the particle material with its texture.
    EXPECT_EQ(back->particles.size(), 12u);
    ASSERT_TRUE(back->vertexBuffer);
    // 12 particles x 6 vertices = 72.
    EXPECT_EQ(back->vertexBuffer->elementCount(), 72);
    EXPECT_EQ(back->material.effectName, "particle");
    ASSERT_EQ(back->material.effectParams.size(), 1u);
    auto* tex0 = dynamic_cast<TextureParam*>(back->material.effectParams[0].get());
    ASSERT_TRUE(tex0);
    EXPECT_EQ(tex0->name, "tex0");
    EXPECT_EQ(tex0->fileName(), "spark.tga");
}

TEST_F(ParticleSystemTest, AnEmptyBudgetGivesAnEmptyBufferAndABadOneIsRefused)
{
    auto none = test::objectFromText<ParticleSystem>("object ParticleSystem { maxParticles = 0; }");
    ASSERT_TRUE(none) << trace();
    EXPECT_TRUE(none->particles.empty());
    ASSERT_TRUE(none->vertexBuffer);
    EXPECT_EQ(none->vertexBuffer->elementCount(), 0);
    // The empty buffer has to be made without a device assertion, and rendering it counts as
    // success.
    EXPECT_EQ(gfx.assertions(), 0u);
    EXPECT_TRUE(none->render(0));
    // One below the lowest accepted budget, and one value that is too large.
    for (const char* bad : {"-1", "100001"})
        EXPECT_FALSE(test::objectFromText<ParticleSystem>(std::string("object ParticleSystem { maxParticles = ") + bad + "; }"))
            << bad;
}

TEST_F(ParticleSystemTest, SubmittingReportsTheMistakeAndEnqueuesNothing)
{
    auto system = test::objectFromText<ParticleSystem>(fullDefinition);
    ASSERT_TRUE(system);
    Renderer renderer;
    system->submit(renderer, 1.0f);
    EXPECT_TRUE(gfx.asserted("particlesystem materials"));
    EXPECT_TRUE(renderer.frameItems().empty());
    // The renderer's current drawable and layer are set even though no item is queued.
    EXPECT_EQ(renderer.currentDrawable, system.get());
    EXPECT_EQ(renderer.currentLayer, RenderWater);
    // Clears the record so that it shows only the draws of the next call.
    state().draws.clear();
    EXPECT_TRUE(system->render(0));
    EXPECT_TRUE(state().draws.empty()) << "no particles";
}

} // namespace
} // namespace vx
