/*
 * Checks how the visual library answers a request by name. It first tries the definition of that
 * name, keeps the restored visual and hands out copies of it; failing that, it wraps a copy of the
 * mesh of that name in a visual with a single bone, which it does not keep. The tests write their
 * files into the fixture's data directory, ask for a visual and then look at its bones, drawables
 * and controller. Both libraries are singletons, so they are emptied around each test.
 */
#include "EffectFixture.h"
#include "MeshSamples.h"
#include "SkeletonSamples.h"
#include "SkinnedTube.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Renderer.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/TextureDef.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vx {
namespace {

using ::testing::HasSubstr;

class VisualLibraryTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        library().clear();
        MeshLibrary::instance()->clear();
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
    }
    void TearDown() override
    {
        // The libraries are emptied before the base fixture is taken down, so what they keep goes
        // while that fixture is still set up.
        library().clear();
        MeshLibrary::instance()->clear();
        EffectFixture::TearDown();
    }

    static VisualLibrary& library() { return *VisualLibrary::instance(); }

    // meshes/<name>.msh holding a triangle.
    void writeMeshFile(const std::string& name)
    {
        auto mesh = test::makeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2}, {{0, 3, 0, 1, 0}},
                                   {std::make_shared<TextureDef>("a.bmp")});
        // The name goes into the document; tests compare the restored drawable's name with it.
        mesh->setName(name);
        data.write("meshes/" + name + ".msh", test::documentOf(*mesh));
    }
    // The skinned tube as the definition of `name`.
    void writeDefinition(const std::string& name)
    {
        auto tube = skinned::makeSkinnedTube();
        // A fatal assertion only leaves this helper; the calling test goes on without the
        // definition file.
        ASSERT_TRUE(tube);
        data.write("definitions/meshes/" + name + ".bpf", test::documentOf(*tube));
    }
};

TEST_F(VisualLibraryTest, TwoRequestsForADefinedNameGiveTwoIndependentVisualsOfThatName)
{
    writeDefinition("worm");
    std::shared_ptr<Visual> first;
    std::shared_ptr<Visual> second;
    ASSERT_TRUE(library().getVisual("worm", first)) << trace();
    ASSERT_TRUE(library().getVisual("worm", second)) << trace();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name, "worm");
    EXPECT_EQ(second->name, "worm");
    EXPECT_TRUE(library().isCached("worm"));
    EXPECT_NE(first->boneyard(), second->boneyard());
    EXPECT_NE(first->controller(), second->controller());
    ASSERT_EQ(first->drawables().size(), 1u);
    ASSERT_EQ(second->drawables().size(), 1u);
    EXPECT_NE(first->drawables()[0].drawable, second->drawables()[0].drawable);
    // Animations are shared by pointer between copies; what plays, and at what time, belongs to
    // each controller.
    EXPECT_EQ(first->animations().at("bend"), second->animations().at("bend"));

    ASSERT_TRUE(first->playAnimation("bend"));
    first->update(0.25f);
    EXPECT_TRUE(first->controller()->isPlaying());
    EXPECT_FALSE(second->controller()->isPlaying());
    // Hiding the first visual's drawable also serves the third request below: had the kept visual
    // itself been handed out, its copy would come out hidden.
    first->drawables()[0].drawable->setVisible(false);
    EXPECT_TRUE(second->drawables()[0].drawable->visible());

    // Later requests copy the kept visual: the file is not read again.
    std::filesystem::remove(data.path() / "definitions/meshes/worm.bpf");
    std::shared_ptr<Visual> third;
    ASSERT_TRUE(library().getVisual("worm", third));
    EXPECT_EQ(third->drawables().size(), 1u);
    EXPECT_TRUE(third->drawables()[0].drawable->visible());
}

