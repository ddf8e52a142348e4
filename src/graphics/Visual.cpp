/*
 * Poses, draws, picks, copies and stores a set of drawables hung on bones. The Boneyard is the
 * meeting point: the controller writes bone matrices into it during updateBones, and bounds,
 * drawing, ray tests and emitters read them back through boneEntry. intersectRay also leans on the
 * bounds computed by the last update, so both calls must come before it. Emitter slots belong to
 * their manager and are matched by id before they are moved or freed. Reading fills the members
 * key by key, and onRestored then ties the controller to a fresh Boneyard.
 */
#include "graphics/Visual.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ObjectArray.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/RotateVector.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/Drawable.h"
#include "graphics/ParticleManager.h"
#include "graphics/RenderType.h"
#include "graphics/Renderer.h"

#include <limits>

namespace vx {

VX_REGISTER_PERSISTABLE(Visual)

namespace {

// At file scope because boneEntry returns a reference, which a local identity could not outlast.
const Matrix43 identityMatrix;

// Checks the bone itself, then asks it to search for the id. Only the yes or no matters here; the
// bone found is dropped.
bool boneInSubtree(const Bone& bone, int id)
{
    if (bone.id == id)
        return true;
    std::shared_ptr<Bone> found;
    return bone.findById(id, found);
}

} // namespace

Visual::Visual() : boneyard_(std::make_shared<Boneyard>()) {}

Visual::Visual(const Visual& other)
    : Persistable(other)
    , name(other.name)
    , showNormals(other.showNormals)
    , boneyard_(std::make_shared<Boneyard>())
    , animations_(other.animations_)
{
    if (other.controller_) {
        std::shared_ptr<AnimationController> copy(
            static_cast<AnimationController*>(other.controller_->clone().release()));
        // Goes through setController and not a plain assignment, so that the cloned controller
        // writes into this copy's Boneyard and not the source's. listener_ is still null here, so
        // the clone starts without an event target.
        setController(std::move(copy));
    }
    // Copies the whole tree, since each child runs this same constructor; null children are left
    // out.
    for (const auto& child : other.children_) {
        if (child)
            children_.push_back(std::make_shared<Visual>(*child));
    }
    for (const AttachedDrawable& entry : other.drawables_) {
        if (!entry.drawable)
            continue;
        std::shared_ptr<Drawable> copy(static_cast<Drawable*>(entry.drawable->clone().release()));
        drawables_.push_back({entry.boneId, std::move(copy)});
    }
    if (showNormals)
        addNormalLines();
}

Visual::~Visual()
{
    for (const AttachedEmitter& entry : emitters_) {
        // A slot that was reused since carries another id; freeing it would stop an emitter of
        // someone else.
        if (ParticleManager::holds(entry.emitter, entry.id))
            entry.manager->freeEmitter(entry.emitter);
    }
}

// The result refers to the Boneyard's own entry or to the shared identity, so do not keep it
// across onRestored, which replaces the Boneyard.
const Matrix43& Visual::boneEntry(int boneId) const
{
    const Matrix43* entry = boneyard_ ? boneyard_->get(boneId) : nullptr;
    return entry ? *entry : identityMatrix;
}

// The world matrix is passed on and not kept. Bounds, drawing and picking use the matrices the
// last call left behind, so a moved owner needs a new call before they follow.
void Visual::updateBones(const Matrix43& world)
{
    if (controller_)
        controller_->updateBoneMatrices(world);
}

void Visual::update(float seconds)
{
    if (controller_)
        controller_->update(seconds);
    computeBounds();
    for (const AttachedDrawable& entry : drawables_)
        entry.drawable->update(seconds, boneyard_.get(), entry.boneId);
    // A slot is moved only while it still holds our emitter: once freed it may serve another
    // owner. One that stopped without being freed is still ours to give back.
    size_t kept = 0;
    // Compacts the list in place: with three emitters of which the second has stopped, index 0
    // stays, index 2 is copied to index 1, and the resize leaves two.
    for (size_t i = 0; i < emitters_.size(); ++i) {
        AttachedEmitter& entry = emitters_[i];
        if (!ParticleManager::holds(entry.emitter, entry.id)) {
            // Given back only if the slot still has our id and a system; otherwise the entry is
            // just forgotten.
            if (entry.emitter && entry.emitter->id == entry.id && entry.emitter->system)
                entry.manager->freeEmitter(entry.emitter);
            continue;
        }
        // Rebuilt from attachTransform each time, not multiplied onto the last transform, or the
        // bone's movement would pile up from frame to frame.
        entry.emitter->transform = entry.emitter->attachTransform * boneEntry(entry.boneId);
        emitters_[kept++] = entry;
    }
    emitters_.resize(kept);
}

// Carries each drawable's box through its bone's matrix and merges it into bounds_. Without
// drawables the box stays empty, and children add nothing to it.
void Visual::computeBounds()
{
    bounds_ = BoundingBox::empty();
    for (const AttachedDrawable& entry : drawables_)
        entry.drawable->bounds().transform(boneEntry(entry.boneId)).merge(bounds_);
}

void Visual::drawSome(Renderer& renderer, float depth, bool terrainOnly)
{
    for (const AttachedDrawable& entry : drawables_) {
        if (terrainOnly && entry.drawable->renderType() != RenderTerrain)
            continue;
        // The matrix reaches the drawable through the renderer and not as an argument, so it must
        // be set before each submit, or the drawable would go out with the previous one's bone.
        renderer.worldTransform = boneEntry(entry.boneId);
        entry.drawable->submit(renderer, depth);
        // The renderer draws the items after this visual may have gone.
        renderer.heldObjects.push_back(entry.drawable);
    }
}

void Visual::draw(Renderer& renderer, float depth)
{
    drawSome(renderer, depth, false);
}

void Visual::drawTerrain(Renderer& renderer, float depth)
{
    drawSome(renderer, depth, true);
}

// Drops the ray early against the whole box, then tests each selected drawable in its own space
// and keeps the nearest hit. hitPoint and hitNormal are written only on a hit, so they keep their
// old values when this returns false.
bool Visual::intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal,
                          int mask)
{
    // The result is a fraction of the segment. With a unit direction, a box entered 250 units away
    // gives 0.25 and goes on, while anything above 1 lies past the 1000 units or is missed.
    if (bounds_.intersectSegment(origin, direction * rayLength) > 1.0f)
        return false;
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const AttachedDrawable& entry : drawables_) {
        // Mask 1 selects terrain only, masks 2 and 3 select everything, and mask 0 selects
        // nothing, so the call then returns false.
        const bool selected =
            (mask & pickAll) != 0 || ((mask & pickTerrain) != 0 && entry.drawable->renderType() == RenderTerrain);
        if (!selected)
            continue;
        const Matrix43& toWorld = boneEntry(entry.boneId);
        // The ray is brought to the drawable instead of the geometry to the ray. The origin takes
        // the full transform, but the direction is only rotated, as a translation would bend it.
        const Matrix43 toLocal = Matrix43::invert(toWorld);
        const Vector3 localOrigin = toLocal.transformPoint(origin);
        const Vector3 localDirection = rotated(toLocal, direction);
        Vector3 localHit;
        Vector3 localNormal;
        if (!entry.drawable->intersectRay(localOrigin, localDirection, localHit, localNormal))
            continue;
        const Vector3 d = localHit - localOrigin;
        // Squared length, which orders hits the same without a square root: an offset of (3, 4, 0)
        // gives 25 and beats 36. On a tie the earlier drawable stays.
        const float distance = dot(d, d);
        if (distance < best) {
            best = distance;
            hitPoint = toWorld.transformPoint(localHit);
            hitNormal = rotated(toWorld, localNormal);
            found = true;
        }
    }
    return found;
}

