/*
 * Checks the window visuals (plain, colour, border and texture) on a headless device that records
 * calls and draws for the tests to read back. Most tests restore a visual from object text through
 * the persistence factory, then look at its material, its texture matrix or what it made the
 * device do. Materials are shared between visuals, so many checks compare pointers: the same look
 * must give the same object, and a change must swap the object instead of editing it. The matrix
 * tests need no fixture scene or effect files and compare mapped corner points with numbers worked
 * out by hand.
 */
#include "UiTestTypes.h"

#include "brask/io/PersistableFactory.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureCreator.h"
#include "graphics/TextureLibrary.h"
#include "graphics/materials/UiColorMat.h"
#include "graphics/materials/UiTextureDisabledMat.h"
#include "graphics/materials/UiTextureMat.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ScreenRect.h"
#include "ui/WindowBorder.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using ::testing::ElementsAre;

namespace {

// Puts the "A0" header line in front of the text, so callers write only the object itself. A
// failed read is recorded with the text as its message but does not stop the test, so the result
// may be null and callers that go on to use it should assert it first.
template <class T>
std::shared_ptr<T> restored(const std::string& text)
{
    std::shared_ptr<T> out;
    EXPECT_TRUE(PersistableFactory::instance()->readObject(*readerOf("A0\n" + text, false, true), out)) << text;
    return out;
}

// (u, v) through a texture matrix.
Vector2 mapped(const Matrix43& m, float u, float v)
{
    // The point has z = 0, so only the first two rows and the translation row of the matrix take
    // part.
    const Vector3 p = m.transformPoint({u, v, 0.0f});
    return {p.x, p.y};
}

// A texture source for dynamic visuals; it never makes one.
class NoTexture : public TextureCreator {
public:
    // Tests only compare the address of this source or render with it. Returning false leaves the
    // caller's pointer untouched.
    bool getTexture(std::shared_ptr<Texture>&) override { return false; }
};

// The headless device with the bundled effect files, and the window manager's quad.
class WindowVisualsTest : public ::testing::Test {
protected:
    // The order matters: the device must run before the manager can make its quad, and the quad
    // must exist before a test restores a visual, because restored visuals point at it. The scene
    // opened here is closed in TearDown, so tests may render directly.
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        data.copyBundled("effects");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        graphics.device().beginScene();
    }
    void TearDown() override
    {
        graphics.device().endScene();
        TextureLibrary::instance()->releaseAll();
    }

    // The recorded calls are texts and the draws carry the effect they used. A test clears both
    // lists just before a render so that it counts that render alone.
    platform::HeadlessGraphicsState& state() { return graphics.device().state(); }

    GraphicsTestDevice graphics;
    DataFolder data;
};

} // namespace

