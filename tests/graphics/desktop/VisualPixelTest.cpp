#include "SceneDrawingTest.h"
#include "SkinnedTube.h"
#include "brask/Camera.h"
#include "brask/io/DocumentText.h"
#include "graphics/Device.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Renderer.h"
#include "graphics/TextureLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vx {
namespace visualPixelTest {


constexpr int frameWidth = 128;
constexpr int frameHeight = 128;

// Visuals from the library drawn through the renderer (no post-processing) with the shipped
// effects, lit along the view, seen by a camera 10 units from the origin looking at it.
class VisualPixelTest : public test::SceneDrawingTest {
protected:
    VisualPixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        camera = frameCamera();
        renderer.lightDirection = orbit(*camera, 0.0f, 10.0f);
        currentCamera = camera;
    }
    void TearDown() override
    {
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        TextureLibrary::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    void writeTexture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
    {
        data.write("textures/" + name, test::encodeImage(test::ImageFormat::Bmp, width, height, pixels));
    }

    // The visual's frame as the owner draws it: bones under the world matrix, update, draw.
    Image frame(Visual& visual, const Matrix43& world)
    {
        visual.updateBones(world);
        visual.update(0.0f);
        visual.draw(renderer, 1.0f);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }
    // Where a world point lands on the frame.
    void pixelOf(const Vector3& point, int& x, int& y) const
    {
        const Vector3 ndc = camera->project(point);
        x = static_cast<int>((ndc.x + 1.0f) * 0.5f * frameWidth);
        y = static_cast<int>((1.0f - ndc.y) * 0.5f * frameHeight);
    }
    bool covered(const Image& picture, const Vector3& point) const
    {
        int x = 0;
        int y = 0;
        pixelOf(point, x, y);
        return (picture.at(x, y) & 0xffffff) != 0;
    }

    std::shared_ptr<Camera> camera;
};

TEST_F(VisualPixelTest, TheSkinnedTubeBendsAtItsJointAndKeepsItsLowerHalf)
{
    // The model as the skinned model tool writes it.
    auto model = skinned::makeSkinnedTube();
    ASSERT_TRUE(model);
    data.write("definitions/meshes/skinnedtube.bpf", DocumentText::write(*model));
    writeTexture("skinnedtube.bmp", 2, 2, std::vector<uint32_t>(4, 0xfff0c040));
    std::shared_ptr<Visual> tube;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("skinnedtube", tube)) << trace();

    // The tube stands from y = -2 to 2, its joint at the origin.
    const Matrix43 world = [] {
        Matrix43 m;
        m.setTranslation({0.0f, -2.0f, 0.0f});
        return m;
    }();
    ASSERT_TRUE(tube->playAnimation("bend"));
    tube->update(0.0f);
    const Image start = frame(*tube, world);
    savePicture(start, "start");
    // The middle of the animation: the upper bone a quarter turn over.
    tube->update(static_cast<float>(skinned::TubeModel::bendFrame) / 30.0f);
    const Image middle = frame(*tube, world);
    savePicture(middle, "middle");

    // Along the lower bone, below the blended joint and the upper half lying across (a tube's
    // radius below the joint), the very same pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    pixelOf({-1.0f, -0.8f, 0.0f}, left, top);
    pixelOf({1.0f, -2.5f, 0.0f}, right, bottom);
    int lowerCovered = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool a = (start.at(x, y) & 0xffffff) != 0;
            const bool b = (middle.at(x, y) & 0xffffff) != 0;
            EXPECT_EQ(a, b) << "pixel " << x << ", " << y;
            lowerCovered += a ? 1 : 0;
        }
    EXPECT_GT(lowerCovered, 20);
    EXPECT_TRUE(covered(start, {0.0f, -1.0f, 0.0f}));

    // The upper bone stood up at the start and lies across at the middle, to one side.
    EXPECT_TRUE(covered(start, {0.0f, 1.5f, 0.0f}));
    EXPECT_FALSE(covered(middle, {0.0f, 1.5f, 0.0f}));
    const bool toLeft = covered(middle, {-1.5f, 0.0f, 0.0f});
    const bool toRight = covered(middle, {1.5f, 0.0f, 0.0f});
    EXPECT_NE(toLeft, toRight);
    EXPECT_FALSE(covered(start, {-1.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(covered(start, {1.5f, 0.0f, 0.0f}));
}

TEST_F(VisualPixelTest, ALibraryVisualAroundTheTexturedBoxIsDrawnWhereTheWorldMatrixPutsIt)
{
    // The game's box mesh (two units wide, fury.jpg: a dark red diamond in the middle of each
    // face), which has no visual definition of its own.
    data.copyBundled("textures");
    data.copyBundled("meshes");
    std::shared_ptr<Visual> visual;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("box", visual)) << trace();
    renderer.lightDirection = Vector3(0.0f, -0.6f, 0.8f);

    const Matrix43 world = [] {
        Matrix43 m;
        m.setTranslation({2.5f, 1.0f, 0.0f});
        return m;
    }();
    const Image picture = frame(*visual, world);
    savePicture(picture);

    // The front face's middle, where the world matrix moved it, and nothing where the box stood.
    int x = 0;
    int y = 0;
    pixelOf({2.5f, 1.0f, -1.0f}, x, y);
    const uint32_t middle = picture.at(x, y);
    const auto red = static_cast<int>(middle >> 16 & 0xff);
    EXPECT_TRUE(red > 90 && red < 150 && (middle >> 8 & 0xff) < 40 && (middle & 0xff) < 40) << std::hex << middle;
    EXPECT_FALSE(covered(picture, {0.0f, 0.0f, -1.0f}));
    EXPECT_FALSE(covered(picture, {-2.5f, -1.0f, -1.0f}));
    // The front top-right corner (the camera sees the box's left side only): nothing right of
    // it or above it.
    int cornerX = 0;
    int cornerY = 0;
    pixelOf({3.5f, 2.0f, -1.0f}, cornerX, cornerY);
    EXPECT_NE(picture.at(cornerX - 2, cornerY + 2) & 0xffffff, 0u);
    EXPECT_EQ(picture.at(cornerX + 2, cornerY + 2) & 0xffffff, 0u);
    EXPECT_EQ(picture.at(cornerX - 2, cornerY - 2) & 0xffffff, 0u);
}

} // namespace visualPixelTest
} // namespace vx
