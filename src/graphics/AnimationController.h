#pragma once

#include "brask/math/Matrix43.h"
#include "graphics/Boneyard.h"
#include "graphics/VisualController.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class Animation;
class Bone;
class EventObject;

// Animates the skeleton of one visual: plays one animation at a time, samples it into a pose
// each frame and turns the pose into one skinning matrix per bone in a Boneyard shared with the
// visual (inverse bind x animated world x model, so a model-space vertex lands where the bone
// carries it). Answers bone queries, lets a game object turn one bone by an extra matrix, and
// reports the end of a non-looping animation to an EventObject.
//
// Text form: "skeleton", an array of entries "bone" = Bone object (root bones). "animation"
// (an Animation object) is read and dropped: what plays is chosen by play alone.
class AnimationController : public VisualController {
public:
    static constexpr const char* staticClassName = "AnimationController";

    AnimationController() = default;
    // Copies go through clone, which does not copy everything.
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    const char* getClassName() const override { return staticClassName; }
    // A stopped controller with its own new Boneyard that shares this one's skeleton and
    // animation and starts at its time.
    std::unique_ptr<Persistable> clone() const override;

    // Advances a playing animation and samples it. A non-looping animation that passes its end
    // stops there, keeps its last pose and reports the end event once when asked to; a looping
    // one wraps (one of length 0 holds its pose).
    void update(float seconds) override;
    // Plays from the start; a null animation leaves the controller idle.
    void play(std::shared_ptr<Animation> animation);
    // The visual hands over its own table so that both use it.
    void setBoneyard(std::shared_ptr<Boneyard> boneyard);
    // Writes every bone's skinning matrix under the model matrix. A bone without a sampled pose
    // keeps its rest pose relative to its parent.
    void updateBoneMatrices(const Matrix43& model);

    // Inverse bind matrices from the rest pose of the whole skeleton; done after every restore.
    void computeInverseBinds();

    // Roots in order, each tested itself and then through its descendants (depth first); the
    // first match wins. Every query leaves its output untouched when no bone matches.
    bool hasBone(int id) const;
    bool findBone(int id, std::shared_ptr<Bone>& out) const;
    bool findBoneByName(const std::string& name, std::shared_ptr<Bone>& out) const;
    bool boneIdByName(const std::string& name, int& id) const;
    bool boneNameById(int id, std::string& name) const;
    // The bone's rest-pose world matrix, whatever plays. Times the bone's skinning matrix it
    // gives the bone's current world matrix.
    bool getBoneTransform(int id, Matrix43& out) const;

    // An extra local turn of one bone (aiming a turret, say), applied before its rest or
    // animated pose; its children follow.
    void setBoneOverride(int boneId, const Matrix43& matrix);
    void clearBoneOverride() { overrideEnabled_ = false; }
    bool overrideEnabled() const { return overrideEnabled_; }
    int overrideBoneId() const { return overrideBoneId_; }
    const Matrix43& overrideMatrix() const { return overrideMatrix_; }

    // The event reported when the animation now playing ends; set right after play.
    void setEndEvent(const std::string& name, bool fire = true);
    // Not owned: the owner of the visual, which outlives it.
    void setEventTarget(EventObject* target) { eventTarget_ = target; }

    // The root bones. Replacing them leaves the bones' inverse bind matrices as they are (a
    // controller made for part of a skeleton shares bones bound in the whole).
    const std::vector<std::shared_ptr<Bone>>& skeleton() const { return skeleton_; }
    void setSkeleton(std::vector<std::shared_ptr<Bone>> roots) { skeleton_ = std::move(roots); }

    float time() const { return time_; }
    bool isPlaying() const { return playing_; }
    bool firesEndEvent() const { return fireEndEvent_; }
    const std::string& endEvent() const { return endEvent_; }
    const std::shared_ptr<Animation>& animation() const { return animation_; }
    const std::shared_ptr<Boneyard>& boneyard() const { return boneyard_; }
    // The local matrices of the last sample.
    const Boneyard& pose() const { return pose_; }

    bool onRestored() override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

private:
    void updateBone(const Bone& bone, const Matrix43& parentWorld, const Matrix43& model);

    float time_ = 0.0f;
    Boneyard pose_;
    std::vector<std::shared_ptr<Bone>> skeleton_;
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<Boneyard> boneyard_ = std::make_shared<Boneyard>();
    bool overrideEnabled_ = false;
    int overrideBoneId_ = 0;
    Matrix43 overrideMatrix_;
    bool playing_ = false;
    bool fireEndEvent_ = false;
    std::string endEvent_;
    EventObject* eventTarget_ = nullptr;
};

} // namespace vx
