/*
 * Runs one animation over a tree of bones and turns the result into skinning matrices. update
 * advances the time and samples local matrices into pose_; updateBoneMatrices then walks the
 * skeleton from its roots, combines each local matrix with its parent's and writes the outcome to
 * boneyard_. The inverse bind matrices used in that walk sit in the bones and must have been
 * computed from the rest pose beforehand, which onRestored does after a read.
 */
#include "graphics/AnimationController.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "graphics/Animation.h"
#include "graphics/Bone.h"
#include "graphics/EventObject.h"

#include <cmath>

namespace vx {

VX_REGISTER_PERSISTABLE(AnimationController)

namespace {

void computeInverseBind(Bone& bone, const Matrix43& parentWorld)
{
    // The parent's world matrix must be complete before its children are visited. With unrotated,
    // unscaled bones, a root moved by 2 along y and a child by 3 put the child at 5, so its
    // inverse bind moves by -5.
    const Matrix43 world = bone.localMatrix() * parentWorld;
    bone.inverseBind = Matrix43::invert(world);
    for (const auto& child : bone.children) {
        if (child)
            computeInverseBind(*child, world);
    }
}

} // namespace

std::unique_ptr<Persistable> AnimationController::clone() const
{
    auto copy = std::make_unique<AnimationController>();
    // The bones themselves are shared, so the copy finds their inverse bind matrices in place. The
    // pose, bone override and end event are not carried over, and playing_ stays false until play
    // is called.
    copy->skeleton_ = skeleton_;
    copy->animation_ = animation_;
    copy->time_ = time_;
    return copy;
}

void AnimationController::update(float seconds)
{
    if (!animation_ || !playing_)
        return;
    time_ += seconds;
    const float end = animation_->duration();
    // A step of 0.05 s from 0.98 s in a 1 s animation reaches 1.03 s. A looping animation goes on
    // from 0.03 s; another stops without sampling again, so the pose from 0.98 s remains.
    if (end < time_) {
        if (!animation_->looping) {
            playing_ = false;
            const bool report = fireEndEvent_ && eventTarget_;
            // Cleared before the event goes out, so that an end event set by the handler for its
            // next animation survives.
            fireEndEvent_ = false;
            // Last: the handler may play the next animation, with its own end event, or let the
            // owner of this controller go.
            if (report) {
                // A local copy keeps the name valid while the handler runs, even if it replaces
                // endEvent_ or destroys this controller. For the same reason no member is used
                // after the call.
                const std::string event = endEvent_;
                eventTarget_->fireEvent(event);
            }
            return;
        }
        // An animation of no length has nowhere to wrap to: it holds its first pose.
        time_ = end > 0.0f ? std::fmod(time_, end) : 0.0f;
    }
    animation_->sample(time_, pose_);
}

void AnimationController::play(std::shared_ptr<Animation> animation)
{
    // The pose changes only at the next update. The end event setting is left as it was, which is
    // why setEndEvent belongs after play.
    animation_ = std::move(animation);
    playing_ = true;
    time_ = 0.0f;
}

void AnimationController::setBoneyard(std::shared_ptr<Boneyard> boneyard)
{
    boneyard_ = std::move(boneyard);
}

void AnimationController::updateBoneMatrices(const Matrix43& model)
{
    if (!boneyard_)
        return;
    for (const auto& root : skeleton_) {
        if (root)
            updateBone(*root, Matrix43::identity(), model);
    }
}

void AnimationController::updateBone(const Bone& bone, const Matrix43& parentWorld, const Matrix43& model)
{
    const Matrix43* sampled = pose_.get(bone.id);
    Matrix43 local = sampled ? *sampled : bone.localMatrix();
    // Multiplying on the left applies the extra turn before the bone's own transform; the children
    // inherit it through world.
    if (overrideEnabled_ && bone.id == overrideBoneId_)
        local = overrideMatrix_ * local;
    // world stays free of the model matrix, which is multiplied in once per bone below. For a bone
    // in its rest pose the inverse bind and world cancel out, leaving just model in its slot.
    const Matrix43 world = local * parentWorld;
    boneyard_->set(bone.id, bone.inverseBind * world * model);
    for (const auto& child : bone.children) {
        if (child)
            updateBone(*child, world, model);
    }
}

void AnimationController::computeInverseBinds()
{
    for (const auto& root : skeleton_) {
        if (root)
            computeInverseBind(*root, Matrix43::identity());
    }
}

bool AnimationController::hasBone(int id) const
{
    std::shared_ptr<Bone> found;
    return findBone(id, found);
}

bool AnimationController::findBone(int id, std::shared_ptr<Bone>& out) const
{
    return Bone::findIn(skeleton_, [id](const Bone& b) { return b.id == id; }, out);
}

bool AnimationController::findBoneByName(const std::string& name, std::shared_ptr<Bone>& out) const
{
    return Bone::findIn(skeleton_, [&name](const Bone& b) { return b.name == name; }, out);
}

bool AnimationController::boneIdByName(const std::string& name, int& id) const
{
    std::shared_ptr<Bone> found;
    if (!findBoneByName(name, found))
        return false;
    id = found->id;
    return true;
}

bool AnimationController::boneNameById(int id, std::string& name) const
{
    std::shared_ptr<Bone> found;
    if (!findBone(id, found))
        return false;
    name = found->name;
    return true;
}

bool AnimationController::getBoneTransform(int id, Matrix43& out) const
{
    std::shared_ptr<Bone> found;
    if (!findBone(id, found))
        return false;
    // The rest-pose world matrix is not stored, so it is recovered from its inverse; the answer is
    // only as current as the last computeInverseBinds.
    out = Matrix43::invert(found->inverseBind);
    return true;
}

void AnimationController::setBoneOverride(int boneId, const Matrix43& matrix)
{
    overrideBoneId_ = boneId;
    overrideMatrix_ = matrix;
    overrideEnabled_ = true;
}

void AnimationController::setEndEvent(const std::string& name, bool fire)
{
    endEvent_ = name;
    fireEndEvent_ = fire;
}

bool AnimationController::onRestored()
{
    // Bones are stored without inverse bind matrices, so they are derived once the whole skeleton
    // has been read.
    computeInverseBinds();
    return true;
}

bool AnimationController::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("skeleton");
    Bone::writeBones(writer, skeleton_);
    return true;
}

bool AnimationController::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "animation") {
        // The object has to be read in full to move the reader past it, and one that cannot be
        // read still fails the restore.
        std::shared_ptr<Animation> dropped;
        return PersistableFactory::instance()->readObject(reader, dropped) && dropped;
    }
    if (key != "skeleton") {
        unknownKey = true;
        return true;
    }
    return Bone::readBones(reader, skeleton_);
}

} // namespace vx
