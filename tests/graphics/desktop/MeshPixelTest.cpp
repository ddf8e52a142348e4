#include "SceneDrawingTest.h"
#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/Lines.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Renderer.h"
#include "graphics/materials/Effect.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/Channels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace meshPixelTest {

constexpr int frameWidth = 128;
constexpr int frameHeight = 96;

// Meshes drawn through the renderer with the game's effects, textures and mesh files, seen by a
// camera placed for each test; the expectations come from where the camera puts world points.
using test::blue;
using test::green;
using test::red;

class MeshPixelTest : public test::SceneDrawingTest {
protected:
    MeshPixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("textures");
        data.copyBundled("meshes");
        MeshLibrary::instance()->clear();
        // Light running down and forward (+z): the faces towards -z and +y are lit.
        renderer.lightDirection = Vector3(0.0f, -0.6f, 0.8f);
    }
    void TearDown() override
    {
        MeshLibrary::instance()->clear();
        SceneDrawingTest::TearDown();
    }

    // A perspective camera at `position`, turned by yaw and pitch (down is positive).
    void placeCamera(const Vector3& position, float yaw, float pitch)
    {
        auto camera = frameCamera();
        camera->angles = {yaw, pitch, 0.0f};
        camera->setPosition(position);
        currentCamera = camera;
    }
    // The pixel a world point lands on.
    uint32_t at(const Image& frame, const Vector3& point)
    {
        const auto [x, y] = pixelOf(point);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < frameWidth && y < frameHeight) << x << ", " << y;
        return frame.at(std::clamp(x, 0, frameWidth - 1), std::clamp(y, 0, frameHeight - 1));
    }
    // Any pixel within `radius` of the point's pixel that passes the test.
    template <class Test>
    bool anyNear(const Image& frame, const Vector3& point, int radius, Test test)
    {
        const auto [cx, cy] = pixelOf(point);
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < frameWidth && y < frameHeight && test(frame.at(x, y)))
                    return true;
        return false;
    }
    // Draws the drawables' submitted items as one frame; its materials were made for other
    // tests' devices, so they are loaded for this one.
    Image draw(const std::vector<Drawable*>& drawables)
    {
        for (Drawable* drawable : drawables) {
            renderer.worldTransform = Matrix43::identity();
            drawable->submit(renderer, 1.0f);
        }
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }

};