// Takes the first match, not the nearest, and skips the bounds test. Bone names come from the
// controller, so without one there is nothing to answer.
bool Visual::pickBoneName(const Vector3& origin, const Vector3& direction, std::string& boneName)
{
    if (!controller_)
        return false;
    for (const AttachedDrawable& entry : drawables_) {
        if (entry.drawable->excludeFromPicking())
            continue;
        const Matrix43 toLocal = Matrix43::invert(boneEntry(entry.boneId));
        Vector3 hit;
        Vector3 normal;
        // The name is looked up only after a hit. A hit on a bone the controller cannot name does
        // not end the search; the next drawable is tried.
        if (entry.drawable->intersectRay(toLocal.transformPoint(origin), rotated(toLocal, direction), hit, normal) &&
            controller_->boneNameById(entry.boneId, boneName))
            return true;
    }
    return false;
}

// Accepts null, which leaves the visual without a controller. Since setListener passes the
// listener on as well, the two may be called in either order.
void Visual::setController(std::shared_ptr<AnimationController> controller)
{
    controller_ = std::move(controller);
    if (!controller_)
        return;
    controller_->setBoneyard(boneyard_);
    controller_->setEventTarget(listener_);
}

void Visual::setListener(EventObject* listener)
{
    listener_ = listener;
    if (controller_)
        controller_->setEventTarget(listener_);
}

