#include "RendererFixture.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/Lines.h"
#include "graphics/materials/VertexColorSiDef.h"
#include "platform/headless/HeadlessTexture.h"
#include "support/SameAddress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::LoggedShape;
using test::plainEffect;
using test::SortEffect;

class RendererTest : public test::RendererFixture {
protected:
    long countCalls(const std::string& call)
    {
        return std::count(state().calls.begin(), state().calls.end(), call);
    }
};

TEST_F(RendererTest, ItemsAreDrawnByLayerThenOpaqueFirstThenByEffectOpaqueNearToFar)
{
    for (const char* name : {"solid", "solid2", "glass"})
        writeEffect(name, plainEffect());
    SortEffect a("solid", false), b("solid2", false), glass("glass", true);
    LoggedShape farA(scene, "farA", &a), nearA(scene, "nearA", &a), b1(scene, "b1", &b);
    LoggedShape t1(scene, "t1", &glass), t2(scene, "t2", &glass), ground(scene, "ground", &glass, RenderTerrain);
    initRenderer();
    renderer.postProcessing = false;

    submit(t1, 1.0f);
    submit(farA, 10.0f);
    submit(b1, 5.0f);
    submit(t2, 0.5f); // nearer, but transparent items keep their order
    submit(nearA, 1.0f);
    submit(ground, 3.0f); // transparent, yet its layer comes first
    ASSERT_TRUE(renderer.render());

    std::vector<std::string> opaque = {"nearA p0 back", "farA p0 back"};
    // Effects lie together in a fixed order of their own.
    if (std::less<Effect*>()(&b, &a))
        opaque.insert(opaque.begin(), "b1 p0 back");
    else
        opaque.push_back("b1 p0 back");
    std::vector<std::string> expected{"ground p0 back"};
    expected.insert(expected.end(), opaque.begin(), opaque.end());
    expected.insert(expected.end(), {"t1 p0 back", "t2 p0 back"});
    EXPECT_EQ(scene.log, expected);

    // One begin and end per group: "glass" forms one group in each of its two layers.
    EXPECT_EQ(countCalls("begin solid"), 1);
    EXPECT_EQ(countCalls("end solid"), 1);
    EXPECT_EQ(countCalls("begin solid2"), 1);
    EXPECT_EQ(countCalls("begin glass"), 2);
    EXPECT_EQ(countCalls("end glass"), 2);
}

TEST_F(RendererTest, ATwoPassEffectDrawsItsWholeGroupInPassZeroThenInPassOne)
{
    writeEffect("twopass", plainEffect(2));
    SortEffect effect("twopass", false);
    LoggedShape x(scene, "x", &effect), y(scene, "y", &effect);
    initRenderer();
    renderer.postProcessing = false;
    submit(x, 2.0f);
    submit(y, 1.0f);
    ASSERT_TRUE(renderer.render());
    EXPECT_THAT(scene.log, ElementsAre("y p0 back", "x p0 back", "y p1 back", "x p1 back"));
    EXPECT_EQ(countCalls("begin twopass"), 1);
}

TEST_F(RendererTest, GlowingItemsAreDrawnAgainIntoTheGlowTargetOnlyWithPostProcessing)
{
    writeEffect("glowing", plainEffect());
    writeEffect("plain", plainEffect());
    SortEffect glowing("glowing", false, true), plain("plain", false);
    LoggedShape lamp(scene, "lamp", &glowing), wall(scene, "wall", &plain);
    initRenderer();
    ASSERT_TRUE(renderer.postProcessing);

    submit(lamp);
    submit(wall);
    ASSERT_TRUE(renderer.render());
    std::vector<std::string> sceneDraws(scene.log.begin(), scene.log.end() - 1);
    EXPECT_THAT(sceneDraws, ::testing::UnorderedElementsAre("lamp p0 back", "wall p0 back"));
    EXPECT_EQ(scene.log.back(), "lamp p0 glow");

    scene.log.clear();
    renderer.postProcessing = false;
    submit(lamp);
    submit(wall);
    ASSERT_TRUE(renderer.render());
    EXPECT_THAT(scene.log, ::testing::UnorderedElementsAre("lamp p0 back", "wall p0 back"));
}

