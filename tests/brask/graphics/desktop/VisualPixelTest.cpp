#include "SkinnedTube.h"
#include "brask/Camera.h"
#include "brask/graphics/Device.h"
#include "brask/graphics/IndexBufferFactory.h"
#include "brask/graphics/MeshLibrary.h"
#include "brask/graphics/Renderer.h"
#include "brask/graphics/StaticMesh.h"
#include "brask/graphics/TextureLibrary.h"
#include "brask/graphics/VertexBufferFactory.h"
#include "brask/graphics/Visual.h"
#include "brask/graphics/VisualLibrary.h"
#include "brask/graphics/materials/Effect.h"
#include "brask/graphics/materials/TextureDef.h"
#include "brask/io/DocumentText.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;

constexpr int frameWidth = 128;
constexpr int frameHeight = 128;

// Visuals from the library drawn through the renderer (no post-processing) with the shipped
// effects, lit along the view, seen by a camera 10 units from the origin looking at it.
class VisualPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(Device::instance()->resetDevice(frameWidth, frameHeight, device().presentParameters().backBufferFormat,
                                                    false));
        data.copyBundled("effects");
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        renderer.init(platform::Platform::instance().window(), nullptr);
        renderer.postProcessing = false;
        camera = std::make_shared<Camera>();
        camera->setBounds({-1000.0f, -1000.0f, -1000.0f}, 1000.0f, 1000.0f, 1000.0f);
        camera->aspectRatio = static_cast<float>(frameWidth) / frameHeight;
        camera->screenWidth = frameWidth;
        camera->screenHeight = frameHeight;
        camera->updateProjection();
        camera->angles = {0.0f, 0.0f, 0.0f};
        camera->rebuildView();
        const Vector3 forward = Matrix43::invert(camera->view()).row(2).normalized();
        camera->setPosition(forward * -10.0f);
        camera->rebuildView();
        camera->updateViewProjection();
        currentCamera = camera;
        renderer.lightDirection = forward;
    }
    void TearDown() override
    {
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        currentCamera.reset();
        TextureLibrary::instance()->releaseAll();
        DrawingTest::TearDown();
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
        // Materials live in their cache across tests: load each on this test's device.
        for (const auto& entry : visual.drawables()) {
            if (auto* mesh = dynamic_cast<Mesh*>(entry.drawable.get())) {
                for (Effect* material : mesh->materials()) {
                    EXPECT_TRUE(material && material->load()) << trace();
                    if (material)
                        material->paramsDirty = true;
                }
            }
        }
        visual.draw(renderer, 1.0f);
        EXPECT_TRUE(renderer.render()) << trace();
        Image picture;
        picture.width = frameWidth;
        picture.height = frameHeight;
        EXPECT_EQ(device().getBackBufferData(picture.pixels), GraphicsResult::Ok);
        return picture;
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

    test::DataFolder data;
    Renderer renderer;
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

// A unit box (-0.5 to 0.5) of six faces, each with u running along x (or z on the sides) and
// its outward normal, in the mesh declaration, with "box.bmp".
std::shared_ptr<StaticMesh> makeBox()
{
    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Normal);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    // Each face: its normal and two axes across it.
    const Vector3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                 {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const auto& face : faces) {
        const auto first = static_cast<uint16_t>(vertices.size() / 8);
        for (const auto& [s, t] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
            const Vector3 p = face[0] * 0.5f + face[1] * s + face[2] * t;
            vertices.insert(vertices.end(), {p.x, p.y, p.z, face[0].x, face[0].y, face[0].z, s + 0.5f, 0.5f - t});
        }
        // Clockwise seen from outside: the face's front.
        const bool turned = dot(cross(face[1], face[2]), face[0]) < 0.0f;
        const auto b = static_cast<uint16_t>(first + 1);
        const auto c = static_cast<uint16_t>(first + 2);
        const auto d = static_cast<uint16_t>(first + 3);
        if (turned)
            indices.insert(indices.end(), {first, c, b, first, d, c});
        else
            indices.insert(indices.end(), {first, b, c, first, c, d});
    }
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(declaration, static_cast<int>(vertices.size() / 8), false,
                                                                  false);
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(static_cast<int>(indices.size()));
    if (!vb || !ib)
        return nullptr;
    std::memcpy(vb->lock(false), vertices.data(), vertices.size() * sizeof(float));
    vb->unlock();
    std::memcpy(ib->lock(false), indices.data(), indices.size() * 2);
    ib->unlock();
    return std::make_shared<StaticMesh>(std::move(vb), std::move(ib),
                                        MeshDictionary({Submesh{0, 24, 0, 12, 0}}),
                                        std::vector<std::shared_ptr<MaterialDefinition>>{std::make_shared<TextureDef>("box.bmp")});
}

TEST_F(VisualPixelTest, ALibraryVisualAroundTheTexturedBoxIsDrawnWhereTheWorldMatrixPutsIt)
{
    auto box = makeBox();
    ASSERT_TRUE(box);
    box->setName("box");
    data.write("meshes/box.msh", DocumentText::write(*box));
    // Red on the left half of each face, green on the right.
    writeTexture("box.bmp", 4, 1, {0xffff0000, 0xffff0000, 0xff00ff00, 0xff00ff00});
    std::shared_ptr<Visual> visual;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("box", visual)) << trace();

    // Twice the size, at (2, 1, 0).
    Matrix43 world;
    world.setRow(0, {2, 0, 0});
    world.setRow(1, {0, 2, 0});
    world.setRow(2, {0, 0, 2});
    world.setTranslation({2.0f, 1.0f, 0.0f});
    const Image picture = frame(*visual, world);
    savePicture(picture);

    EXPECT_TRUE(covered(picture, {2.0f, 1.0f, -1.0f}));
    EXPECT_FALSE(covered(picture, {0.0f, 1.0f, -1.0f}));
    EXPECT_FALSE(covered(picture, {2.0f, -1.0f, -1.0f}));
    EXPECT_FALSE(covered(picture, {-2.0f, -1.0f, -1.0f}));
    // The texture: red on the left of the face, green on the right.
    int x = 0;
    int y = 0;
    pixelOf({1.5f, 1.0f, -1.0f}, x, y);
    const uint32_t leftSide = picture.at(x, y);
    EXPECT_GT((leftSide >> 16) & 0xff, 0x40u) << std::hex << leftSide;
    EXPECT_EQ((leftSide >> 8) & 0xff, 0u) << std::hex << leftSide;
    pixelOf({2.5f, 1.0f, -1.0f}, x, y);
    const uint32_t rightSide = picture.at(x, y);
    EXPECT_GT((rightSide >> 8) & 0xff, 0x40u) << std::hex << rightSide;
    EXPECT_EQ((rightSide >> 16) & 0xff, 0u) << std::hex << rightSide;
    // The box's far top-right corner in the picture is its front one (the camera sees its left
    // side only): nothing right of it or above it.
    int cornerX = 0;
    int cornerY = 0;
    pixelOf({3.0f, 2.0f, -1.0f}, cornerX, cornerY);
    EXPECT_NE(picture.at(cornerX - 2, cornerY + 2) & 0xffffff, 0u);
    EXPECT_EQ(picture.at(cornerX + 2, cornerY + 2) & 0xffffff, 0u);
    EXPECT_EQ(picture.at(cornerX - 2, cornerY - 2) & 0xffffff, 0u);
}

} // namespace
} // namespace vx
