#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/BoundingBox.h"
#include "brask/math/Vector3.h"
#include "graphics/DrawableBase.h"
#include "graphics/RenderType.h"

#include <memory>
#include <string>

namespace vx {

class Boneyard;

// A drawable with a name, a render type and the keys visuals set in text. Derived classes write
// their own keys first, then call Drawable::write with the label left out, and hand unknown keys
// to Drawable::restoreKey.
class Drawable : public DrawableBase, public Persistable {
public:
    // Steps animation; the base does nothing (callers ignore the answer).
    virtual bool update(float seconds, const Boneyard* bones, int boneIndex);
    // A hit of the ray in the drawable's own space; the base is never hit.
    virtual bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal);
    virtual void setPlayerColor(int playerColor);
    virtual void setDimmed(bool dimmed);
    virtual void setTinted(bool tinted);
    // A drawable that shows the vertex normals; none in the base.
    virtual std::shared_ptr<Drawable> createNormalsDrawable();
    virtual const BoundingBox& bounds() const { return bounds_; }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) override { name_ = name; }
    int renderType() const { return renderType_; }
    void setRenderType(int type) { renderType_ = type; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool excludeFromPicking() const { return excludeFromPicking_; }
    void setExcludeFromPicking(bool exclude) { excludeFromPicking_ = exclude; }

protected:
    BoundingBox bounds_;
    bool visible_ = true;
    std::string name_;
    int renderType_ = RenderNormal;
    bool excludeFromPicking_ = false;
};

} // namespace vx
