#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/BoundingBox.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"
#include "graphics/Boneyard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Animation;
class AnimationController;
class Drawable;
class EventObject;
class ParticleManager;
class Renderer;
struct ParticleEmitter;

// The graphical body of one world object: a skeleton animated by its controller into a Boneyard
// of bone matrices, drawables hung on bones, particle emitters run on bones, named animations
// and child visuals (which the owner updates and draws itself). Every frame the owner calls
// updateBones with its world matrix, then update, then draw. A visual without a controller draws
// its drawables with the identity.
//
// Text form: "name", "showNormals", "controller" (an AnimationController), "children" (an array
// of "visual" = Visual), "drawables" (an array of "boneid" = int and "drawable" = any Drawable),
// "animations" (an array of "name" = string and "animation" = Animation, in name order).
class Visual : public Persistable {
public:
    static constexpr const char* staticClassName = "Visual";
    // The ray of intersectRay is this long, in units of its direction.
    static constexpr float rayLength = 1000.0f;
    // intersectRay masks: terrain drawables, and every drawable.
    static constexpr int pickTerrain = 1;
    static constexpr int pickAll = 2;

    struct AttachedDrawable {
        int boneId = 0;
        std::shared_ptr<Drawable> drawable;
    };
    // A slot of a particle manager, touched only while it still holds the emitter given `id`.
    struct AttachedEmitter {
        int boneId = 0;
        ParticleManager* manager = nullptr;
        ParticleEmitter* emitter = nullptr;
        int id = 0;
    };

    Visual();
    // Its own Boneyard, controller, drawables and child copies; shares the animations; no
    // emitters and no listener.
    Visual(const Visual& other);
    Visual& operator=(const Visual&) = delete;
    // Returns its emitters to their manager.
    ~Visual() override;

    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<Visual>(*this); }

    // The controller writes every bone's matrix under the owner's world matrix.
    void updateBones(const Matrix43& world);
    // Controller, bounds, drawables (skinning), then emitters; an emitter that stopped, or whose
    // slot went to another owner, leaves the list.
    void update(float seconds);
    void draw(Renderer& renderer, float depth);
    // The terrain drawables only.
    void drawTerrain(Renderer& renderer, float depth);

    // The nearest hit, by distance in the space of the drawable hit, of the drawables the mask
    // selects; the point and normal come back in world space.
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal, int mask);
    // The name of the bone of the first drawable in list order that the ray hits and that is not
    // excluded from picking.
    bool pickBoneName(const Vector3& origin, const Vector3& direction, std::string& boneName);

    // Shares this visual's Boneyard and listener with the controller.
    void setController(std::shared_ptr<AnimationController> controller);
    // False, attaching nothing, without a bone of that id in the skeleton.
    bool attachDrawable(int boneId, std::shared_ptr<Drawable> drawable);
    // The owner hands over a running emitter of the manager; it stays until it stops or the
    // visual goes.
    void attachEmitter(int boneId, ParticleManager& manager, ParticleEmitter* emitter);
    // A visual of the named bone of `source` with its subtree (shared) and clones of the
    // drawables hung on them; false when the skeleton has no bone of that name.
    static bool extractBone(const std::string& boneName, const Visual& source, std::shared_ptr<Visual>& out);
    // The own drawables first, then each child's subtree in order; exact names.
    bool findDrawable(const std::string& name, std::shared_ptr<Drawable>& out) const;
    // Hides the drawable named "selected".
    void hideSelectedDrawable();
    // Plays the named animation from its start; an unknown name is traced and reported, and what
    // plays goes on.
    bool playAnimation(const std::string& name);
    // Children first, then the own drawables.
    void setPlayerColor(int playerColor);
    void setDimmed(bool dimmed);
    void setTinted(bool tinted);
    // The normal lines of every drawable that has them, on the same bone, after the others.
    void addNormalLines();
    // Not owned: told of the end of watched animations.
    void setListener(EventObject* listener);

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Refuses a drawable bone id without a Boneyard slot, a child, drawable or animation that
    // cannot be read, and an array that does not open.
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    bool onRestored() override;

    std::string name;
    bool showNormals = false;

    const std::shared_ptr<AnimationController>& controller() const { return controller_; }
    const std::shared_ptr<Boneyard>& boneyard() const { return boneyard_; }
    const std::vector<std::shared_ptr<Visual>>& children() const { return children_; }
    void addChild(std::shared_ptr<Visual> child) { children_.push_back(std::move(child)); }
    const std::vector<AttachedDrawable>& drawables() const { return drawables_; }
    const std::vector<AttachedEmitter>& emitters() const { return emitters_; }
    const std::map<std::string, std::shared_ptr<Animation>>& animations() const { return animations_; }
    void addAnimation(const std::string& animationName, std::shared_ptr<Animation> animation)
    {
        animations_[animationName] = std::move(animation);
    }
    EventObject* listener() const { return listener_; }
    const BoundingBox& bounds() const { return bounds_; }

private:
    // The matrix of a bone; the identity for a bone without an entry.
    const Matrix43& boneEntry(int boneId) const;
    void computeBounds();
    void drawSome(Renderer& renderer, float depth, bool terrainOnly);
    bool readChildren(ScopedReader& reader);
    bool readDrawables(ScopedReader& reader);
    bool readAnimations(ScopedReader& reader);

    std::shared_ptr<AnimationController> controller_;
    std::shared_ptr<Boneyard> boneyard_;
    std::vector<std::shared_ptr<Visual>> children_;
    std::vector<AttachedDrawable> drawables_;
    std::vector<AttachedEmitter> emitters_;
    std::map<std::string, std::shared_ptr<Animation>> animations_;
    EventObject* listener_ = nullptr;
    BoundingBox bounds_;
};

} // namespace vx
