#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"

#include <memory>
#include <string>

namespace vx {

class Renderer;
class Visual;

// Anything shown in the 3D scene: a visual placed by a position, a scale along the three axes and
// three angles (x = yaw about the vertical axis, y = pitch, z = roll, in radians).
//
// Text form: "scale", "position", "orientation" (vec3 each), "visual" (the name of a visual of
// the visual library; the key fails when none loads).
class WorldObject : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(WorldObject)

public:
    WorldObject() = default;
    // With its own copy of the visual: two objects never move one visual.
    WorldObject(const WorldObject& other);
    WorldObject& operator=(const WorldObject&) = delete;
    ~WorldObject() override = default;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // Places the visual when the transform changed, then hands it to the renderer. Nothing
    // without a visual.
    virtual void draw(Renderer& renderer);
    virtual void addToWorld() { inWorld = true; }
    virtual void removeFromWorld() { inWorld = false; }
    virtual void setVisual(std::shared_ptr<Visual> newVisual);
    // The name of the bone whose drawable the ray hits first.
    virtual bool pickBone(const Vector3& origin, const Vector3& direction, std::string& boneName);
    // The nearest hit on any drawable, with its normal.
    virtual bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& point, Vector3& normal);
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& point);
    // Added to the yaw when the object is placed.
    virtual float headingOffset() const { return 0.0f; }

    // Scale, then yaw (with the heading offset), pitch and roll, then the position.
    Matrix43 worldMatrix() const;
    // Hands worldMatrix to the visual and clears transformDirty.
    void updateTransform();

    void setPosition(const Vector3& value)
    {
        position = value;
        transformDirty = true;
    }
    void setOrientation(const Vector3& value)
    {
        orientation = value;
        transformDirty = true;
    }
    const std::shared_ptr<Visual>& visual() const { return visual_; }

    Vector3 position;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 orientation;
    // The library name of the visual read from the definition; empty for one given by code.
    std::string visualName;
    bool transformDirty = true;
    bool inWorld = false;

protected:
    // The keys of a world object, written inside the label of the class being written.
    void writeKeys(ScopedWriter& writer) const;

private:
    std::shared_ptr<Visual> visual_;
};

} // namespace vx
