/*
 * Checks how an animation controller turns a skeleton and keyframes into bone matrices, and how it
 * reports the end of an animation. play() chooses an animation, update() moves the time and
 * samples the pose, and updateBoneMatrices() combines pose, overrides and model matrix into the
 * boneyard, so the boneyard is read only after that last call. The fixture gives each test a
 * controller over a chain of three bones with its inverse binds computed. Small helpers build
 * animations with easily predicted positions and undo the inverse bind to get world matrices back.
 */
#include "SkeletonSamples.h"

#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/EventObject.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using test::ThreeBoneChain;

// Stands in for the owner of a controller. Only fireEvent() does anything: it keeps the name and
// then runs the hook, which lets a test act from inside the controller's own update.
class RecordingEventObject : public EventObject {
public:
    bool fireEvent(const std::string& name) override
    {
        // Recorded before the hook runs, so the name is kept even when the hook plays another
        // animation or destroys the controller.
        events.push_back(name);
        if (onEvent)
            onEvent();
        return true;
    }
    std::vector<std::string> eventNames() const override { return {}; }
    void playAnimation(const std::string&, const std::string&, bool) override {}
    void playSound(const std::string&, bool, bool, bool) override {}
    void setParticleSystem(const std::string&, bool) override {}
    void fireStarburst(const std::string&, const std::string&) override {}
    void addTimer(float, const std::string&) override {}
    void postEvent(const std::string&) override {}
    void setFlasher(const std::string&, bool) override {}
    std::vector<std::string> events;
    std::function<void()> onEvent;
};

// Bone 0 travels from the origin to (framecount, 0, 0), one unit a frame.
std::shared_ptr<Animation> travel(int framecount, bool looping)
{
    auto animation = std::make_shared<Animation>();
    animation->framecount = framecount;
    animation->looping = looping;
    KeyframeEntry start;
    start.keyframe.setBone(0, test::poseOf({0, 0, 0}));
    KeyframeEntry end;
    // The last key sits at frame framecount with x = framecount, so the x of bone 0 reads directly
    // as the current frame: 15 means frame 15.
    end.frame = framecount;
    end.keyframe.setBone(0, test::poseOf({static_cast<float>(framecount), 0, 0}));
    animation->keyframes = {start, end};
    return animation;
}

float travelled(const AnimationController& controller)
{
    const Matrix43* m = controller.pose().get(0);
    // The path never has a negative x, so -1 marks a pose without bone 0 and fails the
    // comparisons.
    return m ? m->translation().x : -1.0f;
}

// The entry of bone id times the bone's rest world: where the bone is now, in the world.
Matrix43 worldOf(const AnimationController& controller, int id)
{
    // An entry is inverse bind * animated world * model. Multiplying by the rest world from the
    // left cancels the inverse bind and leaves animated world * model.
    Matrix43 rest;
    EXPECT_TRUE(controller.getBoneTransform(id, rest));
    const Matrix43* entry = controller.boneyard()->get(id);
    EXPECT_NE(entry, nullptr) << id;
    return entry ? rest * *entry : Matrix43();
}

class AnimationControllerTest : public ::testing::Test {
protected:
    AnimationControllerTest()
    {
        // The skeleton comes first, since the inverse binds are computed from the bones the
        // controller holds.
        controller.setSkeleton({chain.root});
        controller.computeInverseBinds();
    }

    ThreeBoneChain chain;
    AnimationController controller;
};

TEST_F(AnimationControllerTest, RestoreMakesInverseBindsAndDropsTheStoredAnimation)
{
    // The document opens with "A0" and a line break; dropping these three characters leaves the
    // bare object, which can be nested in another document.
    const std::string bone = test::documentOf(*chain.root).substr(3);
    auto read = test::readFrom<AnimationController>(
        "A0 object AnimationController { animation = object Animation { framecount = 3; } skeleton = array { bone = " +
        bone + " } }");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->animation(), nullptr);
    EXPECT_FALSE(read->isPlaying());
    ASSERT_EQ(read->skeleton().size(), 1u);
    std::shared_ptr<Bone> head;
    ASSERT_TRUE(read->findBone(2, head));
    // Nothing here called computeInverseBinds(), so reading must have done it, and from the bone's
    // whole world transform rather than its local one.
    EXPECT_TRUE(test::nearMatrix(head->inverseBind, Matrix43::invert(ThreeBoneChain::headWorld())));
    const std::pair<int, Matrix43> rest[] = {
        {0, ThreeBoneChain::rootWorld()}, {1, ThreeBoneChain::spineWorld()}, {2, ThreeBoneChain::headWorld()}};
    for (const auto& [id, world] : rest) {
        Matrix43 transform;
        ASSERT_TRUE(read->getBoneTransform(id, transform));
        EXPECT_TRUE(test::nearMatrix(transform, world)) << id;
    }
    const std::string written = test::documentOf(*read);
    // rfind with position 0 can only match at the start, so this is a test for the prefix.
    EXPECT_EQ(written.rfind("A0\nobject AnimationController\n{\n\tskeleton = array\n\t{\n\t\tbone = object Bone\n", 0), 0u)
        << written;
    auto reread = test::readFrom<AnimationController>(written);
    ASSERT_TRUE(reread);
    EXPECT_EQ(test::documentOf(*reread), written);
    // The search is case-sensitive: the class name AnimationController has a capital A and does
    // not match, while a written animation field would.
    EXPECT_EQ(written.find("animation"), std::string::npos);
}

