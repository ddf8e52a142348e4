/*
 * Tests the drawer that runs a block of draw calls once per effect pass. It loads the effect on
 * first use, sets the kind's own parameters while they are marked dirty, and then calls the block
 * for each pass. The block sets the per-object values itself, so one run can draw several items.
 * The tests read the pass index and Alpha from the draws the headless device recorded.
 */
#include "EffectFixture.h"
#include "graphics/materials/EffectDrawer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vx {
namespace {

using ::testing::ElementsAre;

class EffectDrawerTest : public test::EffectFixture {
protected:
    // Draws items 1, 2 and 3, each with its own alpha, in one run; the pass and alpha of every draw.
    std::vector<std::pair<int, float>> drawRun(Effect& effect, EffectPasses passes)
    {
        RenderContext frame;
        EffectDrawer::draw(effect, passes, [&] {
            for (float item : {1.0f, 2.0f, 3.0f}) {
                // The object parameters are set again before each triangle, inside the pass, so
                // every recorded draw must carry the alpha of its own item.
                effect.setObjectParams(Matrix43::identity(), frame, Matrix43::identity(), item);
                drawTriangle();
            }
        });
        std::vector<std::pair<int, float>> drawn;
        // This reads the device's whole draw list, which is not cleared here, so draws from an
        // earlier run on the same device are returned too. A pass of -1 marks a draw made without
        // an effect.
        for (const auto& draw : state().draws)
            drawn.emplace_back(draw.effect ? draw.effect->passIndex : -1, draw.effect ? draw.effect->values.at("Alpha")[0] : 0.0f);
        return drawn;
    }
};

TEST_F(EffectDrawerTest, WithTwoPassesEveryItemIsDrawnOncePerPassInOrder)
{
    writeEffect("twopass", test::effectText("float Alpha;\nfloat4 color;", 2));
    test::TestEffect effect("twopass");
    // The pass is the outer loop: 2 passes of 3 items give 6 draws, with items 1, 2 and 3 in pass
    // 0 and then all of them again in pass 1.
    EXPECT_THAT(drawRun(effect, EffectPasses::All),
                ElementsAre(std::pair(0, 1.0f), std::pair(0, 2.0f), std::pair(0, 3.0f), std::pair(1, 1.0f),
                            std::pair(1, 2.0f), std::pair(1, 3.0f)));
    EXPECT_TRUE(effect.isLoaded()) << "loaded by the drawer";
}

TEST_F(EffectDrawerTest, WindowVisualsDrawThePassZeroOnly)
{
    writeEffect("twopass", test::effectText("float Alpha;\nfloat4 color;", 2));
    test::TestEffect effect("twopass");
    EXPECT_THAT(drawRun(effect, EffectPasses::FirstOnly),
                ElementsAre(std::pair(0, 1.0f), std::pair(0, 2.0f), std::pair(0, 3.0f)));
}

TEST_F(EffectDrawerTest, TheKindsParametersAreSetWhileDirtyAndThenOnlyWhenMarkedAgain)
{
    writeEffect("color", test::effectText("float Alpha;\nfloat4 color;"));
    test::TestEffect effect("color");
    effect.color = {1.0f, 0.0f, 0.5f, 1.0f};
    drawRun(effect, EffectPasses::All);
    EXPECT_EQ(effect.parameterSets, 1);
    EXPECT_FALSE(effect.paramsDirty);
    EXPECT_THAT(state().draws.back().effect->values.at("color"), ElementsAre(1.0f, 0.0f, 0.5f, 1.0f));

    effect.color = {0.0f, 1.0f, 0.0f, 1.0f};
    drawRun(effect, EffectPasses::All);
    // The new colour is stored in the object but has not reached the effect. Whoever changes a
    // parameter must also set paramsDirty.
    EXPECT_EQ(effect.parameterSets, 1) << "not dirty: not set again";
    effect.paramsDirty = true;
    drawRun(effect, EffectPasses::All);
    EXPECT_EQ(effect.parameterSets, 2);
    EXPECT_THAT(state().draws.back().effect->values.at("color"), ElementsAre(0.0f, 1.0f, 0.0f, 1.0f));

    // The mark is cleared whatever setParameters answers.
    writeEffect("nocolor", test::effectText("float Alpha;"));
    test::TestEffect without("nocolor");
    drawRun(without, EffectPasses::All);
    EXPECT_EQ(without.parameterSets, 1);
    EXPECT_FALSE(without.paramsDirty);
}

TEST_F(EffectDrawerTest, AnEffectThatDoesNotLoadSkipsTheRunWithOneTraceLinePerMaterial)
{
    // Two objects share one effect name, to show that the message is counted per object and not
    // per name or per frame: six skipped runs leave two lines.
    test::TestEffect first("absent"), second("absent");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(drawRun(first, EffectPasses::All), ElementsAre());
        EXPECT_THAT(drawRun(second, EffectPasses::All), ElementsAre());
    }
    const std::string line = "unable to load effect absent - not drawing with it\n";
    const std::string log = trace();
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << log;
    EXPECT_EQ(first.parameterSets, 0);

    // Once the file is there, the next frame draws.
    writeEffect("absent", test::effectText("float Alpha;\nfloat4 color;"));
    // The same object recovers, so a failed load is tried again on later runs and not remembered
    // as final.
    EXPECT_EQ(drawRun(first, EffectPasses::All).size(), 3u);
}

} // namespace
} // namespace vx