TEST_F(WindowVisualsTest, KeysReadAndWriteInBindingOrderAndRestoredVisualsShareQuadAndMaterials)
{
    // The texts are compared character for character after a round trip, so tabs, six decimals,
    // key order and the trailing class comment all count. The comparison adds a newline because
    // the written document ends without one.
    const std::string colorText = "object WindowColor\n{\n\tcolor = vec4(1.000000, 0.500000, 0.250000, 0.750000);\n"
                                  "\t// WindowVisual\n}\n";
    const std::string borderText = "object WindowBorder\n{\n\tcolor = vec4(1.000000, 0.500000, 0.250000, 0.750000);\n"
                                   "\t// WindowVisual\n}\n";
    const std::string textureText = "object WindowTexture\n{\n\ttexture = \"atlas\";\n\tdim = vec2i(256, 128);\n"
                                    "\tposition = vec2i(8, 16);\n\tsize = vec2i(32, 64);\n\tmapOneToOne = true;\n"
                                    "\tscrollSpeed = vec2(0.500000, 0.250000);\n\t// WindowVisual\n}\n";
    auto color = restored<WindowColor>(colorText);
    auto border = restored<WindowBorder>(borderText);
    auto texture = restored<WindowTexture>(textureText);
    ASSERT_TRUE(color && border && texture);
    EXPECT_EQ(documentOf(*color) + "\n", "A0\n" + colorText);
    EXPECT_EQ(documentOf(*border) + "\n", "A0\n" + borderText);
    EXPECT_EQ(documentOf(*texture) + "\n", "A0\n" + textureText);

    // The end of the source rectangle is derived from two keys: position (8, 16) plus size (32,
    // 64) gives (40, 80).
    EXPECT_EQ(texture->sourceEnd, (Vector2i{40, 80}));
    EXPECT_EQ(texture->scrollSpeed.x, 0.5f);
    for (WindowVisual* v : {static_cast<WindowVisual*>(color.get()), static_cast<WindowVisual*>(border.get()),
             static_cast<WindowVisual*>(texture.get())})
        EXPECT_EQ(v->vertexBuffer, WindowManager::instance()->quad());

    // One material per colour, for fills and borders alike; one per texture and scroll speed.
    ASSERT_NE(color->material, nullptr);
    EXPECT_EQ(color->material->effectName(), "uicolor");
    // Pointer equality across two visual classes: the material depends on the colour and not on
    // who draws with it.
    EXPECT_EQ(border->material, color->material);
    auto* colorMaterial = dynamic_cast<UiColorMat*>(color->material);
    ASSERT_NE(colorMaterial, nullptr);
    EXPECT_EQ(colorMaterial->color, (Vector4{1.0f, 0.5f, 0.25f, 0.75f}));
    auto* textureMaterial = dynamic_cast<UiTextureMat*>(texture->material);
    ASSERT_NE(textureMaterial, nullptr);
    EXPECT_EQ(textureMaterial->texture, "atlas");
    EXPECT_EQ(textureMaterial->scrollSpeed.y, 0.25f);
    auto same = restored<WindowTexture>(textureText);
    EXPECT_EQ(same->material, texture->material);
    // The texture name is the same as before and only the scroll speed differs, (1, 0) against
    // (0.5, 0.25), so a cache keyed by the name alone would fail here.
    auto faster = restored<WindowTexture>("object WindowTexture { texture = \"atlas\"; scrollSpeed = vec2(1, 0); }");
    EXPECT_NE(faster->material, texture->material);
    // A material found by texture name is shared, so the visual must not count itself as its
    // owner.
    EXPECT_FALSE(faster->ownsMaterial());

    // A new colour takes another material and leaves the visual that shared the old one alone.
    border->setColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_NE(border->material, color->material);
    EXPECT_EQ(color->color, (Vector4{1.0f, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(dynamic_cast<UiColorMat*>(color->material)->color, (Vector4{1.0f, 0.5f, 0.25f, 0.75f}));

    // A plain visual has no keys and draws nothing.
    auto plain = restored<WindowVisual>("object WindowVisual { }");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->material, nullptr);
    EXPECT_FALSE(plain->reservedQuery(0));
    EXPECT_FALSE(texture->reservedQuery(1));
}

// Disabling picks another material for the same texture name, and enabling must find the first one
// again by name and scroll speed.
TEST_F(WindowVisualsTest, DisablingSwapsATextureForItsGreyLookAndBackAndLeavesColoursAlone)
{
    auto texture = restored<WindowTexture>("object WindowTexture { texture = \"button\"; scrollSpeed = vec2(0.5, 0); }");
    Effect* enabled = texture->material;
    // Row 3 holds the translation, so this shifts u by a quarter. The odd value makes it visible
    // if swapping materials resets the matrix.
    texture->textureMatrix.m[3][0] = 0.25f;
    const Matrix43 matrix = texture->textureMatrix;

    texture->setDisabled(true);
    auto* disabled = dynamic_cast<UiTextureDisabledMat*>(texture->material);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->effectName(), "uitexturedisabled");
    EXPECT_EQ(disabled->texture, "button");
    EXPECT_EQ(texture->textureMatrix, matrix);
    // Disabling twice must change nothing: the second call has to end at the same grey material.
    texture->setDisabled(true);
    EXPECT_EQ(texture->material, disabled);
    texture->setDisabled(false);
    // The same pointer as at the start, so the scroll speed survives the trip through the grey
    // look.
    EXPECT_EQ(texture->material, enabled);
    EXPECT_EQ(dynamic_cast<UiTextureMat*>(texture->material)->scrollSpeed.x, 0.5f);

    auto color = restored<WindowColor>("object WindowColor { color = vec4(0.1, 0.2, 0.3, 1); }");
    auto border = restored<WindowBorder>("object WindowBorder { color = vec4(0.1, 0.2, 0.3, 1); }");
    for (WindowColor* v : {color.get(), static_cast<WindowColor*>(border.get())}) {
        Effect* before = v->material;
        v->setDisabled(true);
        EXPECT_EQ(v->material, before);
    }
}

TEST_F(WindowVisualsTest, ADynamicTextureHasAMaterialOfItsOwnThatClonesShareAndDisablingKeeps)
{
    // The material keeps the bare address of this source. It is declared first so that it is
    // destroyed after the visuals that refer to it.
    NoTexture source;
    auto texture = std::make_shared<WindowTexture>();
    texture->scrollSpeed = {0.25f, 0.0f};
    texture->setTexture("named");
    // The material cached for "named" at speed 0.25. It is kept to show that the dynamic one
    // differs, and that a clone finds it again at the end.
    Effect* shared = texture->material;
    texture->setDynamicTexture(&source);
    EXPECT_EQ(texture->texture, "__dynamic");
    ASSERT_TRUE(texture->ownsMaterial());
    auto* own = dynamic_cast<UiTextureMat*>(texture->material);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->textureSource, &source);
    EXPECT_EQ(own->scrollSpeed.x, 0.25f);

    // There is no named texture to grey out: the dynamic material stays.
    texture->setDisabled(true);
    EXPECT_EQ(texture->material, own);
    texture->setDisabled(false);
    EXPECT_EQ(texture->material, own);

    // A clone shows the same material; whichever goes last frees it, once (the sanitizer checks).
    auto clone = std::shared_ptr<Persistable>(texture->clone());
    auto* copy = dynamic_cast<WindowTexture*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->material, own);
    EXPECT_TRUE(copy->ownsMaterial());
    // Drops the original while the clone still uses the material. The read on the next line would
    // touch freed memory if the original had taken the material with it.
    texture.reset();
    EXPECT_EQ(dynamic_cast<UiTextureMat*>(copy->material)->textureSource, &source);
    // A clone restored from overrides keeps the material it was given.
    EXPECT_TRUE(copy->onRestored());
    EXPECT_EQ(copy->material, own);

    // A named texture replaces it.
    copy->setTexture("named");
    // The clone carried over the scroll speed of 0.25, so the same name leads back to the very
    // material the original had at first.
    EXPECT_EQ(copy->material, shared);
    EXPECT_FALSE(copy->ownsMaterial());
}

