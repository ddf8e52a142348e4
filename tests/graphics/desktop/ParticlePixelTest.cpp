/*
 * Runs particle systems from definition to pixels and measures the sprites on the back buffer. A
 * test writes a texture, saves its definitions to a particle file that the manager loads, and
 * places emitters. Then update() brings the particles to life and frame() draws them, so that
 * order matters. Expected positions come from projecting world points with the same camera that
 * views the scene.
 */
#include "SceneDrawingTest.h"
#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/GraphicsRandom.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleManager.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteBatch.h"
#include "graphics/materials/Effect.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/ImageFiles.h"
#include "support/Channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vx {
namespace particlePixelTest {


// pixelOf scales by these sizes as well, so they must stay the size of the frame the base class is
// given.
constexpr int frameWidth = 128;
constexpr int frameHeight = 96;

void setCurve(ParticleSystemDef& system, int index, float value)
{
    // A single point makes the curve constant. The index is not checked and must lie within the
    // curves.
    system.curves[static_cast<size_t>(index)].points = {{0.0f, value}};
}

// One particle per emitter at its first update (rate 0.5: the next is due in 2 s), long-lived,
// unmoving, of the given size and colour, full opacity.
ParticleSystemDef still(const std::string& name, const std::string& texture, float size, float red, float green,
                        float blue)
{
    ParticleSystemDef system;
    system.name = name;
    system.textureName = texture;
    // Curve 5 is the long life and curve 7 the emission rate, so one small update gives one
    // particle that stays.
    setCurve(system, 5, 100.0f);
    setCurve(system, 7, 0.5f);
    setCurve(system, 13, size);
    setCurve(system, 15, 1.0f);
    // Colour curves run from 0 to 255, unlike the opacity above, where 1 is full.
    setCurve(system, 17, red);
    setCurve(system, 18, green);
    setCurve(system, 19, blue);
    return system;
}

// The game's particle manager and renderer on the desktop device (no post-processing), the
// shipped particle effects, and a camera 10 units from the origin.
class ParticlePixelTest : public test::SceneDrawingTest {
protected:
    ParticlePixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        // A fixed seed makes random choices repeat from run to run.
        GraphicsRandom::instance()->seed(1);
        camera = frameCamera();
        orbit(0.0f);
        currentCamera = camera;
        manager = ParticleManager::instance();
    }
    void TearDown() override
    {
        manager->init("");
        SpriteBatch::instance()->shutdown();
        SceneDrawingTest::TearDown();
    }