TEST_F(RendererTest, MaterialOverrideAndLockedLayerActOnlyOnWhatIsEnqueuedWhileSet)
{
    writeEffect("own", plainEffect());
    writeEffect("highlight", plainEffect());
    SortEffect own("own", false), highlight("highlight", false);
    LoggedShape water(scene, "water", &own, RenderWater), terrain(scene, "terrain", &own, RenderTerrain);

    renderer.materialOverride = &highlight;
    renderer.currentLayer = RenderPath;
    renderer.layerLocked = true;
    submit(water);
    renderer.layerLocked = false;
    renderer.materialOverride = nullptr;
    submit(terrain);

    ASSERT_EQ(renderer.frameItems().size(), 2u);
    EXPECT_EQ(renderer.frameItems()[0]->effect, &highlight);
    EXPECT_EQ(renderer.frameItems()[0]->layer, RenderPath);
    EXPECT_EQ(renderer.frameItems()[1]->effect, &own);
    EXPECT_EQ(renderer.frameItems()[1]->layer, RenderTerrain);
}

TEST_F(RendererTest, AnItemTakesTheSubmissionStateAsItStands)
{
    writeEffect("own", plainEffect());
    SortEffect own("own", false);
    LoggedShape shape(scene, "shape", &own);
    renderer.worldTransform.setTranslation({1.0f, 2.0f, 3.0f});
    renderer.textureTransform.setTranslation({0.5f, 0.0f, 0.0f});
    submit(shape, 7.0f);
    ASSERT_EQ(renderer.frameItems().size(), 1u);
    const DrawItem& item = *renderer.frameItems()[0];
    EXPECT_EQ(item.drawable, &shape);
    EXPECT_EQ(item.part, 0);
    EXPECT_EQ(item.depth, 7.0f);
    EXPECT_EQ(item.world.translation(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(item.textureTransform.translation(), Vector3(0.5f, 0.0f, 0.0f));
}

TEST_F(RendererTest, AFrameWithAGlowingItemRunsTheWholeSequence)
{
    writeEffect("glowing", plainEffect());
    SortEffect glowing("glowing", false, true);
    LoggedShape lamp(scene, "lamp", &glowing);
    initRenderer();
    submit(lamp);
    ASSERT_TRUE(renderer.render());
    std::erase_if(state().calls, [](const std::string& call) { return call.starts_with("create"); });
    EXPECT_EQ(scene.log, (std::vector<std::string>{"lamp p0 back", "lamp p0 glow"}));
    // The lamp's own calls, the same into the back buffer and into the glow target.
    const auto& calls = state().calls;
    ASSERT_GE(calls.size(), 3u);
    const auto sceneBegin = calls.begin() + 3;
    const auto sceneEnd = std::find(sceneBegin, calls.end(), "setRenderTarget texture");
    ASSERT_NE(sceneEnd, calls.end());
    const std::vector<std::string> lampCalls(sceneBegin, sceneEnd);
    ASSERT_FALSE(lampCalls.empty());

    const std::vector<std::string> quad{"setStreamSource 0 20", "setVertexDeclaration", "drawPrimitive 4 0 2"};
    std::vector<std::string> expected{"setRenderTarget backbuffer", "clear 3 ff000000 1 0", "beginScene"};
    expected.insert(expected.end(), lampCalls.begin(), lampCalls.end());
    expected.insert(expected.end(), {"setRenderTarget texture", "clear 3 ff000000 1 0"});
    expected.insert(expected.end(), lampCalls.begin(), lampCalls.end());
    expected.insert(expected.end(), {"setRenderTarget texture", "begin bloom", "beginPass bloom BloomX X"});
    expected.insert(expected.end(), quad.begin(), quad.end());
    expected.insert(expected.end(), {"endPass bloom", "end bloom", "setRenderTarget texture", "begin bloom",
                                     "beginPass bloom BloomY Y"});
    expected.insert(expected.end(), quad.begin(), quad.end());
    expected.insert(expected.end(), {"endPass bloom", "end bloom", "setRenderTarget backbuffer", "begin combine",
                                     "beginPass combine T0 C"});
    expected.insert(expected.end(), quad.begin(), quad.end());
    expected.insert(expected.end(), {"endPass combine", "end combine", "interface", "endScene", "present"});
    EXPECT_EQ(calls, expected);

    // Which target each quad went to, and what it read.
    const PostProcessor& post = renderer.postProcessor();
    ASSERT_EQ(state().draws.size(), 5u);
    EXPECT_EQ(state().draws[0].renderTarget, nullptr) << "the scene goes straight into the back buffer";
    EXPECT_EQ(state().draws[1].renderTarget, post.glowTarget());
    const auto& blurX = state().draws[2];
    const auto& blurY = state().draws[3];
    const auto& combine = state().draws[4];
    EXPECT_EQ(blurX.renderTarget, post.blurTarget());
    EXPECT_EQ(blurX.effect->textures.at("tex0"), post.glowTarget());
    EXPECT_EQ(blurY.renderTarget, post.glowTarget());
    EXPECT_EQ(blurY.effect->textures.at("tex0"), post.blurTarget());
    // The glow added onto the back buffer, read at the centres of its pixels.
    EXPECT_EQ(combine.renderTarget, nullptr);
    EXPECT_EQ(combine.effect->textures.at("tex0"), post.glowTarget());
    const auto& back = gfx.device().presentParameters();
    EXPECT_EQ(combine.effect->values.at("targetSize"),
              (std::vector<float>{static_cast<float>(back.backBufferWidth), static_cast<float>(back.backBufferHeight)}));
}

TEST_F(RendererTest, AFrameWithNothingGlowingGoesStraightToTheBackBuffer)
{
    // The bloom of nothing adds nothing: with post-processing on or off, a frame without a
    // glowing item draws its scene into the back buffer, with no full-screen pass.
    writeEffect("plain", plainEffect());
    SortEffect plain("plain", false);
    LoggedShape wall(scene, "wall", &plain);
    initRenderer();
    for (const bool postProcessing : {true, false}) {
        SCOPED_TRACE(postProcessing);
        renderer.postProcessing = postProcessing;
        for (const bool withItem : {false, true}) {
            SCOPED_TRACE(withItem);
            state().calls.clear();
            state().draws.clear();
            scene.log.clear();
            if (withItem)
                submit(wall);
            ASSERT_TRUE(renderer.render());
            ASSERT_GE(state().calls.size(), 6u);
            EXPECT_THAT(std::vector<std::string>(state().calls.begin(), state().calls.begin() + 3),
                        ElementsAre("setRenderTarget backbuffer", "clear 3 ff000000 1 0", "beginScene"));
            EXPECT_THAT(std::vector<std::string>(state().calls.end() - 3, state().calls.end()),
                        ElementsAre("interface", "endScene", "present"));
            EXPECT_EQ(countCalls("setRenderTarget texture"), 0);
            EXPECT_EQ(state().draws.size(), withItem ? 1u : 0u);
            EXPECT_EQ(scene.log, withItem ? std::vector<std::string>{"wall p0 back"} : std::vector<std::string>{});
        }
    }
    EXPECT_EQ(renderer.postProcessor().missing(), nullptr) << "the targets stay for frames that glow";
}

TEST_F(RendererTest, AFailingCallFailsTheFrameAndDropsItsItemsAndHeldObjects)
{
    struct Case {
        platform::HeadlessOperation operation;
        const char* trace;
    };
    const Case cases[] = {
        {platform::HeadlessOperation::Clear, "clear device failed"},
        {platform::HeadlessOperation::BeginScene, "begin scene failed"},
        {platform::HeadlessOperation::EndScene, "end scene failed"},
        {platform::HeadlessOperation::Present, "present failed: failed"},
    };
    writeEffect("own", plainEffect());
    SortEffect own("own", false);
    initRenderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        gfx.guard.debugOutput().clear();
        scene.log.clear();
        auto doomed = std::make_unique<LoggedShape>(scene, "doomed", &own);
        auto held = std::make_shared<int>(1);
        submit(*doomed);
        renderer.heldObjects.push_back(held);
        state().failNext(c.operation, platform::GraphicsResult::Failed);
        EXPECT_FALSE(renderer.render());
        EXPECT_THAT(trace(), HasSubstr(c.trace));
        EXPECT_TRUE(renderer.frameItems().empty());
        EXPECT_EQ(renderer.pool().size(), renderer.itemsAllocated());
        EXPECT_TRUE(renderer.heldObjects.empty());
        EXPECT_EQ(held.use_count(), 1) << "released with the failed frame";

        // The drawable dies while the device is lost; the next frame must not draw it.
        doomed.reset();
        state().draws.clear(); // the record holds the targets of earlier draws
        ASSERT_TRUE(loseAndReset(320, 200)) << trace();
        scene.log.clear();
        EXPECT_TRUE(renderer.render());
        EXPECT_TRUE(scene.log.empty());
    }
}

TEST_F(RendererTest, TheContextCarriesTheCameraLightAndRunningTime)
{
    initRenderer();
    renderer.lightDirection = {0.0f, 0.0f, 1.0f};
    EngineClock::instance()->setRunningTime(12.5);
    ASSERT_TRUE(renderer.render());
    ASSERT_EQ(ui.contexts.size(), 1u);
    const RenderContext& bare = ui.contexts[0];
    EXPECT_EQ(bare.view, Matrix44::identity()) << "no camera: identities";
    EXPECT_EQ(bare.projection, Matrix44::identity());
    EXPECT_EQ(bare.viewProjection, Matrix44::identity());
    EXPECT_EQ(bare.light, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(bare.time, 12.5f);

    currentCamera = std::make_shared<Camera>();
    currentCamera->setPosition({10.0f, 50.0f, -20.0f});
    ASSERT_TRUE(renderer.render());
    const RenderContext& seen = ui.contexts[1];
    EXPECT_EQ(seen.view, currentCamera->view().toMatrix4x4());
    EXPECT_EQ(seen.projection, currentCamera->projection());
    EXPECT_EQ(seen.viewProjection, Matrix44::multiply(seen.view, seen.projection));
    EXPECT_EQ(seen.eye, currentCamera->position());
}

TEST_F(RendererTest, ThePoolGrowsToTheLargestFrameAndIsReused)
{
    writeEffect("own", plainEffect());
    SortEffect own("own", false);
    LoggedShape shape(scene, "shape", &own);
    initRenderer();
    renderer.postProcessing = false;
    for (int i = 0; i < 500; ++i)
        submit(shape, static_cast<float>(i));
    ASSERT_TRUE(renderer.render());
    EXPECT_EQ(renderer.pool().size(), 500u);
    EXPECT_EQ(renderer.itemsAllocated(), 500u);

    for (int i = 0; i < 10; ++i)
        submit(shape);
    EXPECT_EQ(renderer.itemsAllocated(), 500u) << "taken from the pool";
    EXPECT_EQ(renderer.pool().size(), 490u);
    ASSERT_TRUE(renderer.render());
    EXPECT_EQ(renderer.pool().size(), 500u);
    EXPECT_TRUE(renderer.frameItems().empty());
}

TEST_F(RendererTest, InitAndResizeHandTheClientAreaInScreenCoordinatesToTheInterface)
{
    // A decorated window at (100, 50): 4-pixel borders and a 26-pixel title bar.
    gfx.window.setFrame({4, 26, 4, 4});
    gfx.window.place({100, 50, 100 + 648, 50 + 510});
    renderer.postProcessing = false;
    renderer.init(gfx.window, &ui);
    EXPECT_EQ(renderer.width, 640);
    EXPECT_EQ(renderer.height, 480);
    EXPECT_FLOAT_EQ(renderer.aspectRatio, 640.0f / 480.0f);
    EXPECT_EQ(ui.deviceObjects, 1);
    ASSERT_EQ(ui.rects.size(), 1u);
    EXPECT_EQ(ui.rects[0], (platform::Rect{104, 76, 744, 556})) << "the client area, not the window shrunk";
    EXPECT_THAT(trace(), HasSubstr("client 0, 0, 480, 640 (640, 480)"));

    currentCamera = std::make_shared<Camera>();
    gfx.window.place({0, 0, 808, 630});
    EXPECT_TRUE(renderer.resize());
    EXPECT_EQ(ui.rects.back(), (platform::Rect{4, 26, 804, 626}));
    EXPECT_EQ(renderer.width, 800);
    EXPECT_EQ(renderer.height, 600);
    EXPECT_FLOAT_EQ(currentCamera->aspectRatio, 800.0f / 600.0f);
    EXPECT_EQ(currentCamera->screenWidth, 800);
    EXPECT_EQ(currentCamera->screenHeight, 600);
    EXPECT_THAT(trace(), HasSubstr("resize to 800,600 aspect ratio: 1.333333"));

    // Minimised: the interface still hears of it, nothing else changes.
    gfx.window.place({0, 0, 8, 30});
    EXPECT_FALSE(renderer.resize());
    EXPECT_EQ(ui.rects.back().width(), 0);
    EXPECT_THAT(trace(), HasSubstr("resize ignored -- no change"));
    EXPECT_EQ(renderer.width, 800);
    EXPECT_FLOAT_EQ(currentCamera->aspectRatio, 800.0f / 600.0f);
}

// A window made wider while the camera stands at the map's edge: the wider view would show the
// void beside the map, so the camera moves back over the ground with the resize, not at the next pan.
TEST_F(RendererTest, AResizeAtTheMapsEdgeKeepsTheCameraOverTheGroundAtOnce)
{
    renderer.postProcessing = false;
    gfx.window.place({0, 0, 400, 600});
    renderer.init(gfx.window, &ui);
    const auto camera = std::make_shared<Camera>();
    currentCamera = camera;
    camera->angles = {0.0f, 0.8f, 0.0f};
    camera->setGround({{-150.0f, -100.0f}, {150.0f, -100.0f}, {150.0f, 100.0f}, {-150.0f, 100.0f}});
    ASSERT_TRUE(renderer.resize());
    // As far right as the narrow view lets it go.
    camera->setPosition({500.0f, 30.0f, 0.0f});
    const Vector3 narrow = camera->position();

    gfx.window.place({0, 0, 1200, 600});
    ASSERT_TRUE(renderer.resize());
    const Vector3 wide = camera->position();
    EXPECT_LT(wide.x, narrow.x - 1.0f) << "the camera stayed where the wider view shows the void";
    EXPECT_FLOAT_EQ(wide.y, narrow.y);
    camera->setPosition(wide);
    EXPECT_EQ(camera->position(), wide) << "not yet where the ground's outline keeps it";
    currentCamera.reset();
}

TEST_F(RendererTest, ALineSetIsDrawnWithTheVertexColourMaterialAlsoWhileHidden)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream shipped(std::string(source) + "/data/effects/vertexcolor.fx");
    writeEffect("vertexcolor", {std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()});
    Lines lines;
    lines.segments.push_back({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}});
    lines.setRenderType(RenderMarker);
    lines.setVisible(false);
    initRenderer();
    renderer.postProcessing = false;

    submit(lines, 3.0f);
    ASSERT_NE(lines.material(), nullptr);
    EXPECT_EQ(lines.material(), VertexColorSiDef().getMaterial());
    // The material outlives this test's device in its cache: bind it to this one.
    ASSERT_TRUE(lines.material()->load());
    ASSERT_EQ(renderer.frameItems().size(), 1u);
    const DrawItem& item = *renderer.frameItems()[0];
    EXPECT_EQ(item.drawable, &lines);
    EXPECT_EQ(item.part, 0);
    EXPECT_EQ(item.effect, lines.material());
    EXPECT_EQ(item.layer, RenderMarker);
    EXPECT_EQ(item.depth, 3.0f);

    ASSERT_TRUE(renderer.render());
    ASSERT_EQ(state().draws.size(), 1u);
    EXPECT_EQ(state().draws[0].type, platform::PrimitiveType::LineList);
    ASSERT_TRUE(state().draws[0].effect);
    EXPECT_EQ(state().draws[0].effect->effect, "vertexcolor");

    // A locked layer holds for lines too; the material is fetched once.
    Effect* first = lines.material();
    renderer.currentLayer = RenderPath;
    renderer.layerLocked = true;
    submit(lines);
    renderer.layerLocked = false;
    EXPECT_EQ(renderer.frameItems().back()->layer, RenderPath);
    EXPECT_EQ(lines.material(), first);
}