TEST_F(AnimationControllerTest, BadSkeletonsAreRefused)
{
    // The last case shows that a stored animation is still checked although it is dropped after
    // reading: a broken one refuses the whole controller.
    test::expectRefused<AnimationController>({
        {"not an array", "A0 object AnimationController { skeleton = 4; }", "error reading array start"},
        {"bone past the table", "A0 object AnimationController { skeleton = array { bone = object Bone { id = 1024; } } }",
         "bone id 1024 out of range"},
        {"broken animation", "A0 object AnimationController { animation = object Animation { framecount = -1; } }",
         "negative framecount -1"},
    });
}

TEST_F(AnimationControllerTest, RestPoseEntriesAreTheModelMatrix)
{
    // A quarter turn about y with a shift of 100 along x. At rest the inverse bind and the bone's
    // world cancel, so each entry must be exactly this matrix.
    const Matrix43 model = test::matrixOf({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {100, 0, 0});
    controller.updateBoneMatrices(model);
    for (int id : {0, 1, 2}) {
        ASSERT_NE(controller.boneyard()->get(id), nullptr);
        EXPECT_TRUE(test::nearMatrix(*controller.boneyard()->get(id), model)) << id;
    }
    EXPECT_FALSE(controller.boneyard()->has(3));
}

TEST_F(AnimationControllerTest, EntryIsInverseBindTimesAnimatedWorldTimesModel)
{
    // Root and spine are moved; the head is not in the keyframe and keeps its rest pose.
    auto animation = std::make_shared<Animation>();
    animation->framecount = 10;
    KeyframeEntry entry;
    entry.keyframe.setBone(0, test::poseOf({0, 0, 5}));
    entry.keyframe.setBone(1, test::poseOf({0, 4, 0}));
    animation->keyframes = {entry};
    controller.play(animation);
    // A step of zero samples the pose at time 0 without moving on.
    controller.update(0.0f);
    const Matrix43 model = test::translation({100, 0, 0});
    controller.updateBoneMatrices(model);

    // The keyframe poses are local to the parent: the root at (0, 0, 5) and the spine's (0, 4, 0)
    // add up to (0, 4, 5).
    const Matrix43 spineWorld = test::translation({0, 4, 5});
    // The head keeps its local rest pose, not its rest place in the world: its offset (0, 2, 0)
    // goes on from the moved spine to (0, 6, 5), with its own turn kept.
    const Matrix43 headWorld = test::matrixOf({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 6, 5});
    const std::pair<int, Matrix43> expected[] = {
        {0, test::translation({0, 0, 5})}, {1, spineWorld}, {2, headWorld}};
    for (const auto& [id, world] : expected) {
        std::shared_ptr<Bone> bone;
        ASSERT_TRUE(controller.findBone(id, bone));
        EXPECT_TRUE(test::nearMatrix(*controller.boneyard()->get(id), bone->inverseBind * world * model)) << id;
        EXPECT_TRUE(test::nearMatrix(worldOf(controller, id), world * model)) << id;
    }
    // The rest pose answers whatever plays.
    Matrix43 rest;
    ASSERT_TRUE(controller.getBoneTransform(2, rest));
    EXPECT_TRUE(test::nearMatrix(rest, ThreeBoneChain::headWorld()));
}

TEST_F(AnimationControllerTest, OverrideTurnsItsBoneAndTheChildrenFollow)
{
    const Matrix43 quarterTurn = test::matrixOf({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0});
    controller.setBoneOverride(1, quarterTurn);
    controller.updateBoneMatrices(Matrix43::identity());
    // An override works down the chain only, so the root's entry stays untouched.
    EXPECT_TRUE(test::nearMatrix(*controller.boneyard()->get(0), Matrix43::identity()));
    EXPECT_TRUE(test::nearMatrix(worldOf(controller, 1), test::matrixOf({0, 0, -2}, {2, 0, 0}, {0, -2, 0}, {7, 0, 0})));
    // The head's local offset (0, 2, 0) runs along the spine's turned y axis, now (2, 0, 0), which
    // gives (4, 0, 0); from the spine at x = 7 that ends at x = 11.
    EXPECT_TRUE(test::nearMatrix(worldOf(controller, 2), test::matrixOf({0, 0, -2}, {0, 2, 0}, {2, 0, 0}, {11, 0, 0})));

    controller.clearBoneOverride();
    controller.updateBoneMatrices(Matrix43::identity());
    for (int id : {0, 1, 2})
        EXPECT_TRUE(test::nearMatrix(*controller.boneyard()->get(id), Matrix43::identity())) << id;
}

TEST_F(AnimationControllerTest, NonLoopingAnimationStopsOnceAndKeepsItsLastPose)
{
    RecordingEventObject target;
    controller.setEventTarget(&target);
    // With nothing playing, an update leaves the time where it is.
    controller.update(0.5f);
    EXPECT_EQ(controller.time(), 0.0f);
    controller.play(travel(30, false));
    controller.setEndEvent("walkEnded");
    // Half a second gives x = 15, so the animation runs at 30 frames a second and its 30 frames
    // last 1 s.
    controller.update(0.5f);
    EXPECT_NEAR(travelled(controller), 15.0f, 1e-3f);
    controller.update(0.5f);
    // Exactly at 1 s the last frame is shown but the animation still plays; the end counts only
    // once the time has gone past it.
    EXPECT_TRUE(controller.isPlaying());
    EXPECT_NEAR(travelled(controller), 30.0f, 1e-3f);
    EXPECT_TRUE(target.events.empty());
    controller.update(0.25f);
    EXPECT_FALSE(controller.isPlaying());
    // Reporting uses up the request, so another run has to ask for its event again.
    EXPECT_FALSE(controller.firesEndEvent());
    EXPECT_EQ(target.events, std::vector<std::string>{"walkEnded"});
    EXPECT_NEAR(travelled(controller), 30.0f, 1e-3f);
    // The time is compared with itself, not a fixed number: what matters is that a stopped
    // controller no longer advances.
    const float stoppedAt = controller.time();
    controller.update(1.0f);
    EXPECT_EQ(controller.time(), stoppedAt);
    EXPECT_EQ(target.events.size(), 1u);

    // Not asked to report: the end passes silently; played again, it starts from 0.
    controller.play(travel(30, false));
    EXPECT_EQ(controller.time(), 0.0f);
    // A single step of twice the length must also stop it, without an event.
    controller.update(2.0f);
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_EQ(target.events.size(), 1u);
}

TEST_F(AnimationControllerTest, EndHandlerMayPlayOnOrLetTheControllerGo)
{
    RecordingEventObject target;
    auto next = travel(30, false);
    // The hook starts the next animation from inside update(). The controller therefore has to
    // finish its own stop before it fires, or it would undo what the hook has just set.
    target.onEvent = [&] {
        controller.play(next);
        controller.setEndEvent("second");
    };
    controller.setEventTarget(&target);
    controller.play(travel(3, false));
    controller.setEndEvent("first");
    // Three frames last 0.1 s, so this step passes the end and fires "first".
    controller.update(0.5f);
    EXPECT_EQ(controller.animation(), next);
    EXPECT_TRUE(controller.isPlaying());
    EXPECT_TRUE(controller.firesEndEvent());
    controller.update(1.5f);
    EXPECT_EQ(target.events, (std::vector<std::string>{"first", "second"}));

    // The owner drops its visual, and the controller with it, while the end is reported.
    auto owned = std::make_unique<AnimationController>();
    RecordingEventObject owner;
    // Destroys the controller while its update() is still running, so update() must not touch a
    // member after the event has been fired.
    owner.onEvent = [&] { owned.reset(); };
    owned->setEventTarget(&owner);
    owned->play(travel(3, false));
    owned->setEndEvent("gone");
    owned->update(1.0f);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(owner.events, std::vector<std::string>{"gone"});
}

TEST_F(AnimationControllerTest, LoopingAnimationWrapsAndOneOfNoLengthHolds)
{
    RecordingEventObject target;
    controller.setEventTarget(&target);
    controller.play(travel(30, true));
    controller.setEndEvent("never");
    controller.update(0.9f);
    controller.update(0.25f);
    // 0.9 s + 0.25 s = 1.15 s; less the length of 1 s that leaves 0.15 s, which is frame 4.5. The
    // remainder is kept instead of restarting at 0, and a wrap is not reported as an end.
    EXPECT_NEAR(controller.time(), 0.15f, 1e-5f);
    EXPECT_NEAR(travelled(controller), 4.5f, 1e-3f);
    EXPECT_TRUE(controller.isPlaying());
    EXPECT_TRUE(target.events.empty());

    // No framecount is set, so there is no length to wrap by. The time has to stay at 0 while the
    // single key is still applied and the animation goes on playing.
    auto still = std::make_shared<Animation>();
    still->looping = true;
    KeyframeEntry only;
    only.keyframe.setBone(0, test::poseOf({1, 2, 3}));
    still->keyframes = {only};
    controller.play(still);
    controller.update(0.5f);
    EXPECT_EQ(controller.time(), 0.0f);
    EXPECT_TRUE(controller.isPlaying());
    ASSERT_TRUE(controller.pose().has(0));
    EXPECT_EQ(controller.pose().get(0)->translation(), Vector3(1, 2, 3));
}

TEST_F(AnimationControllerTest, BoneQueriesSearchRootsInOrderAndLeaveOutputsAlone)
{
    // A second root with the same name as the chain's head but id 7: a search by name must return
    // id 2 from the first root, while a search by id still reaches this one.
    auto second = test::makeBone(7, "head");
    controller.setSkeleton({chain.root, second});
    int id = -5;
    EXPECT_TRUE(controller.boneIdByName("head", id));
    EXPECT_EQ(id, 2);
    std::string name = "unchanged";
    EXPECT_TRUE(controller.boneNameById(7, name));
    EXPECT_EQ(name, "head");
    EXPECT_TRUE(controller.hasBone(0));
    EXPECT_FALSE(controller.hasBone(3));

    // Recognisable values go in, so that a failed query that overwrote its output would show up
    // below.
    id = -5;
    name = "unchanged";
    Matrix43 transform = test::translation({1, 1, 1});
    std::shared_ptr<Bone> bone = second;
    EXPECT_FALSE(controller.boneIdByName("tail", id));
    EXPECT_FALSE(controller.boneNameById(99, name));
    EXPECT_FALSE(controller.getBoneTransform(99, transform));
    EXPECT_FALSE(controller.findBone(99, bone));
    // Names are matched with their case: "Head" does not find "head".
    EXPECT_FALSE(controller.findBoneByName("Head", bone));
    EXPECT_EQ(id, -5);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(transform, test::translation({1, 1, 1}));
    EXPECT_EQ(bone, second);
}

TEST_F(AnimationControllerTest, CloneSharesBonesAndAnimationButWritesItsOwnBoneyard)
{
    auto animation = travel(30, true);
    controller.play(animation);
    controller.update(0.5f);
    auto shared = std::make_shared<Boneyard>();
    controller.setBoneyard(shared);

    std::unique_ptr<Persistable> made = controller.clone();
    // A plain view of the clone; made still owns it.
    auto* copy = dynamic_cast<AnimationController*>(made.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->skeleton().size(), 1u);
    EXPECT_EQ(copy->skeleton()[0], chain.root);
    EXPECT_EQ(copy->animation(), animation);
    EXPECT_EQ(copy->time(), controller.time());
    // The copy takes over the animation and the time but stands still until it is played.
    EXPECT_FALSE(copy->isPlaying());
    ASSERT_NE(copy->boneyard(), nullptr);
    EXPECT_NE(copy->boneyard(), shared);

    copy->updateBoneMatrices(test::translation({0, 0, 9}));
    EXPECT_TRUE(copy->boneyard()->has(2));
    // Bone 2 now has an entry in the copy's boneyard alone. The original then writes to its own,
    // and the copy's shift of 9 along z must survive that.
    EXPECT_FALSE(shared->has(2));
    controller.updateBoneMatrices(Matrix43::identity());
    EXPECT_TRUE(shared->has(2));
    EXPECT_TRUE(test::nearMatrix(*copy->boneyard()->get(0), test::translation({0, 0, 9})));
}

} // namespace
} // namespace vx
