/*
 * Checks the post-processor through a renderer on a headless device: what init creates, what a
 * device loss releases and a reset makes again, and when the renderer's postProcessing flag
 * changes. Failures are injected by queuing results for coming device calls, so their order
 * matters. The draw record keeps references to render targets, and tests clear it where those
 * would outlive a loss or the test. The last part runs init in a child process, because an effect
 * that does not compile ends the program.
 */
#include "RendererFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace vx {
namespace {

using platform::GraphicsResult;
using platform::HeadlessOperation;
using ::testing::HasSubstr;

class PostProcessorTest : public test::RendererFixture {
protected:
    PostProcessor& post() { return renderer.postProcessor(); }
    // A loss and a reset at 320 x 200 whose first texture (the glow target) cannot be made.
    void resetShortOfVideoMemory()
    {
        // The loss is announced first so that resources are released before the device is reset.
        // The failure is queued after the reset and just before deviceReset, so it hits the first
        // texture made again.
        VolatileManager::instance()->deviceLost();
        gfx.device().simulateLoss();
        gfx.device().allowReset();
        ASSERT_TRUE(Device::instance()->resetDevice(320, 200, platform::PixelFormat::X8R8G8B8, false));
        state().failNext(HeadlessOperation::CreateTexture, GraphicsResult::OutOfVideoMemory);
        VolatileManager::instance()->deviceReset();
    }
    static platform::TextureDesc describe(const std::shared_ptr<platform::DeviceTexture>& texture)
    {
        platform::TextureDesc desc;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a null texture is
        // reported here and yields a default description.
        EXPECT_TRUE(texture);
        if (texture) {
            EXPECT_EQ(texture->levelDesc(0, desc), GraphicsResult::Ok);
        }
        return desc;
    }
};

TEST_F(PostProcessorTest, InitMakesTheTargetsTheQuadAndBothEffects)
{
    initRenderer();
    EXPECT_TRUE(renderer.postProcessing);
    // The targets have a fixed size of 128 x 256; later tests find the same numbers after resets
    // to other sizes.
    for (const auto& target : {post().glowTarget(), post().blurTarget()}) {
        const auto desc = describe(target);
        EXPECT_EQ(desc.width, 128);
        EXPECT_EQ(desc.height, 256);
        EXPECT_EQ(desc.format, platform::PixelFormat::A8R8G8B8);
        EXPECT_TRUE(desc.usage & platform::Usage::RenderTarget);
        EXPECT_EQ(target->levelCount(), 1);
    }
    EXPECT_TRUE(post().bloomEffect());
    EXPECT_TRUE(post().combineEffect());

    // Clip-space positions and texture coordinates (v down), two triangles, no half-pixel offset.
    const float table[6][5] = {{-1, -1, 0, 0, 1}, {-1, 1, 0, 0, 0}, {1, -1, 0, 1, 1},
                               {-1, 1, 0, 0, 0},  {1, 1, 0, 1, 0},  {1, -1, 0, 1, 1}};
    ASSERT_TRUE(post().quad());
    ASSERT_EQ(post().quad()->elementCount(), 6);
    const void* vertices = post().quad()->lock(true);
    ASSERT_NE(vertices, nullptr);
    float read[6][5];
    // Each vertex is five floats, x, y, z, u, v, compared as raw buffer contents.
    std::memcpy(read, vertices, sizeof read);
    post().quad()->unlock();
    for (int v = 0; v < 6; ++v)
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(read[v][f], table[v][f]) << "vertex " << v << " value " << f;
}

TEST_F(PostProcessorTest, ALossReleasesEveryTargetAndAResetMakesThemAgainAtTheNewSize)
{
    initRenderer();
    // After a frame the effects had the targets set on them.
    ASSERT_TRUE(renderer.render());
    state().draws.clear(); // the record holds the targets of its draws
    // The two halves of the cycle are called by hand here to look at the state between them;
    // loseAndReset below goes through a real device reset.
    VolatileManager::instance()->deviceLost();
    EXPECT_FALSE(post().glowTarget());
    EXPECT_FALSE(post().blurTarget());
    EXPECT_TRUE(post().quad()) << "managed: it survives";
    // A target still set on an effect would be kept alive by it and counted here, so zero also
    // shows that the effects let go.
    EXPECT_EQ(gfx.device().liveDefaultPoolResources(), 0);
    VolatileManager::instance()->deviceReset();

    ASSERT_TRUE(loseAndReset(400, 300)) << "the device resets: nothing of the default pool is left";
    EXPECT_EQ(describe(post().glowTarget()).width, 128);
    EXPECT_EQ(describe(post().blurTarget()).height, 256);
    EXPECT_TRUE(renderer.postProcessing);
    // A glowing frame adds its glow onto a back buffer of the new size.
    writeEffect("glowing", test::plainEffect());
    test::SortEffect glowing("glowing", false, true);
    test::LoggedShape lamp(scene, "lamp", &glowing);
    submit(lamp);
    EXPECT_TRUE(renderer.render());
    ASSERT_FALSE(state().draws.empty());
    // The last draw of the frame is the one that adds the glow. A null render target stands for
    // the back buffer.
    const auto& combine = state().draws.back();
    EXPECT_EQ(combine.renderTarget, nullptr);
    // The effect gets the size of the new back buffer, not that of the 128 x 256 targets.
    EXPECT_EQ(combine.effect->values.at("targetSize"), (std::vector<float>{400.0f, 300.0f}));
    state().draws.clear();
}

TEST_F(PostProcessorTest, AResetWithoutInitMakesTheTargets)
{
    // The renderer was never initialised, so the reset alone has to make the targets.
    renderer.postProcessing = false;
    ASSERT_TRUE(loseAndReset(200, 100));
    EXPECT_EQ(describe(post().glowTarget()).width, 128);
    EXPECT_EQ(describe(post().blurTarget()).width, 128);
    EXPECT_THAT(trace(), ::testing::Not(HasSubstr("post-processing switched off")));
    EXPECT_FALSE(renderer.postProcessing) << "a reset does not switch on what its owner switched off";
}

// Whatever apply would lack switches post-processing off, with a line saying what.
TEST_F(PostProcessorTest, SomethingMissingAfterInitSwitchesPostProcessingOff)
{
    struct Case {
        const char* name;
        const char* absentEffect; // file removed before init
        int failingTexture;       // 1-based creation that fails, 0 for none
        // The part of the trace line that names what is missing.
        const char* lacking;
    };
    const Case cases[] = {
        {"no bloom file", "bloom", 0, "the effect bloom"},
        {"no combine file", "combine", 0, "the effect combine"},
        {"no glow target", nullptr, 1, "the glow target"},
        {"no blur target", nullptr, 2, "the blur target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written again in each round, because an earlier case may have removed
        // one.
        writeEffect("bloom", test::bloomFixture());
        writeEffect("combine", test::combineFixture());
        if (c.absentEffect)
            std::filesystem::remove(data.path() / "effects" / (std::string(c.absentEffect) + ".fx"));
        // Queues a success for each creation before the one that should fail. With failingTexture
        // 2, the glow target is made and the blur target fails; with 0 or 1 the loop does not run.
        for (int i = 1; i < c.failingTexture; ++i)
            state().failNext(HeadlessOperation::CreateTexture, GraphicsResult::Ok);
        if (c.failingTexture)
            state().failNext(HeadlessOperation::CreateTexture, GraphicsResult::OutOfVideoMemory);
        // Drops the lines of earlier cases, so the search below sees only this one.
        gfx.guard.debugOutput().clear();
        Renderer fresh;
        fresh.init(gfx.window, nullptr);
        EXPECT_FALSE(fresh.postProcessing);
        EXPECT_THAT(trace(), HasSubstr(std::string("post-processing switched off: ") + c.lacking + " is missing"));

        // The frame goes straight to the back buffer.
        state().draws.clear();
        // Nothing was submitted, so a draw in the record could come only from post-processing.
        EXPECT_TRUE(fresh.render());
        EXPECT_TRUE(state().draws.empty());
    }
}

TEST_F(PostProcessorTest, ATargetMissingAfterAResetSwitchesPostProcessingOff)
{
    initRenderer();
    resetShortOfVideoMemory();
    EXPECT_FALSE(renderer.postProcessing);
    EXPECT_THAT(trace(), HasSubstr("post-processing switched off: the glow target is missing"));
    // A frame still renders without the missing target.
    EXPECT_TRUE(renderer.render());
}

TEST_F(PostProcessorTest, ALaterResetThatMakesEveryTargetSwitchesItOnAgain)
{
    initRenderer();
    // A reset short of video memory, then one that is not.
    resetShortOfVideoMemory();
    ASSERT_FALSE(renderer.postProcessing);
    ASSERT_TRUE(loseAndReset(400, 300));
    // The missing target had switched it off, not the owner, so a complete reset switches it on
    // again.
    EXPECT_TRUE(renderer.postProcessing);
    EXPECT_THAT(trace(), HasSubstr("post-processing switched on again"));
    EXPECT_EQ(describe(post().glowTarget()).width, 128);

    // A frame with a glowing item is drawn into the back buffer and the glow target again.
    writeEffect("glowing", test::plainEffect());
    test::SortEffect glowing("glowing", false, true);
    test::LoggedShape lamp(scene, "lamp", &glowing);
    submit(lamp);
    state().draws.clear();
    EXPECT_TRUE(renderer.render());
    ASSERT_GE(state().draws.size(), 2u);
    // The item is drawn first into the back buffer, then once more into the glow target.
    EXPECT_EQ(state().draws.front().renderTarget, nullptr);
    EXPECT_EQ(state().draws[1].renderTarget, post().glowTarget());
    state().draws.clear(); // the record holds the targets of its draws

    // What the owner switched off stays off, whatever a reset makes.
    renderer.postProcessing = false;
    // The trace still holds "switched on again" from the reset above, which would fail the check
    // below.
    gfx.guard.debugOutput().clear();
    ASSERT_TRUE(loseAndReset(400, 300));
    EXPECT_FALSE(renderer.postProcessing);
    EXPECT_THAT(trace(), ::testing::Not(HasSubstr("switched on")));
}

struct CompileCase {
    const char* name;
    const char* effect; // the one that does not compile
    // Ok means that the effect file itself is made invalid; another value is returned by the
    // device in place of compiling.
    GraphicsResult injected;
    // A regular expression matched against what the child process writes to stderr.
    const char* message;
};

class PostProcessorFatalTest : public PostProcessorTest, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(PostProcessorFatalTest, AnEffectThatDoesNotCompileEndsTheProcess)
{
    // In this style the child starts the test program anew and runs this test up to the death
    // statement, instead of going on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CompileCase& c = GetParam();
    if (c.injected == GraphicsResult::Ok)
        writeEffect(c.effect, "texture tex0;\nbogus;\n");
    // The sink is installed inside the statement because only the child's stderr is matched. The
    // failure is queued here too, just before init, so that it meets the first effect created.
    EXPECT_EXIT(
        {
            Trace::instance()->setChannel(1, std::make_shared<test::StderrSink>());
            if (c.injected != GraphicsResult::Ok)
                state().failNext(HeadlessOperation::CreateEffect, c.injected);
            renderer.init(gfx.window, nullptr);
        },
        ::testing::ExitedWithCode(1), c.message);
}

// The (2) in the messages is the line of "bogus;" in the broken source. An injected failure has no
// compiler text, so the name of the result stands in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostProcessorFatalTest,
    ::testing::Values(
        CompileCase{"BloomWithCompilerText", "bloom", GraphicsResult::Ok,
                    "create effect failed: invalid data\n.*FATAL ERROR: file [^\n]*PostProcessor.cpp line [0-9]+\n"
                    "error creating effect: bloom\\(2\\): error: "},
        CompileCase{"CombineWithCompilerText", "combine", GraphicsResult::Ok,
                    "error creating effect: combine\\(2\\): error: "},
        CompileCase{"WithoutTextTheResultName", "bloom", GraphicsResult::InvalidCall,
                    "create effect failed: invalid call\n.*FATAL ERROR[^\n]*\nerror creating effect: invalid call"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx
