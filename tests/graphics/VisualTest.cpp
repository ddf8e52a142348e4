/*
 * Checks a visual, a node with an optional controller and its bones, drawables and emitters tied
 * to bone ids, named animations and child visuals. Probe drawables write the calls made on them
 * into one shared log, so the tests can compare the order of calls as well as results. The usual
 * sequence is to attach parts, call updateBones with the owner's matrix to fill the boneyard, call
 * update to advance the controller and refresh bounds, drawables and emitters, and then draw or
 * pick. Other tests cover writing and reading back, copying, extracting a bone and refused
 * documents.
 */
#include "EffectFixture.h"
#include "MeshSamples.h"
#include "ParticleSamples.h"
#include "SkeletonSamples.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/WriterScope.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Lines.h"
#include "graphics/ParticleManager.h"
#include "graphics/Renderer.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/TextureDef.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A drawable that notes what is done to it in a shared log and is hit where a ray crosses its
// local plane y = 0 inside the square -1..1.
class ProbeDrawable : public Drawable {
public:
    // The reader finds the class by this name, so it has to match the one used after the word
    // object in the documents below.
    static constexpr const char* staticClassName = "ProbeDrawable";
    ProbeDrawable() { bounds_ = BoundingBox({-1, 0, -1}, {1, 0, 1}); }
    const char* getClassName() const override { return staticClassName; }
    // The copy takes the log pointer along, so a clone writes into the same log as its original.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<ProbeDrawable>(*this); }

    bool render(int) override { return true; }
    void submit(Renderer& renderer, float) override
    {
        note("submit");
        submittedWorld = renderer.worldTransform;
    }
    bool update(float, const Boneyard* bones, int boneIndex) override
    {
        note("update");
        updatedWith = bones;
        updatedBone = boneIndex;
        // The hook runs in the middle of the owner's update, which lets a test look at the state
        // between two steps.
        if (onUpdate)
            onUpdate();
        return true;
    }
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit, Vector3& normal) override
    {
        // Noted before any test, so the log tells a drawable that was asked and missed from one
        // that was not asked.
        note("intersect");
        if (direction.y == 0.0f)
            return false;
        // Solves origin.y + t * direction.y = 0: from y = 5 with direction y = -1, t is 5. A
        // negative t means the plane lies behind the ray's start; hit and normal are written even
        // then.
        const float t = -origin.y / direction.y;
        hit = origin + direction * t;
        normal = {0, 1, 0};
        return t >= 0.0f && hit.x >= -1 && hit.x <= 1 && hit.z >= -1 && hit.z <= 1;
    }
    void setPlayerColor(int colour) override { note("colour " + std::to_string(colour)); }
    void setDimmed(bool dimmed) override { note(dimmed ? "dimmed" : "bright"); }
    void setTinted(bool tinted) override { note(tinted ? "tinted" : "untinted"); }
    bool write(ScopedWriter& writer, bool, bool omitLabel) override
    {
        WriterScope scope(writer, *this, omitLabel);
        return Drawable::write(writer, false, true);
    }

    void note(const std::string& what) const
    {
        // Probes read from a document have no log and stay silent.
        if (log)
            log->push_back(name_ + " " + what);
    }

    std::shared_ptr<std::vector<std::string>> log;
    Matrix43 submittedWorld;
    const Boneyard* updatedWith = nullptr;
    int updatedBone = -1;
    std::function<void()> onUpdate;
};

// Lets the reader create a probe from its class name; a drawable of an unknown class makes the
// whole visual fail to read, as the last test shows.
VX_REGISTER_PERSISTABLE(ProbeDrawable)

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class VisualTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
    }

    std::shared_ptr<ProbeDrawable> probe(const std::string& name, int renderType = RenderNormal)
    {
        auto made = std::make_shared<ProbeDrawable>();
        made->setName(name);
        made->setRenderType(renderType);
        made->log = log;
        return made;
    }

    // A visual on the three-bone chain root (0) -> spine (1) -> head (2).
    std::shared_ptr<Visual> chainVisual()
    {
        test::ThreeBoneChain chain;
        auto controller = std::make_shared<AnimationController>();
        controller->setSkeleton({chain.root});
        // This has to follow setSkeleton, as it works on the bones set there. With inverse binds
        // the boneyard entries carry points out of the rest pose instead of being the bones' own
        // world matrices.
        controller->computeInverseBinds();
        auto visual = std::make_shared<Visual>();
        visual->setController(controller);
        return visual;
    }

    // One keyframe at frame 0 is enough to make an animation that plays; it poses bone 1 alone,
    // the spine of the chain.
    static std::shared_ptr<Animation> animation(int frames, bool looping = true)
    {
        auto made = std::make_shared<Animation>();
        made->framecount = frames;
        made->looping = looping;
        Keyframe pose;
        pose.setBone(1, test::poseOf({0, 3, 0}));
        made->keyframes.push_back({0, pose});
        return made;
    }

    struct RefusedVisual {
        const char* name;
        std::string keys;
        const char* trace;
    };
    // Each visual of these keys fails to read and traces its reason.
    void expectRefusedVisual(std::initializer_list<RefusedVisual> cases)
    {
        Trace::instance()->showMessageBox = false;
        for (const RefusedVisual& c : cases) {
            // Cleared for each case, or the message of an earlier one could satisfy the check.
            gfx.guard.debugOutput().clear();
            EXPECT_EQ(test::readFrom<Visual>("A0\nobject Visual { " + c.keys + " }\n"), nullptr) << c.name;
            EXPECT_THAT(trace(), HasSubstr(c.trace)) << c.name;
        }
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(VisualTest, KeysAreWrittenInOrderAndRestoredKeepingBoneIdsWithoutABone)
{
    auto visual = chainVisual();
    visual->name = "walker";
    auto child = VisualLibrary::createRootBoneVisual();
    child->name = "hat";
    visual->addChild(child);
    ASSERT_TRUE(visual->attachDrawable(2, probe("head")));
    // Added as walk then idle but expected as idle then walk: animations are written in name
    // order, not in the order of adding.
    visual->addAnimation("walk", animation(10));
    visual->addAnimation("idle", animation(20, false));
    // Read from a file, a drawable may name a bone the skeleton lacks: it is kept.
    auto text = test::documentOf(*visual);
    // attachDrawable refuses a bone the skeleton lacks, so the id is changed in the text. 11 is
    // the length of "boneid = 2;".
    text.replace(text.find("boneid = 2;"), 11, "boneid = 7;");
    const std::vector<std::string> order = {"name = \"walker\"", "showNormals = false", "controller = object AnimationController",
                                            "children = array", "visual = object Visual", "drawables = array", "boneid = 7",
                                            "drawable = object ProbeDrawable", "animations = array", "name = \"idle\"",
                                            "name = \"walk\""};
    size_t at = 0;
    // Each search starts at the previous match, so a key that exists but comes too early fails as
    // well. The closing quote keeps name = "walk" from matching "walker".
    for (const std::string& key : order) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << " in\n" << text;
        at = found;
    }
    auto back = test::readFrom<Visual>(text);
    ASSERT_TRUE(back) << trace();
    EXPECT_EQ(back->name, "walker");
    ASSERT_EQ(back->drawables().size(), 1u);
    EXPECT_EQ(back->drawables()[0].boneId, 7);
    EXPECT_EQ(back->drawables()[0].drawable->name(), "head");
    ASSERT_EQ(back->children().size(), 1u);
    EXPECT_EQ(back->children()[0]->name, "hat");
    ASSERT_TRUE(back->controller());
    EXPECT_EQ(back->controller()->boneyard(), back->boneyard());
    EXPECT_TRUE(back->controller()->hasBone(2));
    ASSERT_EQ(back->animations().size(), 2u);
    EXPECT_EQ(back->animations().at("idle")->framecount, 20);
    EXPECT_EQ(test::documentOf(*back), text);
}

TEST_F(VisualTest, ADrawableOnBoneZeroOfOneBoneIsDrawnWithTheOwnersWorldMatrix)
{
    auto visual = VisualLibrary::createRootBoneVisual();
    auto body = probe("body");
    ASSERT_TRUE(visual->attachDrawable(0, body));
    EXPECT_FALSE(visual->attachDrawable(1, probe("nowhere")));
    EXPECT_EQ(visual->drawables().size(), 1u);
    const Matrix43 world = test::matrixOf({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {4, 5, 6});
    visual->updateBones(world);
    visual->update(0.1f);
    Renderer renderer;
    visual->draw(renderer, 1.0f);
    EXPECT_TRUE(test::nearMatrix(body->submittedWorld, world));
    EXPECT_EQ(body->updatedWith, visual->boneyard().get());
    EXPECT_EQ(body->updatedBone, 0);
    // The turned box still spans -1..1 in x and z, so moving it by (4, 5, 6) gives x 3..5, y 5 and
    // z 5..7.
    EXPECT_TRUE(test::near(visual->bounds().min, {3, 5, 5}));
    EXPECT_TRUE(test::near(visual->bounds().max, {5, 5, 7}));

    // Only terrain drawables for the terrain pass.
    visual->attachDrawable(0, probe("ground", RenderTerrain));
    log->clear();
    visual->drawTerrain(renderer, 1.0f);
    EXPECT_THAT(*log, ElementsAre("ground submit"));
}

TEST_F(VisualTest, WithoutAControllerDrawablesAreDrawnWithTheIdentity)
{
    // Reading keeps a drawable whose bone does not exist, which is how this visual gets a drawable
    // without having a controller.
    auto visual = test::readFrom<Visual>("A0\nobject Visual { drawables = array { boneid = 3; drawable = object ProbeDrawable { name = \"a\"; renderType = \"normal\"; } } }\n");
    ASSERT_TRUE(visual) << trace();
    EXPECT_FALSE(visual->controller());
    visual->updateBones(test::translation({1, 2, 3}));
    visual->update(0.5f);
    EXPECT_FALSE(visual->playAnimation("walk"));
    Renderer renderer;
    // A matrix left over from earlier drawing must not reach the drawable, so draw has to set the
    // identity itself.
    renderer.worldTransform = test::translation({9, 9, 9});
    visual->draw(renderer, 1.0f);
    auto* drawn = dynamic_cast<ProbeDrawable*>(visual->drawables()[0].drawable.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->submittedWorld, Matrix43::identity());
    // The translation given to updateBones has no bones to act on: the bounds are the probe's own
    // box, unmoved.
    EXPECT_EQ(visual->bounds(), BoundingBox({-1, 0, -1}, {1, 0, 1}));
}

TEST_F(VisualTest, UpdateRunsTheControllerThenBoundsThenDrawablesThenEmitters)
{
    ParticleManager manager;
    // A visual gives its emitters back to the manager when it goes, so the manager and the
    // definition are declared first and destroyed after the visual.
    const ParticleSystemDef system = test::sampleSystem("smoke");
    auto visual = chainVisual();
    visual->addAnimation("walk", animation(30));
    ASSERT_TRUE(visual->playAnimation("walk"));
    auto first = probe("first");
    auto second = probe("second");
    visual->attachDrawable(1, first);
    visual->attachDrawable(2, second);
    ParticleEmitter* emitter = manager.spawnEmitter(&system);
    ASSERT_NE(emitter, nullptr);
    emitter->attachTransform = test::translation({0, 0, 1});
    visual->attachEmitter(1, manager, emitter);
    visual->updateBones(test::translation({1, 2, 3}));
    // Taken before update and still good afterwards: update advances the time, while the matrices
    // compared here are the ones updateBones left.
    const Matrix43 spineEntry = *visual->boneyard()->get(1);
    BoundingBox expected;
    // Bones 1 and 2 each carry one probe; the visual's box is the union of the two after each is
    // moved by its own entry.
    for (int bone : {1, 2})
        BoundingBox({-1, 0, -1}, {1, 0, 1}).transform(*visual->boneyard()->get(bone)).merge(expected);
    // Set on the first drawable, so that bounds still lacking the second one would show.
    first->onUpdate = [&] {
        // The controller has run and the bounds are complete before any drawable.
        EXPECT_FLOAT_EQ(visual->controller()->time(), 0.25f);
        EXPECT_EQ(visual->bounds(), expected);
        // Emitters come last.
        EXPECT_EQ(emitter->transform, Matrix43::identity());
    };
    visual->update(0.25f);
    EXPECT_THAT(*log, ElementsAre("first update", "second update"));
    // The emitter's own offset is applied first and the bone's matrix second, so the offset is
    // meant in the bone's space.
    EXPECT_TRUE(test::nearMatrix(emitter->transform, test::translation({0, 0, 1}) * spineEntry));
}

TEST_F(VisualTest, AStoppedEmitterGoesBackInThatUpdateAndASlotReusedByAnotherOwnerIsLeftAlone)
{
    ParticleManager manager;
    const ParticleSystemDef system = test::sampleSystem("smoke");
    auto visual = VisualLibrary::createRootBoneVisual();
    // a will stop, b will be freed without the visual being told, c stays as it is, and d is freed
    // later, before the visual goes.
    ParticleEmitter* a = manager.spawnEmitter(&system);
    ParticleEmitter* b = manager.spawnEmitter(&system);
    ParticleEmitter* c = manager.spawnEmitter(&system);
    ParticleEmitter* d = manager.spawnEmitter(&system);
    for (ParticleEmitter* e : {a, b, c, d})
        visual->attachEmitter(0, manager, e);
    const Matrix43 world = test::translation({1, 2, 3});
    visual->updateBones(world);

    // b is freed and its slot given to another owner; a stops but keeps its slot.
    manager.freeEmitter(b);
    ParticleEmitter* other = manager.spawnEmitter(&system);
    // The same address under a new id is the case under test: a visual that went by the pointer
    // alone would take the slot for its own.
    ASSERT_EQ(other, b);
    a->active = false;
    const int otherId = other->id;
    other->transform = test::translation({7, 7, 7});

    visual->update(0.1f);
    ASSERT_EQ(visual->emitters().size(), 2u);
    EXPECT_EQ(visual->emitters()[0].emitter, c);
    EXPECT_EQ(visual->emitters()[1].emitter, d);
    EXPECT_EQ(c->transform, world);
    EXPECT_EQ(a->system, nullptr); // returned: the record is cleared
    EXPECT_TRUE(ParticleManager::holds(other, otherId));
    EXPECT_EQ(other->transform, test::translation({7, 7, 7}));

    // Going, the visual returns what is still its own, and nothing else.
    manager.freeEmitter(d);
    ParticleEmitter* reused = manager.spawnEmitter(&system);
    // After the two spawns all four slots are in use again, but only c still belongs to the
    // visual, although its list also holds d's address.
    ASSERT_EQ(reused, a);
    ParticleEmitter* again = manager.spawnEmitter(&system);
    ASSERT_EQ(again, d);
    visual.reset();
    EXPECT_FALSE(c->active);
    EXPECT_TRUE(d->active);
    EXPECT_TRUE(other->active);
}

TEST_F(VisualTest, IntersectRayTestsNothingOutsideTheBoundsAndTakesTheNearerHitInItsOwnSpace)
{
    auto visual = chainVisual();
    auto low = probe("low");
    auto high = probe("high", RenderTerrain);
    visual->attachDrawable(0, low);
    visual->attachDrawable(0, high);
    visual->updateBones(Matrix43::identity());
    // intersectRay rejects rays by the bounds that update computes, so update has to run first
    // even with no time passing.
    visual->update(0.0f);

    Vector3 hit;
    Vector3 normal;
    // Outside the bounds: no drawable is asked.
    log->clear();
    EXPECT_FALSE(visual->intersectRay({50, 5, 0}, {0, -1, 0}, hit, normal, Visual::pickAll));
    EXPECT_TRUE(log->empty());

    // Both planes at y = 0 in their own space; from above both are hit at the same distance:
    // the earlier wins.
    ASSERT_TRUE(visual->intersectRay({0.5f, 5, 0.5f}, {0, -1, 0}, hit, normal, Visual::pickAll));
    EXPECT_THAT(*log, ElementsAre("low intersect", "high intersect"));
    EXPECT_TRUE(test::near(hit, {0.5f, 0, 0.5f}));
    // Mask 1: terrain drawables only.
    log->clear();
    ASSERT_TRUE(visual->intersectRay({0.5f, 5, 0.5f}, {0, -1, 0}, hit, normal, Visual::pickTerrain));
    EXPECT_THAT(*log, ElementsAre("high intersect"));
    log->clear();
    // A mask of 0 selects no drawables, not all of them.
    EXPECT_FALSE(visual->intersectRay({0.5f, 5, 0.5f}, {0, -1, 0}, hit, normal, 0));
    EXPECT_TRUE(log->empty());

}

TEST_F(VisualTest, OfTwoHitsTheNearerInItsOwnSpaceWins)
{
    // Two drawables on two bones whose planes lie 4 and 6 world units below the ray's start; the
    // farther one's bone scales by 4, so it is nearer in its own space (1.5 against 4); it is
    // also turned over, so its normal points down in the world.
    auto near = probe("near");
    auto far = probe("far");
    auto bottom = test::makeBone(0, "bottom", test::axisAngle({1, 0, 0}, 2.0f * test::halfPi), {0, -6, 0}, {4, 4, 4});
    auto top = test::makeBone(1, "top", {}, {0, -4, 0});
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({bottom, top});
    auto visual = std::make_shared<Visual>();
    visual->setController(controller);
    // The near probe is first in the list, so neither list order nor world distance can explain
    // the far one winning.
    visual->attachDrawable(1, near);
    visual->attachDrawable(0, far);
    // Without inverse binds, each entry is its bone's world matrix.
    visual->updateBones(Matrix43::identity());
    visual->update(0.0f);
    Vector3 hit;
    Vector3 normal;
    ASSERT_TRUE(visual->intersectRay({0.5f, 0, 0.5f}, {0, -1, 0}, hit, normal, Visual::pickAll));
    EXPECT_TRUE(test::near(hit, {0.5f, -6, 0.5f}));
    // The bone's matrix is applied to the normal in full: (0, 1, 0) turned over and scaled by 4 is
    // (0, -4, 0), not of unit length. Half a turn is not exact in floats, hence the tolerance.
    EXPECT_TRUE(test::near(normal, {0, -4, 0}, 1e-3f));
}

TEST_F(VisualTest, PickBoneNameTakesTheFirstHitInListOrderThatIsNotExcluded)
{
    auto visual = chainVisual();
    auto excluded = probe("excluded");
    excluded->setExcludeFromPicking(true);
    visual->attachDrawable(0, excluded);
    visual->attachDrawable(2, probe("head"));
    visual->attachDrawable(0, probe("root"));
    // No update is called here, as pickBoneName does not depend on the bounds.
    visual->updateBones(Matrix43::identity());
    std::string bone;
    // The ray meets the root's plane first, but the head's drawable comes first in the list.
    ASSERT_TRUE(visual->pickBoneName({0.5f, 5, 0.5f}, {0, -1, 0}, bone));
    EXPECT_EQ(bone, "head");
    log->clear();
    EXPECT_FALSE(visual->pickBoneName({50, 5, 0.5f}, {0, -1, 0}, bone));
    // Both probes are asked though the ray misses by far: this pick has no bounds check. The
    // excluded one is missing from the log because it is skipped before being asked.
    EXPECT_THAT(*log, ElementsAre("head intersect", "root intersect"));
}

TEST_F(VisualTest, ABoneScaledToNothingIsBoundAndPickedWithoutAnAssertion)
{
    // A bone shrunk to a point 4 below the origin, with its inverse bind taken and a plane on it.
    auto gone = test::makeBone(0, "gone", {}, {0, -4, 0}, {0, 0, 0});
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({gone});
    // A scale of 0 gives a matrix with no inverse, yet inverse binds and picking in a bone's own
    // space both call for one.
    controller->computeInverseBinds();
    auto visual = std::make_shared<Visual>();
    visual->setController(controller);
    visual->attachDrawable(0, probe("plane"));
    visual->updateBones(Matrix43::identity());
    visual->update(0.0f);

    // Nothing is left to hit, whichever way the ray comes.
    Vector3 hit;
    Vector3 normal;
    std::string bone;
    EXPECT_FALSE(visual->intersectRay({0, 0, 0}, {0, -1, 0}, hit, normal, Visual::pickAll));
    EXPECT_FALSE(visual->pickBoneName({0, 0, 0}, {0, -1, 0}, bone));
    EXPECT_FALSE(visual->pickBoneName({0.5f, 5, 0.5f}, {0, -1, 0}, bone));
    // Checked last, so it covers the inverse binds, the update and all three rays.
    EXPECT_TRUE(gfx.guard.messageBox().shown().empty());
}

TEST_F(VisualTest, FindDrawableSearchesTheOwnListThenEachChildsSubtree)
{
    auto visual = chainVisual();
    auto child = VisualLibrary::createRootBoneVisual();
    auto grandchild = VisualLibrary::createRootBoneVisual();
    auto second = VisualLibrary::createRootBoneVisual();
    // One match will lie two levels down in the first child, the other one level down in the next
    // child: a search level by level would find the wrong one.
    child->addChild(grandchild);
    visual->addChild(child);
    visual->addChild(second);
    auto deep = probe("selected");
    auto shallow = probe("selected");
    auto mine = probe("mine");
    grandchild->attachDrawable(0, deep);
    second->attachDrawable(0, shallow);
    visual->attachDrawable(0, mine);
    std::shared_ptr<Drawable> found;
    ASSERT_TRUE(visual->findDrawable("mine", found));
    EXPECT_EQ(found, mine);
    ASSERT_TRUE(visual->findDrawable("selected", found));
    EXPECT_EQ(found, deep);
    // Names are case-sensitive, so Mine does not find mine.
    EXPECT_FALSE(visual->findDrawable("Mine", found));
    // Works on the first drawable named selected in the same search order, and on that one alone.
    visual->hideSelectedDrawable();
    EXPECT_FALSE(deep->visible());
    EXPECT_TRUE(shallow->visible());
}

TEST_F(VisualTest, AnUnknownAnimationIsTracedAndReportedAndWhatPlaysGoesOn)
{
    auto visual = chainVisual();
    visual->addAnimation("walk", animation(30));
    ASSERT_TRUE(visual->playAnimation("walk"));
    visual->update(0.5f);
    EXPECT_FALSE(visual->playAnimation("run"));
    EXPECT_THAT(trace(), HasSubstr("animation run not found"));
    EXPECT_TRUE(gfx.asserted("animation run not found"));
    // The failed call must leave the controller alone: same animation, same time of 0.5, still
    // playing.
    EXPECT_EQ(visual->controller()->animation(), visual->animations().at("walk"));
    EXPECT_FLOAT_EQ(visual->controller()->time(), 0.5f);
    EXPECT_TRUE(visual->controller()->isPlaying());
}

TEST_F(VisualTest, ColourDimAndTintReachChildrenFirstThenDrawables)
{
    auto visual = chainVisual();
    auto child = VisualLibrary::createRootBoneVisual();
    child->attachDrawable(0, probe("child"));
    visual->addChild(child);
    visual->attachDrawable(0, probe("a"));
    visual->attachDrawable(1, probe("b"));
    visual->setPlayerColor(3);
    visual->setDimmed(true);
    visual->setTinted(false);
    // Entries come in groups of three, one group per call; within a group the child's drawable
    // precedes those of its parent.
    EXPECT_THAT(*log, ElementsAre("child colour 3", "a colour 3", "b colour 3", "child dimmed", "a dimmed", "b dimmed",
                                  "child untinted", "a untinted", "b untinted"));
}

TEST_F(VisualTest, ExtractBoneSharesTheBonesSubtreeAndClonesItsDrawables)
{
    auto visual = chainVisual();
    auto onRoot = probe("root");
    auto onSpine = probe("spine");
    auto onHead = probe("head");
    visual->attachDrawable(0, onRoot);
    visual->attachDrawable(2, onHead);
    // The drawables are attached to bones 0, 2 and 1 in turn, which lets the result show that
    // extraction keeps the list order and not the bone order.
    visual->attachDrawable(1, onSpine);
    std::shared_ptr<Visual> part;
    EXPECT_FALSE(Visual::extractBone("tail", *visual, part));
    EXPECT_FALSE(part);
    ASSERT_TRUE(Visual::extractBone("spine", *visual, part));
    ASSERT_TRUE(part && part->controller());
    std::shared_ptr<Bone> spine;
    ASSERT_TRUE(visual->controller()->findBoneByName("spine", spine));
    ASSERT_EQ(part->controller()->skeleton().size(), 1u);
    // The bone is the same object, not a copy, so a change to it is seen by both visuals.
    EXPECT_EQ(part->controller()->skeleton()[0], spine);
    EXPECT_EQ(part->controller()->boneyard(), part->boneyard());
    // Spine and head are kept, as they lie in the extracted subtree; the root's drawable is left
    // out.
    ASSERT_EQ(part->drawables().size(), 2u);
    EXPECT_EQ(part->drawables()[0].boneId, 2);
    EXPECT_EQ(part->drawables()[0].drawable->name(), "head");
    EXPECT_NE(part->drawables()[0].drawable, onHead);
    EXPECT_EQ(part->drawables()[1].boneId, 1);
    EXPECT_EQ(part->drawables()[1].drawable->name(), "spine");
    EXPECT_NE(part->drawables()[1].drawable, onSpine);
}

TEST_F(VisualTest, ACopyHasItsOwnPartsSharesTheAnimationsAndHasNoEmitters)
{
    ParticleManager manager;
    const ParticleSystemDef system = test::sampleSystem("smoke");
    auto visual = chainVisual();
    visual->name = "tank";
    visual->addChild(VisualLibrary::createRootBoneVisual());
    visual->attachDrawable(1, probe("hull"));
    visual->addAnimation("walk", animation(30));
    visual->attachEmitter(0, manager, manager.spawnEmitter(&system));
    auto copy = std::make_shared<Visual>(*visual);
    EXPECT_EQ(copy->name, "tank");
    EXPECT_NE(copy->boneyard(), visual->boneyard());
    ASSERT_TRUE(copy->controller());
    EXPECT_NE(copy->controller(), visual->controller());
    // A copied controller still writing to the original's boneyard would make both visuals move
    // together.
    EXPECT_EQ(copy->controller()->boneyard(), copy->boneyard());
    // The lists compare equal by pointer: the bones are shared, and the matrices computed from
    // them are separate.
    EXPECT_EQ(copy->controller()->skeleton(), visual->controller()->skeleton());
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_NE(copy->children()[0], visual->children()[0]);
    ASSERT_EQ(copy->drawables().size(), 1u);
    EXPECT_NE(copy->drawables()[0].drawable, visual->drawables()[0].drawable);
    EXPECT_EQ(copy->drawables()[0].boneId, 1);
    EXPECT_EQ(copy->animations().at("walk"), visual->animations().at("walk"));
    // An emitter is given back by the visual it is attached to, so it stays with that one owner
    // and is not copied.
    EXPECT_TRUE(copy->emitters().empty());
    // Each animates on its own.
    copy->playAnimation("walk");
    copy->updateBones(test::translation({5, 0, 0}));
    visual->updateBones(Matrix43::identity());
    EXPECT_FALSE(visual->controller()->isPlaying());
    EXPECT_FALSE(test::nearMatrix(*copy->boneyard()->get(1), *visual->boneyard()->get(1)));
    auto cloned = visual->clone();
    EXPECT_NE(dynamic_cast<Visual*>(cloned.get()), nullptr);
}

TEST_F(VisualTest, ShowNormalsAddsNormalLinesAfterRestoreAndCopy)
{
    auto mesh = test::makeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2}, {{0, 3, 0, 1, 0}},
                               {std::make_shared<TextureDef>("a.bmp")});
    // The mesh is built in code and not read from a document, so the step that follows reading is
    // run by hand.
    ASSERT_TRUE(mesh->onRestored());
    auto visual = chainVisual();
    visual->showNormals = true;
    visual->attachDrawable(1, mesh);
    visual->attachDrawable(2, probe("no normals"));
    auto copy = std::make_shared<Visual>(*visual);
    ASSERT_EQ(copy->drawables().size(), 3u);
    // The added lines go to the end of the list, on the bone of the mesh they belong to; the probe
    // has no normals and adds nothing.
    EXPECT_EQ(copy->drawables()[2].boneId, 1);
    EXPECT_NE(dynamic_cast<Lines*>(copy->drawables()[2].drawable.get()), nullptr);
    auto back = test::readFrom<Visual>(test::documentOf(*visual));
    ASSERT_TRUE(back) << trace();
    ASSERT_EQ(back->drawables().size(), 3u);
    EXPECT_NE(dynamic_cast<Lines*>(back->drawables()[2].drawable.get()), nullptr);
}

TEST_F(VisualTest, RestoreRefusesWhatCannotBeMadeOrHasNoBoneSlot)
{
    const std::string probeText = "object ProbeDrawable { name = \"a\"; renderType = \"normal\"; }";
    const std::string animationText = "object Animation { framecount = 3; looping = false; keyframes = array { } }";
    // Bone id 1024 is refused here and 1023 accepted below, so 1023 is the last slot of the bone
    // table.
    expectRefusedVisual({
        {"bone id beyond the table", "drawables = array { boneid = 1024; drawable = " + probeText + " }",
         "drawable on bone 1024, outside the bone table"},
        {"negative bone id", "drawables = array { boneid = -1; drawable = " + probeText + " }",
         "drawable on bone -1, outside the bone table"},
        {"a drawable of no class", "drawables = array { boneid = 0; drawable = object Nothing { } }",
         "unable to create drawable for restore"},
        {"a child of no class", "children = array { visual = object Nothing { } }", "unable to create object for restore"},
        {"a failed animation", "animations = array { name = \"walk\"; animation = object Animation { framecount = -1; } }",
         "animation walk failed to restore"},
        {"children without an array", "children = 3;", "error reading array start"},
    });
    // The same texts without the faults read.
    auto good = test::readFrom<Visual>("A0\nobject Visual { drawables = array { boneid = 1023; drawable = " + probeText +
                                       " } animations = array { name = \"walk\"; animation = " + animationText + " } }\n");
    ASSERT_TRUE(good) << trace();
    EXPECT_EQ(good->drawables().size(), 1u);
    EXPECT_EQ(good->animations().size(), 1u);
}

} // namespace
} // namespace vx