TEST_F(RendererTest, ALineSetCopiesItsFieldsAndSharesItsBufferAndHasItsPrototype)
{
    Lines lines;
    lines.setName("route");
    lines.setRenderType(RenderPath);
    lines.segments.push_back({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}});
    ASSERT_EQ(gfx.device().beginScene(), platform::GraphicsResult::Ok);
    lines.render(0); // builds the buffer
    gfx.device().endScene();
    ASSERT_TRUE(lines.vertexBuffer());

    auto copy = lines.clone();
    auto* copied = dynamic_cast<Lines*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->name(), "route");
    EXPECT_EQ(copied->renderType(), RenderPath);
    EXPECT_EQ(copied->segments.size(), 1u);
    EXPECT_FALSE(copied->dirty);
    EXPECT_EQ(copied->vertexBuffer(), lines.vertexBuffer());

    std::shared_ptr<Lines> made;
    ASSERT_TRUE(PersistableFactory::instance()->createByClassName("Lines", made));
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->getClassName(), "Lines");
    EXPECT_TRUE(made->segments.empty());
}

// A triangle of its own buffer in its own place, drawn with one material: what a frame's digest
// is taken over.
class DigestedTriangle : public DrawableBase {
public:
    DigestedTriangle(LoggedShape::Scene& scene, std::shared_ptr<platform::DeviceVertexBuffer> buffer, Effect& effect)
        : scene_(scene), buffer_(std::move(buffer)), effect_(effect)
    {
    }
    bool render(int) override
    {
        scene_.device->setVertexDeclaration(scene_.declaration);
        scene_.device->setStreamSource(0, buffer_, 0, 12);
        return scene_.device->drawPrimitive(platform::PrimitiveType::TriangleList, 0, 1) ==
            platform::GraphicsResult::Ok;
    }
    void submit(Renderer& renderer, float depth) override
    {
        renderer.worldTransform = world;
        renderer.setSubmitter(*this, RenderNormal);
        renderer.enqueue(0, &effect_, depth);
    }