bool Visual::attachDrawable(int boneId, std::shared_ptr<Drawable> drawable)
{
    // The loops over drawables_ call through the entries without a null test, so a null drawable
    // must not get in.
    if (!drawable || !controller_ || !controller_->hasBone(boneId))
        return false;
    drawables_.push_back({boneId, std::move(drawable)});
    return true;
}

// A null emitter is ignored. The id is noted now so that a later reuse of the slot can be told
// apart. The manager is kept by address and must outlive the entry, as the destructor may still
// call it.
void Visual::attachEmitter(int boneId, ParticleManager& manager, ParticleEmitter* emitter)
{
    if (emitter)
        emitters_.push_back({boneId, &manager, emitter, emitter->id});
}

// Drawables keep their bone ids: if bone 3 has the child 4, extracting 3 takes the drawables on 3
// and 4 and leaves one on 2 behind. Animations and child visuals of the source are not taken over,
// and out is written only on success.
bool Visual::extractBone(const std::string& boneName, const Visual& source, std::shared_ptr<Visual>& out)
{
    std::shared_ptr<Bone> bone;
    if (!source.controller_ || !source.controller_->findBoneByName(boneName, bone))
        return false;
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({bone});
    auto visual = std::make_shared<Visual>();
    // The controller goes in first, because attachDrawable refuses everything until there is a
    // controller that has the bone.
    visual->setController(std::move(controller));
    for (const AttachedDrawable& entry : source.drawables_) {
        if (!boneInSubtree(*bone, entry.boneId))
            continue;
        std::shared_ptr<Drawable> copy(static_cast<Drawable*>(entry.drawable->clone().release()));
        visual->attachDrawable(entry.boneId, std::move(copy));
    }
    out = std::move(visual);
    return true;
}

// Among equal names the first one met wins, and out keeps its old value when nothing matches.
bool Visual::findDrawable(const std::string& drawableName, std::shared_ptr<Drawable>& out) const
{
    for (const AttachedDrawable& entry : drawables_) {
        if (entry.drawable->name() == drawableName) {
            out = entry.drawable;
            return true;
        }
    }
    for (const auto& child : children_) {
        if (child->findDrawable(drawableName, out))
            return true;
    }
    return false;
}

void Visual::hideSelectedDrawable()
{
    std::shared_ptr<Drawable> selected;
    if (findDrawable("selected", selected))
        selected->setVisible(false);
}

// True means that the name is known, not that something plays: without a controller a known name
// still returns true.
bool Visual::playAnimation(const std::string& animationName)
{
    const auto found = animations_.find(animationName);
    if (found == animations_.end()) {
        Trace::print("animation %s not found", animationName.c_str());
        ASSERT(false, "animation %s not found", animationName.c_str());
        return false;
    }
    if (controller_)
        controller_->play(found->second);
    return true;
}

// Recurses through the children and so reaches the whole tree, while update and draw stop at this
// visual's own drawables.
void Visual::setPlayerColor(int playerColor)
{
    for (const auto& child : children_)
        child->setPlayerColor(playerColor);
    for (const AttachedDrawable& entry : drawables_)
        entry.drawable->setPlayerColor(playerColor);
}

void Visual::setDimmed(bool dimmed)
{
    for (const auto& child : children_)
        child->setDimmed(dimmed);
    for (const AttachedDrawable& entry : drawables_)
        entry.drawable->setDimmed(dimmed);
}

void Visual::setTinted(bool tinted)
{
    for (const auto& child : children_)
        child->setTinted(tinted);
    for (const AttachedDrawable& entry : drawables_)
        entry.drawable->setTinted(tinted);
}

void Visual::addNormalLines()
{
    // Taken before the loop because the list grows inside it; otherwise the new lines would be
    // asked for normals too. Two drawables that both have normals end as four entries, the lines
    // at 2 and 3. Access is by index since push_back may move the storage.
    const size_t count = drawables_.size();
    for (size_t i = 0; i < count; ++i) {
        auto lines = drawables_[i].drawable->createNormalsDrawable();
        if (lines)
            drawables_.push_back({drawables_[i].boneId, std::move(lines)});
    }
}

