/*
 * Keeps the placement of a visual in the 3D scene, reads and writes it as text, and passes drawing
 * and ray tests on to the visual. Changes to the placement only set transformDirty; the matrix is
 * built and handed over at the next draw. A copy takes placement and visual but starts dirty and
 * outside the world, since those two members keep their defaults.
 */
#include "game/WorldObject.h"

#include "brask/Camera.h"
#include "brask/Trace.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"

namespace vx {

VX_REGISTER_PERSISTABLE(WorldObject)

WorldObject::WorldObject(const WorldObject& other)
    : Persistable(other)
    , position(other.position)
    , scale(other.scale)
    , orientation(other.orientation)
    , visualName(other.visualName)
    , visual_(other.visual_ ? std::make_shared<Visual>(*other.visual_) : nullptr)
{
}

void WorldObject::writeKeys(ScopedWriter& writer) const
{
    writer.writeKey("scale");
    writer.writeVec3(scale, true);
    writer.writeKey("position");
    writer.writeVec3(position, true);
    writer.writeKey("orientation");
    writer.writeVec3(orientation, true);
    // A visual given by code has no library name, and an empty "visual" key would have to be
    // looked up again on restoring, so the key is left out.
    if (!visualName.empty()) {
        writer.writeKey("visual");
        writer.writeString(visualName, true);
    }
}

bool WorldObject::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        WriterScope scope(writer, *this, omitLabel);
        writeKeys(writer);
    }
    return writer.isGood();
}

bool WorldObject::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    // Read aside first: a value that cannot be read leaves the member as it was.
    Vector3 value;
    if (key == "scale" || key == "position" || key == "orientation") {
        if (!reader.readVec3(value, end, true) || end)
            return false;
        if (key == "scale")
            scale = value;
        else if (key == "position")
            position = value;
        else
            orientation = value;
        transformDirty = true;
        return true;
    }
    if (key == "visual") {
        std::string name;
        if (!reader.expectString(name))
            return false;
        std::shared_ptr<Visual> loaded;
        if (!VisualLibrary::instance()->getVisual(name, loaded) || !loaded) {
            Trace::print("unable to load visual %s for %s", name.c_str(), getClassName());
            return false;
        }
        // The name is stored only after the visual has loaded, so a failed key leaves both the old
        // name and the old visual in place.
        visualName = name;
        setVisual(std::move(loaded));
        return true;
    }
    unknownKey = true;
    return true;
}

void WorldObject::setVisual(std::shared_ptr<Visual> newVisual)
{
    visual_ = std::move(newVisual);
    // The new visual has not been given this object's matrix yet.
    transformDirty = true;
}

Matrix43 WorldObject::worldMatrix() const
{
    Matrix43 scaling;
    scaling.setRow(0, {scale.x, 0.0f, 0.0f});
    scaling.setRow(1, {0.0f, scale.y, 0.0f});
    scaling.setRow(2, {0.0f, 0.0f, scale.z});
    // The camera's rotation from these angles turns the world into the view; its transpose
    // turns the object into the world.
    Matrix43 rotation;
    // The offset goes into the yaw for placing only; the stored orientation stays as it was set.
    rotation.setRotationFromAngles({orientation.x + headingOffset(), orientation.y, orientation.z});
    // Scaling stands on the left so that it acts along the object's own axes before the turn. The
    // position is set last and is neither scaled nor turned: with scale (2, 1, 1), no angles and
    // position (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
    Matrix43 world = scaling * rotation.transposedRotation();
    world.setTranslation(position);
    return world;
}

void WorldObject::updateTransform()
{
    if (visual_)
        visual_->updateBones(worldMatrix());
    // Cleared even without a visual, which loses nothing because setVisual sets it again.
    transformDirty = false;
}

void WorldObject::draw(Renderer& renderer)
{
    if (!visual_)
        return;
    // Code that writes position, scale or orientation directly must set the flag itself, or the
    // visual stays where it was.
    if (transformDirty)
        updateTransform();
    // Opaque items are drawn near to far.
    const Vector3 eye = currentCamera ? currentCamera->position() : Vector3{};
    // The squared distance gives the same order as the distance without a square root: an offset
    // of (3, 0, 4) passes 25. With no current camera it is measured from the origin.
    visual_->draw(renderer, (position - eye).lengthSquared());
}

bool WorldObject::pickBone(const Vector3& origin, const Vector3& direction, std::string& boneName)
{
    return visual_ && visual_->pickBoneName(origin, direction, boneName);
}

// Tests the visual as updateTransform last placed it; without a visual nothing is hit.
bool WorldObject::intersectRay(const Vector3& origin, const Vector3& direction, Vector3& point, Vector3& normal)
{
    return visual_ && visual_->intersectRay(origin, direction, point, normal, Visual::pickTerrain | Visual::pickAll);
}

bool WorldObject::intersectRay(const Vector3& origin, const Vector3& direction, Vector3& point)
{
    Vector3 normal;
    return intersectRay(origin, direction, point, normal);
}

} // namespace vx