    Matrix43 world;

private:
    LoggedShape::Scene& scene_;
    std::shared_ptr<platform::DeviceVertexBuffer> buffer_;
    Effect& effect_;
};

TEST_F(RendererTest, AFrameTheSameAsTheLastDrawnReachesNoDeviceAndAnyChangeOfWhatItDrawsDrawsIt)
{
    // Where the texture the material reads is made, and its successor after it.
    test::SameAddress place;
    state().takesDigests = true;
    writeEffect("pictured", test::effectText("texture tex0 linear clamp;\n" + std::string(test::standardParameters()) +
                                             "float4 color;"));
    test::TestEffect material("pictured");
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    ASSERT_EQ(gfx.device().createVertexBuffer(36, 0, platform::Pool::Managed, buffer), platform::GraphicsResult::Ok);
    const auto writeVertices = [&](float x) {
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, 0, data), platform::GraphicsResult::Ok);
        const float vertices[9] = {x, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f};
        std::memcpy(data, vertices, sizeof vertices);
        ASSERT_EQ(buffer->unlock(), platform::GraphicsResult::Ok);
    };
    writeVertices(0.0f);
    const auto makePicture = [&] {
        return place.make<platform::HeadlessTexture>(4, 4, 1, 0u, platform::PixelFormat::A8R8G8B8,
                                                     platform::Pool::Managed);
    };
    std::shared_ptr<platform::DeviceTexture> picture = makePicture();
    const auto paint = [&](uint32_t colour) {
        platform::LockedRect locked;
        ASSERT_EQ(picture->lockRect(0, locked, 0), platform::GraphicsResult::Ok);
        static_cast<uint32_t*>(locked.bits)[0] = colour;
        ASSERT_EQ(picture->unlockRect(0), platform::GraphicsResult::Ok);
    };
    DigestedTriangle triangle(scene, buffer, material);
    // Without the post-processor's targets the device may be reset.
    renderer.postProcessing = false;
    initRenderer();
    ui.calls = nullptr;
    const auto frame = [&] {
        state().calls.clear();
        state().draws.clear();
        submit(triangle);
        EXPECT_TRUE(renderer.render());
    };
    frame();
    const platform::EffectHandle tex0 = material.d3dEffect()->parameterByName("tex0");
    ASSERT_EQ(material.d3dEffect()->setTexture(tex0, picture), platform::GraphicsResult::Ok);
    frame();

    struct Change {
        const char* what;
        std::function<void()> make;
        bool drawn;
    };
    const std::vector<Change> changes{
        {"nothing", [] {}, false},
        {"the running time, which the effect takes", [] { EngineClock::instance()->setRunningTime(1.0); }, true},
        {"a value of the material", [&] {
             material.color.x = 0.9f;
             material.paramsDirty = true;
         }, true},
        {"the material's values set again the same", [&] { material.paramsDirty = true; }, false},
        {"the triangle's place", [&] { triangle.world.setTranslation({0.25f, 0.0f, 0.0f}); }, true},
        {"the bytes of its vertices", [&] { writeVertices(0.5f); }, true},
        {"the same bytes written again", [&] { writeVertices(0.5f); }, false},
        {"the picture of a texture it reads", [&] { paint(0xffff0000u); }, true},
        // The system allocator does as much at once, as soon as nothing holds the first.
        {"that texture freed and another of its size, written once too, made at its address", [&] {
             const void* address = picture.get();
             ASSERT_EQ(material.d3dEffect()->setTexture(tex0, nullptr), platform::GraphicsResult::Ok);
             picture.reset();
             picture = makePicture();
             ASSERT_EQ(picture.get(), address);
             paint(0xff00ff00u);
             ASSERT_EQ(material.d3dEffect()->setTexture(tex0, picture), platform::GraphicsResult::Ok);
         }, true},
        {"a redraw asked for (the window's picture lost)", [&] { renderer.redrawNextFrame(); }, true},
        {"a reset of the device", [&] {
             ASSERT_EQ(gfx.device().reset(gfx.device().presentParameters()), platform::GraphicsResult::Ok);
         }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const int presents = state().presentCount;
        const uint64_t skipped = renderer.framesSkipped();
        change.make();
        frame();
        if (change.drawn) {
            EXPECT_EQ(state().presentCount, presents + 1);
            EXPECT_EQ(state().draws.size(), 1u);
            EXPECT_EQ(renderer.framesSkipped(), skipped);
        } else {
            EXPECT_TRUE(state().calls.empty()) << state().calls.front();
            EXPECT_TRUE(state().draws.empty());
            EXPECT_EQ(state().presentCount, presents);
            EXPECT_EQ(renderer.framesSkipped(), skipped + 1);
        }
        // And the frame after it, with nothing changed, is not drawn again.
        frame();
        EXPECT_TRUE(state().calls.empty()) << state().calls.front();
    }
    // Where frames the same as the last are to be drawn too, they are.
    renderer.drawUnchangedFrames = true;
    const int presents = state().presentCount;
    frame();
    EXPECT_EQ(state().presentCount, presents + 1);
    // The texture's block goes with the test: the effect, which may outlive it, and the device's
    // record of the passes let go of the texture.
    EXPECT_EQ(material.d3dEffect()->setTexture(tex0, nullptr), platform::GraphicsResult::Ok);
    picture.reset();
    state().draws.clear();
    state().activePass.reset();
}