// Each row lays a texture out in a 128 x 64 window and checks where two opposite corners land. For
// an unrotated mapping those two points fix both scale and offset.
TEST(WindowTextureMatrix, SourceRectanglesOneToOneAndTheWholeTexture)
{
    struct Case {
        const char* what;
        Vector2i dim;
        Vector2i position;
        Vector2i size;
        bool oneToOne;
        // The expected result of updateTextureMatrix, true only where the source rectangle was
        // used. One to one returns false although it does change the matrix.
        bool applied;
        // (u', v') at (0, 0) and at (1, 1).
        Vector2 at0;
        Vector2 at1;
    };
    // Source rows divide by dim: 128 / 256 = 0.5 and 64 / 256 = 0.25. One to one scales by window
    // over texture, again 0.5 and 0.25, and centres the result: u starts at (1 - 0.5) / 2 = 0.25
    // and v at (1 - 0.25) / 2 = 0.375, ending at 0.75 and 0.625.
    const Case cases[] = {
        {"the top-left 128 x 64", {256, 256}, {0, 0}, {128, 64}, false, true, {0, 0}, {0.5f, 0.25f}},
        {"the bottom-right quarter", {256, 256}, {128, 128}, {128, 128}, false, true, {0.5f, 0.5f}, {1, 1}},
        {"one to one in 128 x 64 ignores the source", {256, 256}, {10, 10}, {20, 20}, true, false, {0.25f, 0.375f},
            {0.75f, 0.625f}},
        {"no dim: the whole texture", {0, 0}, {128, 128}, {128, 128}, false, false, {0, 0}, {1, 1}},
        {"a negative dim: the whole texture", {-256, 256}, {128, 128}, {128, 128}, false, false, {0, 0}, {1, 1}},
        {"one to one without dim: the whole texture", {0, 0}, {0, 0}, {0, 0}, true, false, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        PlatformGuard guard;
        WindowTexture t;
        t.dim = c.dim;
        t.mapOneToOne = c.oneToOne;
        // The call takes corners, not a size, so the bottom-right quarter becomes (128, 128, 256,
        // 256).
        t.setSourceRect({c.position.x, c.position.y, c.position.x + c.size.x, c.position.y + c.size.y});
        t.resize({800, 600}, {10, 20, 138, 84}); // 128 x 64
        EXPECT_EQ(t.windowSize, (Vector2i{128, 64})) << c.what;
        EXPECT_EQ(t.updateTextureMatrix(), c.applied) << c.what;
        const Vector2 a = mapped(t.textureMatrix, 0, 0), b = mapped(t.textureMatrix, 1, 1);
        EXPECT_FLOAT_EQ(a.x, c.at0.x) << c.what;
        EXPECT_FLOAT_EQ(a.y, c.at0.y) << c.what;
        EXPECT_FLOAT_EQ(b.x, c.at1.x) << c.what;
        EXPECT_FLOAT_EQ(b.y, c.at1.y) << c.what;
        // The row without a dim is left out, since it falls back to the whole texture and has a
        // scale of 1.
        if (c.oneToOne && c.dim.x > 0) {
            EXPECT_FLOAT_EQ(t.textureMatrix.m[0][0], 0.5f) << c.what;
            EXPECT_FLOAT_EQ(t.textureMatrix.m[1][1], 0.25f) << c.what;
        }
    }
}

// Clip space is 2 wide, so one of 800 pixels covers 2 / 800 and half a pixel is 1 / 800. The left
// edge lands at -1.00125 instead of -1. In y the sign flips, because window y grows downwards and
// clip y upwards.
TEST_F(WindowVisualsTest, AFullScreenWindowLandsHalfAPixelUpAndLeftOfTheClipCorners)
{
    // The screen rectangle decides, whatever size the window is laid out for.
    ScreenRect::instance()->setRect({100, 50, 900, 650});
    WindowColor visual;
    // The 1024 x 768 passed here must not matter, and neither must the origin (100, 50) of the
    // screen rectangle: only its 800 x 600 extent shows in the results.
    visual.resize({1024, 768}, {0, 0, 800, 600});
    const float w = 800, h = 600;
    const Vector3 topLeft = visual.screenMatrix.transformPoint({0, 0, 0});
    const Vector3 bottomRight = visual.screenMatrix.transformPoint({w, h, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -1 - 1 / w);
    EXPECT_FLOAT_EQ(topLeft.y, 1 + 1 / h);
    EXPECT_FLOAT_EQ(bottomRight.x, 1 - 1 / w);
    EXPECT_FLOAT_EQ(bottomRight.y, -1 + 1 / h);
}

TEST_F(WindowVisualsTest, RenderLoadsSetsParametersAndDrawsTheQuadInPassZero)
{
    auto color = restored<WindowColor>("object WindowColor { color = vec4(0.2, 0.4, 0.6, 0.8); }");
    auto border = restored<WindowBorder>("object WindowBorder { color = vec4(0.2, 0.4, 0.6, 0.8); }");
    ASSERT_TRUE(color && border);
    // A material cached by an earlier test may hold an effect of an earlier device.
    ASSERT_TRUE(color->material->load());
    color->material->paramsDirty = true;

    // Scale in the first four numbers, centre in the last two. It has to agree with the rectangle
    // (350, 275, 450, 325) given to resize, whose centre is (400, 300).
    const Matrix32 transform{100, 0, 0, 50, 400, 300}; // a 100 x 50 window centred on the screen
    RenderContext frame;
    frame.time = 2.5f;
    int round = 0;
    for (WindowColor* v : {color.get(), static_cast<WindowColor*>(border.get())}) {
        state().calls.clear();
        state().draws.clear();
        v->resize({800, 600}, {350, 275, 450, 325});
        v->render(transform, frame, 0.5f);
        std::vector<std::string> sequence;
        // Keeps only calls that start with one of these names, so parameter and state calls may
        // change without breaking the test. Their relative order is kept.
        for (const std::string& call : state().calls)
            if (call.rfind("createEffect", 0) == 0 || call.rfind("beginPass", 0) == 0 || call.rfind("drawPrimitive", 0) == 0
                || call.rfind("endPass", 0) == 0)
                sequence.push_back(call);
        // The first round is the fill and the second the border. They differ only in the first
        // argument of drawPrimitive.
        if (round++ == 0)
            EXPECT_THAT(sequence, ElementsAre("beginPass uicolor Main P0", "drawPrimitive 6 0 2", "endPass uicolor"));
        else
            EXPECT_THAT(sequence, ElementsAre("beginPass uicolor Main P0", "drawPrimitive 2 0 2", "endPass uicolor"));

        ASSERT_EQ(state().draws.size(), 1u);
        const auto& drawn = *state().draws.back().effect;
        EXPECT_THAT(drawn.values.at("color"), ElementsAre(0.2f, 0.4f, 0.6f, 0.8f));
        EXPECT_THAT(drawn.values.at("Alpha"), ElementsAre(0.5f));
        // World = window x screen: the quad's corner (-0.5, -0.5) is the window's top left.
        const Matrix43 combined = [&] {
            // The same window transform as above, lifted into a Matrix43. The window matrix stands
            // on the left because it is applied to the point first.
            Matrix43 world;
            world.setRow(0, {100, 0, 0});
            world.setRow(1, {0, 50, 0});
            world.setTranslation({400, 300, 0});
            return world * v->screenMatrix;
        }();
        // The effect receives four rows of four floats, so the translation starts at index 12,
        // while Matrix43 has only three columns.
        const auto& m = drawn.values.at("WorldMat");
        ASSERT_EQ(m.size(), 16u);
        EXPECT_FLOAT_EQ(m[0], combined.m[0][0]);
        EXPECT_FLOAT_EQ(m[5], combined.m[1][1]);
        EXPECT_FLOAT_EQ(m[12], combined.m[3][0]);
        EXPECT_FLOAT_EQ(m[13], combined.m[3][1]);
        const Vector3 corner = combined.transformPoint({-0.5f, -0.5f, 0});
        // The quad corner goes to -0.5 * 100 + 400 = 350 and -0.5 * 50 + 300 = 275. In clip space
        // that is 0.875 - 1 - 0.00125 = -0.12625 for x.
        EXPECT_FLOAT_EQ(corner.x, 2 * 350.0f / 800 - 1 - 1.0f / 800);
        EXPECT_FLOAT_EQ(corner.y, 1 - 2 * 275.0f / 600 + 1.0f / 600);
        EXPECT_THAT(drawn.values.at("TexMat"),
            ::testing::ElementsAreArray({1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}));
    }

    // A dynamic texture's material is loaded at its first render.
    NoTexture source;
    WindowTexture dynamic;
    // A visual built directly has no quad yet, unlike a restored one.
    WindowManager::instance()->setVisualQuad(dynamic);
    dynamic.setDynamicTexture(&source);
    ASSERT_FALSE(dynamic.material->isLoaded());
    state().calls.clear();
    state().draws.clear();
    dynamic.resize({800, 600}, {350, 275, 450, 325});
    dynamic.render(transform, frame, 1.0f);
    EXPECT_TRUE(dynamic.material->isLoaded());
    EXPECT_TRUE(state().hasCall("createEffect uitexture"));
    EXPECT_EQ(state().draws.size(), 1u);

    // Without the quad or a material nothing is drawn.
    state().draws.clear();
    // This one has a material but no quad, and the plain visual below has the quad but no
    // material, so each shows one missing part on its own.
    WindowColor unplaced;
    unplaced.setColor({1, 1, 1, 1});
    unplaced.resize({800, 600}, {0, 0, 10, 10});
    unplaced.render(transform, frame, 1.0f);
    WindowVisual plain;
    WindowManager::instance()->setVisualQuad(plain);
    plain.render(transform, frame, 1.0f);
    EXPECT_TRUE(state().draws.empty());
}