    // The camera 10 units from the origin, looking at it, turned by yaw.
    void orbit(float yaw) { SceneDrawingTest::orbit(*camera, yaw, 10.0f); }
    void writeTexture(const std::string& name, int size, const std::vector<uint32_t>& pixels)
    {
        // Definitions name the same file relative to the textures folder, with its extension:
        // "particles/cells.png" for "cells".
        const auto path = data.path() / "textures" / "particles" / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(test::writePng(path.string(), size, size, pixels));
    }
    void load(const std::vector<ParticleSystemDef>& systems)
    {
        // Going through a real file means the manager reads the definitions by its normal loading
        // path. A second call overwrites the file and initialises the manager again.
        const std::string path = (data.path() / "particle.dat").string();
        ASSERT_TRUE(ParticleFileWriter::save(path, ParticleFileWriter::write(systems)));
        manager->init(path);
    }
    ParticleEmitter* emitAt(const char* system, const Vector3& at)
    {
        // The name must belong to a loaded system. The emitter is moved before the first update,
        // so its particle is born at the given place.
        ParticleEmitter* emitter = manager->spawnEmitter(manager->findSystem(system));
        emitter->transform.setTranslation(at);
        return emitter;
    }
    Image frame()
    {
        // The particles must be handed to the renderer before render(), and the back buffer read
        // after it.
        manager->draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }
    // Where a world point lands on the frame.
    void pixelOf(const Vector3& point, int& x, int& y) const
    {
        // Maps -1..1 to pixels and flips y, since rows count downwards: (0, 0) lands on (64, 48)
        // and (0.5, 0.5) on (96, 24).
        const Vector3 ndc = camera->project(point);
        x = static_cast<int>((ndc.x + 1.0f) * 0.5f * frameWidth);
        y = static_cast<int>((1.0f - ndc.y) * 0.5f * frameHeight);
    }
    // The box of pixels brighter than the background.
    static void litBox(const Image& picture, int& left, int& top, int& right, int& bottom)
    {
        // The box starts inside out, so the first lit pixel sets all four sides. A black picture
        // leaves it that way, with right - left negative. The sides are inclusive, so a width is
        // right - left + 1.
        left = picture.width;
        top = picture.height;
        right = bottom = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if ((picture.at(x, y) & 0xffffff) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }

    std::shared_ptr<Camera> camera;
    ParticleManager* manager = nullptr;
};

using test::blue;
using test::green;
using test::red;

TEST_F(ParticlePixelTest, AdditiveSpritesBrightenWhereTheyOverlap)
{
    writeTexture("whiteglow", 8, std::vector<uint32_t>(64, 0xffffffffu));
    // Red is 100 so that two layers add up to 200, short of the 255 at which the sum would clip.
    ParticleSystemDef glow = still("glow", "particles/whiteglow.png", 2.0f, 100.0f, 0.0f, 0.0f);
    glow.additive = true;
    load({glow});
    // Sprites 2 units wide at -0.6 and 0.6 span -1.6..0.4 and -0.4..1.6. They overlap from -0.4 to
    // 0.4, so the samples at -1.2 and 1.2 each meet one sprite and the sample at 0 meets both.
    emitAt("glow", {-0.6f, 0.0f, 0.0f});
    emitAt("glow", {0.6f, 0.0f, 0.0f});
    manager->update(0.01f);
    ASSERT_EQ(manager->liveCount(), 2);
    const Image picture = frame();
    savePicture(picture);

    int lx = 0, rx = 0, cx = 0, y = 0;
    pixelOf({-1.2f, 0.0f, 0.0f}, lx, y);
    pixelOf({1.2f, 0.0f, 0.0f}, rx, y);
    pixelOf({0.0f, 0.0f, 0.0f}, cx, y);
    // One sprite alone, both overlapping, and black outside.
    EXPECT_NEAR(red(picture.at(lx, y)), 100u, 3) << std::hex << picture.at(lx, y);
    EXPECT_NEAR(red(picture.at(rx, y)), 100u, 3) << std::hex << picture.at(rx, y);
    EXPECT_NEAR(red(picture.at(cx, y)), 200u, 4) << std::hex << picture.at(cx, y);
    EXPECT_EQ(picture.at(2, 2) & 0xffffff, 0u);
    // Green and blue stay at zero, so the overlap brightens in the sprite's own colour only.
    EXPECT_EQ(picture.at(cx, y) & 0xffff, 0u);
}

TEST_F(ParticlePixelTest, AFourFrameAtlasShowsTheCellItsFrameCurveNames)
{
    // Cells: red, green (top), blue, yellow (bottom).
    std::vector<uint32_t> cells(256 * 256);
    const uint32_t colours[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u};
    // Cells count along the rows: texel (200, 50) gives 0 * 2 + 1, the green cell.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            cells[static_cast<size_t>(y * 256 + x)] = colours[(y / 128) * 2 + x / 128];
    writeTexture("cells", 256, cells);
    for (int frameIndex = 0; frameIndex < 4; ++frameIndex) {
        // White at full strength leaves the texture's colours as they are, so pixels can be
        // compared with the cells directly.
        ParticleSystemDef atlas = still("atlas", "particles/cells.png", 3.0f, 255.0f, 255.0f, 255.0f);
        atlas.frameCount = 4;
        // The half keeps the value clear of whole numbers: 2.5 names cell 2 without hanging on
        // rounding at its edge.
        setCurve(atlas, 22, static_cast<float>(frameIndex) + 0.5f);
        load({atlas});
        emitAt("atlas", {});
        manager->update(0.01f);
        const Image picture = frame();
        savePicture(picture, std::to_string(frameIndex));
        int left = 0, top = 0, right = 0, bottom = 0;
        litBox(picture, left, top, right, bottom);
        // Without this check an empty box would skip the loops below and pass with no wrong
        // pixels.
        ASSERT_GT(right - left, 10) << frameIndex;
        // Every lit pixel shows the named cell, none of its neighbours: the inset keeps them out.
        int wrong = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const uint32_t pixel = picture.at(x, y);
                // Background pixels inside the box are passed over. Alpha is forced to opaque
                // because the expected colours carry 0xff there.
                if ((pixel & 0xffffff) != 0 && !colourNear(pixel | 0xff000000u, colours[frameIndex], 3))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "frame " << frameIndex;
    }
}

TEST_F(ParticlePixelTest, ASpriteKeepsItsScreenSizeWhenTheCameraTurnsAroundIt)
{
    writeTexture("whitequad", 8, std::vector<uint32_t>(64, 0xffffffffu));
    load({still("quad", "particles/whitequad.png", 2.0f, 255.0f, 255.0f, 255.0f)});
    emitAt("quad", {});
    manager->update(0.01f);
    int widths[2] = {};
    int heights[2] = {};
    // Turning by 1.3 radians, about 74 degrees, would narrow a quad fixed in the world to roughly
    // a quarter of its width.
    const float yaws[2] = {0.0f, 1.3f};
    // No update runs between the two views, so the same particle is drawn both times and only the
    // camera differs.
    for (int i = 0; i < 2; ++i) {
        orbit(yaws[i]);
        const Image picture = frame();
        savePicture(picture, std::to_string(i));
        int left = 0, top = 0, right = 0, bottom = 0;
        litBox(picture, left, top, right, bottom);
        widths[i] = right - left + 1;
        heights[i] = bottom - top + 1;
        int cx = 0, cy = 0;
        pixelOf({}, cx, cy);
        // Whole-number halving and the truncation in pixelOf can each shift the centre, hence the
        // tolerance of one pixel.
        EXPECT_NEAR((left + right) / 2, cx, 1) << i;
        EXPECT_NEAR((top + bottom) / 2, cy, 1) << i;
        // Two empty boxes would have equal widths and satisfy the comparison after the loop, so a
        // minimum size is required first.
        EXPECT_GT(widths[i], 8) << i;
    }
    EXPECT_NEAR(widths[0], widths[1], 1);
    EXPECT_NEAR(heights[0], heights[1], 1);
}

} // namespace particlePixelTest
} // namespace vx