TEST_F(RendererTest, FramesOfAMovingCameraAreAllDrawnAndStillOnesSoonSkippedAgain)
{
    state().takesDigests = true;
    writeEffect("pictured", test::effectText(std::string(test::standardParameters())));
    test::TestEffect material("pictured");
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    ASSERT_EQ(gfx.device().createVertexBuffer(36, 0, platform::Pool::Managed, buffer), platform::GraphicsResult::Ok);
    DigestedTriangle triangle(scene, buffer, material);
    renderer.postProcessing = false;
    initRenderer();
    ui.calls = nullptr;
    currentCamera = std::make_shared<Camera>();
    const auto drawn = [&] {
        const int presents = state().presentCount;
        submit(triangle);
        EXPECT_TRUE(renderer.render());
        return state().presentCount == presents + 1;
    };
    drawn();
    // Every frame of a camera on the move is a new picture.
    for (int frame = 1; frame <= 3; ++frame) {
        currentCamera->setPosition({static_cast<float>(frame), 50.0f, -20.0f});
        EXPECT_TRUE(drawn()) << "moving frame " << frame;
    }
    // Stopped: its first frame may be drawn once more (the last moving one was never compared
    // with anything), the later ones are not.
    drawn();
    EXPECT_FALSE(drawn());
    EXPECT_FALSE(drawn());
}

} // namespace
} // namespace vx