TEST_F(VisualLibraryTest, ANameWithOnlyAMeshGivesOneBoneCarryingTheMeshAtTheOwnersWorldMatrix)
{
    writeMeshFile("rock");
    std::shared_ptr<Visual> visual;
    ASSERT_TRUE(library().getVisual("rock", visual)) << trace();
    ASSERT_TRUE(visual && visual->controller());
    EXPECT_FALSE(library().isCached("rock"));
    ASSERT_EQ(visual->controller()->skeleton().size(), 1u);
    EXPECT_EQ(visual->controller()->skeleton()[0]->id, 0);
    EXPECT_TRUE(visual->controller()->skeleton()[0]->children.empty());
    ASSERT_EQ(visual->drawables().size(), 1u);
    EXPECT_EQ(visual->drawables()[0].boneId, 0);
    EXPECT_EQ(visual->drawables()[0].drawable->name(), "rock");

    // The rows are a quarter turn about y with a scale of 2, moved to (4, 5, 6), so a lost scale,
    // turn or offset would each show.
    const Matrix43 world = test::matrixOf({0, 0, 2}, {0, 2, 0}, {-2, 0, 0}, {4, 5, 6});
    visual->updateBones(world);
    visual->update(0.0f);
    Renderer renderer;
    visual->draw(renderer, 1.0f);
    // draw leaves the matrix of the last drawable in the renderer, and with one drawable that is
    // the matrix it was drawn with.
    EXPECT_TRUE(test::nearMatrix(renderer.worldTransform, world));
    // A second request builds a new visual around a copy of the kept mesh, untouched by what
    // the first visual did to its own.
    visual->drawables()[0].drawable->setVisible(false);
    std::shared_ptr<Visual> again;
    ASSERT_TRUE(library().getVisual("rock", again));
    ASSERT_EQ(again->drawables().size(), 1u);
    EXPECT_NE(again->drawables()[0].drawable, visual->drawables()[0].drawable);
    EXPECT_TRUE(again->drawables()[0].drawable->visible());
}

TEST_F(VisualLibraryTest, NeitherADefinitionNorAMeshAnswersFalse)
{
    std::shared_ptr<Visual> visual;
    EXPECT_FALSE(library().getVisual("ghost", visual));
    // On failure the visual may be null or an empty one, so callers have to go by the returned
    // value.
    if (visual) {
        EXPECT_TRUE(visual->drawables().empty());
    }
    std::shared_ptr<Visual> none;
    // A name with path parts is refused as invalid and the pointer stays null, even though the
    // path leads into the definitions directory.
    EXPECT_FALSE(library().getVisual("../definitions/meshes/ghost", none));
    EXPECT_FALSE(none);
    EXPECT_THAT(trace(), HasSubstr("invalid visual name ../definitions/meshes/ghost"));
}

TEST_F(VisualLibraryTest, ADefinitionThatFailsToRestoreFallsBackToTheMeshAndIsNotKept)
{
    writeMeshFile("crate");
    // The document's object is not a Visual, so restoring a visual from it fails.
    data.write("definitions/meshes/crate.bpf", "A0\nobject StaticMesh { }\n");
    std::shared_ptr<Visual> visual;
    ASSERT_TRUE(library().getVisual("crate", visual)) << trace();
    EXPECT_THAT(trace(), HasSubstr("visual crate failed to restore"));
    EXPECT_FALSE(library().isCached("crate"));
    ASSERT_EQ(visual->drawables().size(), 1u);
    EXPECT_EQ(visual->drawables()[0].drawable->name(), "crate");
}

TEST_F(VisualLibraryTest, ARootBoneVisualHasOneBoneAndNoDrawables)
{
    auto visual = VisualLibrary::createRootBoneVisual();
    ASSERT_TRUE(visual && visual->controller());
    EXPECT_TRUE(visual->drawables().empty());
    EXPECT_TRUE(visual->controller()->hasBone(0));
    EXPECT_FALSE(visual->controller()->hasBone(1));
    // Controller and visual must share one boneyard, since the controller fills the matrices the
    // visual draws with.
    EXPECT_EQ(visual->controller()->boneyard(), visual->boneyard());
}

} // namespace
} // namespace vx