TEST_F(MeshPixelTest, ATexturedBoxShowsItsTextureOnTheFacesInViewAndItsNormalsInBlue)
{
    std::shared_ptr<Mesh> box;
    ASSERT_TRUE(MeshLibrary::instance()->getMesh("box", box)) << trace();
    placeCamera({0.0f, 3.0f, -4.0f}, 0.0f, std::atan2(3.0f, 4.0f));
    const Image frame = draw({box.get()});
    savePicture(frame);
    ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    EXPECT_EQ(frame.at(1, 1), 0xff000000u) << "the clear colour around the box";
    EXPECT_EQ(frame.at(frameWidth - 2, frameHeight - 2), 0xff000000u);
    // The front face (lit at 0.4 + 0.6 x 0.8): the dark red diamond in the middle, orange
    // towards the corners.
    const uint32_t middle = at(frame, {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(red(middle) > 90 && red(middle) < 150 && green(middle) < 40 && blue(middle) < 40) << std::hex << middle;
    const uint32_t corner = at(frame, {-0.7f, 0.7f, -1.0f});
    EXPECT_TRUE(red(corner) > 170 && green(corner) > 70 && green(corner) < 120 && blue(corner) < 50) << std::hex << corner;
    // The top face, lit less.
    const uint32_t top = at(frame, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(red(top) > 70 && red(top) < red(middle) && green(top) < 40) << std::hex << top;

    // The normals drawable adds a blue line along each vertex normal; one stands up from the top
    // face's near left corner against the black.
    auto normals = box->createNormalsDrawable();
    ASSERT_TRUE(normals);
    const Image lined = draw({box.get(), normals.get()});
    savePicture(lined, "normals");
    const auto isBlue = [](uint32_t c) { return blue(c) > 180 && red(c) < 60 && green(c) < 60; };
    EXPECT_FALSE(anyNear(frame, {-1.0f, 1.5f, -1.0f}, 1, isBlue));
    EXPECT_TRUE(anyNear(lined, {-1.0f, 1.5f, -1.0f}, 1, isBlue));
    EXPECT_TRUE(anyNear(lined, {1.0f, 1.0f, -1.6f}, 1, isBlue)) << "out of the front face's corner";
}

TEST_F(MeshPixelTest, APursuitArrowShowsItsHeadOverThreeUnitsAndItsTailBehind)
{
    std::shared_ptr<Mesh> arrow;
    ASSERT_TRUE(MeshLibrary::instance()->createArrowMesh({6, 0, 0}, {12, 0, 0}, {0, 0, 0}, 10, true, arrow));
    placeCamera({6.0f, 14.0f, -5.0f}, 0.0f, std::atan2(14.0f, 5.0f));
    const Image frame = draw({arrow.get()});
    savePicture(frame);
    ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    const auto isHead = [](uint32_t c) { return red(c) > 60 && red(c) < 100 && green(c) > 200 && blue(c) > 60 && blue(c) < 100; };
    const auto isTail = [](uint32_t c) { return red(c) > 25 && red(c) < 55 && green(c) > 130 && green(c) < 170 && blue(c) < 55; };
    // Samples stay a few pixels clear of every edge, of the tip above all: the texture wraps there,
    // and how much of its far column bleeds into the tip's pixels varies with the rasteriser.
    for (float back : {0.8f, 1.5f, 2.3f})
        EXPECT_TRUE(isHead(at(frame, {12.0f - back, 0.0f, 0.0f}))) << back << std::hex << " " << at(frame, {12.0f - back, 0, 0});
    for (float back : {4.0f, 6.0f, 9.0f, 11.5f})
        EXPECT_TRUE(isTail(at(frame, {12.0f - back, 0.0f, 0.0f}))) << back << std::hex << " " << at(frame, {12.0f - back, 0, 0});
    // Transparent around the shapes: beside the narrow end of the head, beside the tail's band, past
    // either end.
    for (const Vector3& outside : {Vector3(11.2f, 0, 1.0f), Vector3(6.0f, 0, 1.2f), Vector3(6.0f, 0, -1.2f),
                                   Vector3(13.0f, 0, 0), Vector3(-1.0f, 0, 0)})
        EXPECT_EQ(at(frame, outside), 0xff000000u) << outside.x << ", " << outside.z;
}

TEST_F(MeshPixelTest, TheSelectedQuadShowsFury)
{
    std::shared_ptr<Mesh> quad;
    ASSERT_TRUE(MeshLibrary::instance()->getMesh("selected", quad));
    placeCamera({0.0f, 5.0f, -24.0f}, 0.0f, 0.0f);
    const Image frame = draw({quad.get()});
    savePicture(frame);
    ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    // Unlit (the quad has no normals): the texture at its ambient 0.4.
    const uint32_t middle = at(frame, {0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(red(middle) > 40 && red(middle) < 75 && green(middle) < 20) << std::hex << middle;
    const uint32_t field = at(frame, {-7.0f, 8.0f, 0.0f});
    EXPECT_TRUE(red(field) > 75 && green(field) > 30 && green(field) < 60 && blue(field) < 25) << std::hex << field;
    EXPECT_EQ(at(frame, {0.0f, 12.0f, 0.0f}), 0xff000000u) << "above the quad";
    EXPECT_EQ(at(frame, {-13.0f, 5.0f, 0.0f}), 0xff000000u) << "beside it";
}

} // namespace meshPixelTest
} // namespace vx