bool Visual::write(ScopedWriter& writer, bool, bool omitLabel)
{
    bool ok = true;
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("showNormals");
    writer.writeBool(showNormals, true);
    // The key is left out without a controller, as restoreKey refuses a controller that yields no
    // object.
    if (controller_) {
        writer.writeKey("controller");
        // The write stands left of the && so that it runs even after an earlier failure; the other
        // way round, a key would be left without its value.
        ok = controller_->write(writer) && ok;
    }
    writer.writeKey("children");
    writer.beginArray();
    for (const auto& child : children_) {
        writer.writeKey("visual");
        ok = child->write(writer) && ok;
    }
    writer.endArray();
    writer.writeKey("drawables");
    writer.beginArray();
    for (const AttachedDrawable& entry : drawables_) {
        // The bone id must precede its drawable: readDrawables expects the two keys in exactly
        // this order.
        writer.writeKey("boneid");
        writer.writeInt(entry.boneId, true);
        writer.writeKey("drawable");
        ok = entry.drawable->write(writer) && ok;
    }
    writer.endArray();
    writer.writeKey("animations");
    writer.beginArray();
    for (const auto& [animationName, animation] : animations_) {
        writer.writeKey("name");
        writer.writeString(animationName, true);
        writer.writeKey("animation");
        ok = animation->write(writer) && ok;
    }
    writer.endArray();
    return ok && writer.isGood();
}

bool Visual::readChildren(ScopedReader& reader)
{
    children_.clear();
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        bool end = false;
        // Without another "visual" key, end tells a closed array, which is success, from a wrong
        // key, which is failure.
        if (!reader.expectKey("visual", end))
            return end;
        std::shared_ptr<Visual> child;
        if (!PersistableFactory::instance()->readObject(reader, child) || !child) {
            if (!child)
                Trace::print("unable to create object for restore");
            return false;
        }
        children_.push_back(std::move(child));
    }
}

bool Visual::readDrawables(ScopedReader& reader)
{
    drawables_.clear();
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        bool end = false;
        if (!reader.expectKey("boneid", end))
            return end;
        int32_t boneId = 0;
        // An array that ends here has a key without its value, so end is an error, unlike at the
        // top of the loop.
        if (!reader.readInt(boneId, end, true) || end)
            return false;
        // Every bone table has slots 0 to 1023 only.
        if (!Boneyard::validId(boneId)) {
            Trace::print("drawable on bone %d, outside the bone table", boneId);
            return false;
        }
        if (!reader.expectKey("drawable"))
            return false;
        std::shared_ptr<Drawable> drawable;
        if (!PersistableFactory::instance()->readObject(reader, drawable) || !drawable) {
            if (!drawable)
                Trace::print("unable to create drawable for restore");
            return false;
        }
        // Added directly and not through attachDrawable, which would refuse drawables of a visual
        // stored without a controller.
        drawables_.push_back({boneId, std::move(drawable)});
    }
}

bool Visual::readAnimations(ScopedReader& reader)
{
    animations_.clear();
    return readNamedArray(reader, [&](std::string animationName) {
        if (!reader.expectKey("animation"))
            return false;
        std::shared_ptr<Animation> animation;
        if (!PersistableFactory::instance()->readObject(reader, animation) || !animation) {
            Trace::print("animation %s failed to restore", animationName.c_str());
            return false;
        }
        // A repeated name replaces the earlier animation.
        animations_[animationName] = std::move(animation);
        return true;
    });
}

bool Visual::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.readString(name, end, true) && !end;
    if (key == "showNormals")
        return reader.readBool(showNormals, end, true) && !end;
    if (key == "controller") {
        std::shared_ptr<AnimationController> controller;
        if (!PersistableFactory::instance()->readObject(reader, controller) || !controller)
            return false;
        setController(std::move(controller));
        return true;
    }
    if (key == "children")
        return readChildren(reader);
    if (key == "drawables")
        return readDrawables(reader);
    if (key == "animations")
        return readAnimations(reader);
    // An unknown key is no failure here: it is reported through the flag, and the caller decides.
    unknownKey = true;
    return true;
}

bool Visual::onRestored()
{
    // The controller was given the old Boneyard when its key was read, so it must be handed the
    // new one, or boneEntry would read a table nobody writes.
    boneyard_ = std::make_shared<Boneyard>();
    if (controller_)
        controller_->setBoneyard(boneyard_);
    // Done after all keys are read: write puts showNormals ahead of the drawables, so the list
    // could still be empty when the flag arrives.
    if (showNormals)
        addNormalLines();
    return true;
}

} // namespace vx
