/*
 * Builds the game's unit figures and the rocket as visuals made of textured boxes on bones, and
 * writes the matching game object definitions as text. A table gives each figure its shape, scale,
 * texture and weapon data. The figure's shape picks the blocks that a Builder collects on its
 * bones and then turns into one visual, while the definition is put together from the same table
 * row by small string helpers. The two halves share no data structure but meet through names: the
 * visual's name, the bones "body", "muzzle" and "turret" and the drawable "selected" are written
 * out again in the text, so a rename on one side needs the same on the other.
 */
#include "UnitModels.h"

#include "MeshShapes.h"

#include "graphics/AnimationController.h"
#include "graphics/Bone.h"

#include <cstdio>

namespace vx::tools {

namespace {

// These names, and "rocket.png" further down, have to match the pictures that vxunits writes into
// its textures folder.
constexpr const char* bodyTexture = "unitbody.png";
constexpr const char* darkTexture = "unitdark.png";
constexpr const char* heroTexture = "unithero.png";
constexpr const char* buildingTexture = "building.png";

// Builds one visual: bones made in order get ids from 0, meshes hang on them by bone name. The
// drawables are drawn in model space at rest, so each block is placed at its bone's model position
// plus its own offset. A unit's figure is mirrored along z: the game object turns it half round,
// so that its front, built toward +z here, ends up facing its heading. A unit figure's blocks are
// painted in its owner's colour (as much as their texture's alpha leaves to it); the selection
// ring and the rocket keep their own.
class Builder {
public:
    // Mirroring and painting go together: a unit figure has both, the rocket neither.
    Builder(std::string name, bool mirrored) : name_(std::move(name)), mirrored_(mirrored), painted_(mirrored)
    {
        // Made before any other bone, so the root gets id 0 and sits at the model's origin.
        root_ = bone("root", nullptr, {});
    }
    // `at` is relative to the parent, in unmirrored coordinates. The parent must come from this
    // same builder, because its id is used as an index into modelPositions_.
    std::shared_ptr<Bone> bone(const std::string& boneName, const std::shared_ptr<Bone>& parent, const Vector3& at)
    {
        auto made = std::make_shared<Bone>();
        made->id = nextId_++;
        made->name = boneName;
        made->translation = flip(at);
        // Bones carry no rotation at rest, so a model position is simply the parent's plus the
        // mirrored offset. Exactly one entry is pushed for each id, which keeps index and id
        // equal.
        modelPositions_.push_back((parent ? modelPositions_[static_cast<size_t>(parent->id)] : Vector3{}) + flip(at));
        if (parent)
            parent->children.push_back(made);
        return made;
    }
    bool mesh(const std::string& drawableName, const std::shared_ptr<Bone>& on, std::shared_ptr<StaticMesh> made)
    {
        // A shape that could not be made arrives here as null; passing that on as false lets
        // callers chain their parts with && and stop at the first failure.
        if (!made)
            return false;
        made->setName(drawableName);
        meshes_.push_back({on->id, std::move(made)});
        return true;
    }
    // A block `centre` away from the bone.
    bool block(const std::string& drawableName, const std::shared_ptr<Bone>& on, const Vector3& half, const Vector3& centre,
               const std::string& texture)
    {
        // Only the centre is mirrored; a box is symmetric, so its half extents stay as they are.
        // For the plain car the gun bone is at (0, 1.4, 0.3) in the model and the gun's centre (0,
        // 0.15, 0.7) becomes (0, 0.15, -0.7), which puts the block at (0, 1.55, -0.4).
        const Vector3 at = modelPositions_[static_cast<size_t>(on->id)] + flip(centre);
        return mesh(drawableName, on, MeshShapes::block(half, at, texture, painted_));
    }
    // The flat ring shown while the unit is selected, just above the ground.
    bool selectionRing(float half)
    {
        // Placed directly in model space, which works because it hangs on the root at the origin.
        // It spans y 0.10 to 0.14, and `half` has to be scaled by the caller.
        auto ring = MeshShapes::block({half, 0.02f, half}, {0.0f, 0.12f, 0.0f}, "selected.tga");
        // Not in the way of the unit's own ray tests.
        if (ring)
            ring->setExcludeFromPicking(true);
        // The flasher in displayDefinition finds the ring by this drawable name. A null ring is
        // turned into false by mesh().
        return mesh("selected", root_, ring);
    }
    std::shared_ptr<Visual> finish()
    {
        auto controller = std::make_shared<AnimationController>();
        // The root alone is enough, since the other bones are reached through its children. The
        // skeleton must be set before the inverse binds are computed from it.
        controller->setSkeleton({root_});
        controller->computeInverseBinds();
        auto visual = std::make_shared<Visual>();
        visual->setController(controller);
        visual->name = name_;
        for (auto& [boneId, mesh] : meshes_)
            visual->attachDrawable(boneId, mesh);
        return visual;
    }
    const std::shared_ptr<Bone>& root() const { return root_; }

private:
    // Applied to bone offsets and block centres, never to vertices, so the faces keep their
    // winding.
    Vector3 flip(const Vector3& v) const { return {v.x, v.y, mirrored_ ? -v.z : v.z}; }

    std::string name_;
    bool mirrored_;
    bool painted_;
    // The next bone's id, equal to the size of modelPositions_ between calls.
    int nextId_ = 0;
    std::shared_ptr<Bone> root_;
    // Rest position of each bone in model space, indexed by bone id.
    std::vector<Vector3> modelPositions_;
    // Bone id and mesh of each part, held back until finish() creates the visual to attach them
    // to.
    std::vector<std::pair<int, std::shared_ptr<StaticMesh>>> meshes_;
};

// A hull, and on it a turret with a barrel ending in the muzzle bone.
bool tracked(Builder& b, float s, const Vector3& hull, float turretHalf, float barrel, float barrelHeight,
             const std::string& texture)
{
    // Half the hull's height above the ground, so that the hull stands on it: the plain tank's
    // body is at y = 0.7 and its hull reaches from 0 to 1.4.
    auto body = b.bone("body", b.root(), {0, hull.y * s, 0});
    // A second half height up, on top of the hull (y = 1.4 for the plain tank), so the turret
    // turns on the hull's roof.
    auto turret = b.bone("turret", body, {0, hull.y * s, 0});
    // A child of the turret, so it swings round with the barrel. barrelHeight is counted from the
    // turret's middle: 0 for the tank, while the anti-air shape's 0.6 puts the barrel at 1.1, just
    // above its turret's roof at 1.0.
    b.bone("muzzle", turret, {0, (turretHalf * 0.5f + barrelHeight) * s, (turretHalf + barrel) * s});
    // The barrel starts at the turret's front face and ends at the muzzle bone: for the plain tank
    // its centre is 1.1 + 1.2 = 2.3 ahead with a half length of 1.2, so it covers 1.1 to 3.5, and
    // the muzzle is at 1.1 + 2.4 = 3.5.
    return b.block("body", body, hull * s, {}, texture) &&
           b.block("turret", turret, Vector3{turretHalf, turretHalf * 0.5f, turretHalf} * s, {0, turretHalf * 0.5f * s, 0},
                   darkTexture) &&
           b.block("barrel", turret, Vector3{0.2f, 0.2f, barrel * 0.5f} * s,
                   Vector3{0, turretHalf * 0.5f + barrelHeight, turretHalf + barrel * 0.5f} * s, darkTexture);
}

} // namespace

const std::vector<UnitModels::Figure>& UnitModels::figures()
{
    // Weapons as the unit table's weapon types; howitzers fire high, rockets low. Units without a
    // weapon keep the table's type of "none" (projectile): they never fire.
    static const std::vector<Figure> all{
        {"infantry", Shape::Infantry, 1.0f, bodyTexture, "infantry", "machinegun", "linear"},
        {"recon", Shape::Car, 1.0f, bodyTexture, "ground", "machinegun", "linear"},
        {"reconhero", Shape::Car, 1.15f, heroTexture, "ground", "machinegun", "linear"},
        {"lighttank", Shape::Tank, 0.85f, bodyTexture, "ground", "projectile", "linear"},
        {"heavytank", Shape::Tank, 1.1f, bodyTexture, "ground", "projectile", "linear"},
        {"tankhero", Shape::Tank, 1.0f, heroTexture, "ground", "projectile", "linear"},
        {"heavytankhero", Shape::Tank, 1.2f, heroTexture, "ground", "projectile", "linear"},
        {"techheavytank", Shape::Tank, 1.15f, darkTexture, "ground", "projectile", "linear"},
        {"artillery", Shape::Artillery, 1.0f, bodyTexture, "ground", "projectile", "high"},
        {"marksmanartillery", Shape::Artillery, 1.1f, darkTexture, "ground", "projectile", "high"},
        {"artilleryhero", Shape::Artillery, 1.15f, heroTexture, "ground", "projectile", "high"},
        {"aahalftrack", Shape::AntiAir, 1.0f, bodyTexture, "ground", "machinegun", "linear"},
        {"aahero", Shape::AntiAir, 1.15f, heroTexture, "ground", "machinegun", "linear"},
        {"fighter", Shape::Plane, 1.0f, bodyTexture, "air", "machinegun", "linear"},
        {"fighterhero", Shape::Plane, 1.15f, heroTexture, "air", "machinegun", "linear"},
        {"heli", Shape::Helicopter, 1.0f, bodyTexture, "air", "projectile", "low"},
        {"helihero", Shape::Helicopter, 1.15f, heroTexture, "air", "projectile", "low"},
        {"transport", Shape::Truck, 1.0f, bodyTexture, "ground", "projectile", "linear"},
        {"armoredtransport", Shape::Truck, 1.1f, darkTexture, "ground", "machinegun", "linear"},
        {"hq", Shape::Building, 1.3f, buildingTexture, "building", "machinegun", "linear"},
        {"cpuhq", Shape::Building, 1.3f, darkTexture, "building", "machinegun", "linear"},
        {"resource", Shape::Building, 0.8f, buildingTexture, "building", "projectile", "linear"},
        {"controlpoint", Shape::Building, 0.7f, heroTexture, "building", "projectile", "linear"},
        {"goldmine", Shape::Building, 0.9f, heroTexture, "building", "projectile", "linear"},
        {"mine", Shape::Mine, 1.0f, darkTexture, "building", "detonation", "linear"},
    };
    return all;
}

bool UnitModels::hasTurret(Shape shape)
{
    // Has to list exactly the shapes that build() makes with tracked(), since displayDefinition
    // names the "turret" bone for these. The car's gun bone does not count: the whole car turns to
    // aim.
    return shape == Shape::Tank || shape == Shape::Artillery || shape == Shape::AntiAir;
}

std::shared_ptr<Visual> UnitModels::build(const Figure& figure)
{
    // The same name as the `visual` key written by displayDefinition.
    Builder b("units/" + figure.display, true);
    const float s = figure.scale;
    // Starts true and turns false with the first part that fails. A new shape needs its own case
    // below, or it would come out as a bare root bone. Each case must make the bones "body" and
    // "muzzle", which the particle emitters of every unit refer to.
    bool ok = true;
    switch (figure.shape) {
    case Shape::Infantry: {
        // Three soldiers side by side.
        auto body = b.bone("body", b.root(), {0, 0, 0});
        b.bone("muzzle", body, {0, 1.6f, 1.0f});
        for (float x : {-1.4f, 0.0f, 1.4f}) {
            // The exact comparison with 0 holds because x runs over literals. The sizes do not use
            // the scale, which is 1 for infantry in the table.
            ok = ok && b.block(x == 0.0f ? "body" : (x < 0 ? "left" : "right"), body, {0.35f, 0.9f, 0.3f}, {x, 0.9f, 0},
                               figure.texture);
        }
        ok = ok && b.selectionRing(3.0f);
        break;
    }
    case Shape::Car: {
        auto body = b.bone("body", b.root(), {0, 0.8f * s, 0});
        auto gun = b.bone("gun", body, {0, 0.6f * s, -0.3f * s});
        // At the front end of the gun block, whose centre is 0.7 ahead of the gun bone with a half
        // length of 0.7.
        b.bone("muzzle", gun, {0, 0.15f * s, 1.4f * s});
        ok = b.block("body", body, Vector3{1.3f, 0.6f, 2.2f} * s, {}, figure.texture) &&
             b.block("gun", gun, Vector3{0.15f, 0.15f, 0.7f} * s, Vector3{0, 0.15f, 0.7f} * s, darkTexture) &&
             b.selectionRing(3.5f * s);
        break;
    }
    case Shape::Tank:
        ok = tracked(b, s, {1.8f, 0.7f, 2.8f}, 1.1f, 2.4f, 0.0f, figure.texture) && b.selectionRing(4.0f * s);
        break;
    case Shape::Artillery:
        ok = tracked(b, s, {1.6f, 0.6f, 2.6f}, 0.9f, 3.6f, 0.3f, figure.texture) && b.selectionRing(4.0f * s);
        break;
    case Shape::AntiAir:
        ok = tracked(b, s, {1.6f, 0.6f, 2.6f}, 1.0f, 1.6f, 0.6f, figure.texture) && b.selectionRing(4.0f * s);
        break;
    case Shape::Plane: {
        // Flies a few units above the ground.
        auto body = b.bone("body", b.root(), {0, 6.0f, 0});
        b.bone("muzzle", body, {0, 0, 3.2f * s});
        ok = b.block("body", body, Vector3{0.5f, 0.5f, 3.0f} * s, {}, figure.texture) &&
             b.block("wings", body, Vector3{3.0f, 0.1f, 0.8f} * s, {}, darkTexture) &&
             b.block("tail", body, Vector3{0.1f, 0.6f, 0.4f} * s, Vector3{0, 0.6f, -2.6f} * s, darkTexture) &&
             b.selectionRing(4.0f * s);
        break;
    }
    case Shape::Helicopter: {
        auto body = b.bone("body", b.root(), {0, 5.0f, 0});
        b.bone("muzzle", body, {0, -0.4f * s, 2.0f * s});
        ok = b.block("body", body, Vector3{0.9f, 0.8f, 1.8f} * s, {}, figure.texture) &&
             b.block("tailboom", body, Vector3{0.2f, 0.2f, 1.6f} * s, Vector3{0, 0.3f, -3.2f} * s, figure.texture) &&
             b.block("rotor", body, Vector3{3.5f, 0.05f, 0.2f} * s, Vector3{0, 1.0f, 0} * s, darkTexture) &&
             b.selectionRing(4.0f * s);
        break;
    }
    case Shape::Truck: {
        auto body = b.bone("body", b.root(), {0, 0.9f * s, 0});
        b.bone("muzzle", body, {0, 1.2f * s, 2.2f * s});
        ok = b.block("body", body, Vector3{1.4f, 0.8f, 2.6f} * s, {}, figure.texture) &&
             b.block("cab", body, Vector3{1.2f, 0.5f, 0.7f} * s, Vector3{0, 1.2f, 1.6f} * s, darkTexture) &&
             b.selectionRing(4.0f * s);
        break;
    }
    case Shape::Building: {
        auto body = b.bone("body", b.root(), {0, 0, 0});
        b.bone("muzzle", body, {0, 4.0f * s, 0});
        // The body bone is on the ground here, so the block is raised by its own half height.
        // Unscaled it covers y 0 to 3.2, and the roof, centred at 3.8 with half height 0.6,
        // continues from 3.2 to 4.4.
        ok = b.block("body", body, Vector3{3.0f, 1.6f, 3.0f} * s, Vector3{0, 1.6f, 0} * s, figure.texture) &&
             b.block("roof", body, Vector3{2.0f, 0.6f, 2.0f} * s, Vector3{0, 3.8f, 0} * s, darkTexture) &&
             b.selectionRing(4.5f * s);
        break;
    }
    case Shape::Mine: {
        auto body = b.bone("body", b.root(), {0, 0, 0});
        b.bone("muzzle", body, {0, 0.5f, 0});
        // The prism is made in model space without the bone's position added, which is right only
        // while the body bone is at the origin. The last argument asks for the owner's colour, as
        // block() does by itself. The prism is 0.3 high and the fuse starts there: 0.5 - 0.2 =
        // 0.3.
        ok = b.mesh("body", body, MeshShapes::hexPrism(1.2f, 0.3f, figure.texture, true)) &&
             b.block("fuse", body, {0.15f, 0.2f, 0.15f}, {0, 0.5f, 0}, heroTexture) && b.selectionRing(2.5f);
        break;
    }
    }
    // All or nothing: a figure with a missing part is not returned.
    return ok ? b.finish() : nullptr;
}

std::shared_ptr<Visual> UnitModels::rocket()
{
    Builder b("rocket", false);
    // Just behind the body, whose tail ends at z = -1.1.
    b.bone("exhaust", b.root(), {0, 0, -1.2f});
    if (!b.block("body", b.root(), {0.35f, 0.35f, 1.1f}, {}, "rocket.png") ||
        !b.block("fins", b.root(), {0.7f, 0.05f, 0.25f}, {0, 0, -0.8f}, "rocket.png"))
        return nullptr;
    return b.finish();
}

} // namespace vx::tools

namespace vx::tools {

namespace {

std::string number(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 1.0f gives "1" and 8.0f * 1.15f
    // gives "9.2" without the float's rounding error. The decimal point follows the C locale, and
    // the result fits the buffer for any float.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// `action` is text that is already complete and is appended after this action, so nested calls
// build a list with the outermost first. The result is a new string, so a caller may pass the
// c_str() of a temporary. Names are put in unescaped and must not contain quotes.
std::string particles(const char* name, const char* action, bool enable)
{
    return std::string("action = object ParticleSystemAction { particleSystem = \"") + name + "\"; enable = " +
        (enable ? "true" : "false") + "; } " + action;
}

// `event` names the event to raise after `seconds`; muzzleOff, fireEnd and damageEnd are entries
// of the events array written below.
std::string timer(const char* event, float seconds)
{
    return std::string("action = object TimerAction { event = \"") + event + "\"; time = " + number(seconds) + "; }";
}

std::string event(const char* name, const std::string& actions)
{
    return std::string("\t\tname = \"") + name + "\"; actions = array { " + actions + " }\n";
}

} // namespace

std::string UnitModels::displayDefinition(const Figure& f)
{
    // The strings are compared exactly, so a misspelt type in the table would quietly get the
    // values of a ground unit.
    const bool air = f.unitType == "air";
    const bool building = f.unitType == "building";
    const bool infantry = f.unitType == "infantry";
    const bool turret = hasTurret(f.shape);
    const bool projectile = f.weapon == "projectile";

    std::string text = "A0\n// The figure of the unit display \"" + f.display + "\", written by vxunits (tools/meshes).\n";
    text += "object GameObject\n{\n";
    text += "\tvisual = \"units/" + f.display + "\";\n";
    text += "\tunitType = \"" + f.unitType + "\";\n";
    text += "\trotationSpeed = " + number(infantry ? 3.0f : 2.0f) + ";\n";
    text += "\tspeed = " + number(air ? 8.0f : (infantry ? 3.0f : 5.0f)) + ";\n";
    // Grows with the figure: the hq gets 11 * 1.3 = 14.3, the plain tank-sized ground unit 8 times
    // its scale.
    text += "\tshadowSize = " + number((infantry ? 6.0f : (building ? 11.0f : 8.0f)) * f.scale) + ";\n";
    // The condition covers infantry and buildings together, which get a fixed radius of 1; only
    // the others scale, such as 2.5 * 1.1 = 2.75 for the heavytank. Only ground units tilt with
    // the terrain.
    text += "\tterrainFollower = object TerrainFollower { radius = " + number(infantry || building ? 1.0f : 2.5f * f.scale) +
        "; orientToTerrain = " + (air || infantry || building ? "false" : "true") + "; isAir = " + (air ? "true" : "false") +
        "; }\n";
    // A building stands still: only its invisible muzzle bone turns to aim.
    const char* node = turret ? "turret" : (building ? "muzzle" : "");
    // An empty node name makes the whole unit turn to aim; otherwise the named bone turns.
    text += "\tweaponDisplay = object WeaponDisplay { weaponType = \"" + f.weapon + "\"; trajectory = \"" + f.trajectory +
        "\"; rotationType = \"" + (*node ? "node" : "unit") + "\"; rotationNode = \"" + node +
        "\"; rotationSpeed = " + number(f.shape == Shape::Artillery ? 1.2f : 2.0f) + "; }\n";
    // The emitter names are what the particles() calls below switch on and off; the bones are
    // those made by build().
    text += "\tparticleEmitters = array {\n"
            "\t\temitter = object ParticleSystemBinder { name = \"muzzle\"; bone = \"muzzle\"; system = \"muzzleFlash\"; }\n"
            "\t\temitter = object ParticleSystemBinder { name = \"sparks\"; bone = \"body\"; system = \"sparks\"; }\n"
            "\t\temitter = object ParticleSystemBinder { name = \"blast\"; bone = \"body\"; system = \"explosion\"; }\n"
            "\t\temitter = object ParticleSystemBinder { name = \"burning\"; bone = \"body\"; system = \"fire\"; }\n"
            "\t\temitter = object ParticleSystemBinder { name = \"wreck\"; bone = \"body\"; system = \"explosionSmoke\"; }\n"
            "\t}\n";
    // The ring lights from the update after "select" and stays lit; deselecting hides it.
    text += "\tflashers = array {\n"
            "\t\tflasher = object FlasherBinder { name = \"selection\"; drawableNames = array { name = \"selected\"; }"
            " onTime = 1000000; offTime = 0; }\n"
            "\t}\n";
    text += "\tevents = array {\n";
    // Refers to the flasher called "selection" just above, which in turn shows the drawable
    // "selected".
    text += event("select", "action = object FlasherAction { flasher = \"selection\"; }");
    // A projectile's shot ends when it lands; the other weapons fire for half a second.
    if (projectile)
        text += event("fire", particles("muzzle", timer("muzzleOff", 0.3f).c_str(), true));
    else
        text += event("fire", particles("muzzle", timer("fireEnd", 0.5f).c_str(), true));
    // Both ways of ending the flash are written for every unit. A projectile unit's timer raises
    // muzzleOff, so the flash stops without fireEnd being raised by it.
    text += event("muzzleOff", particles("muzzle", "", false));
    text += event("fireEnd", particles("muzzle", "", false));
    text += event("damageMachinegun", particles("sparks", timer("damageEnd", 0.5f).c_str(), true));
    text += event("damageExplosion", particles("blast", timer("damageEnd", 0.6f).c_str(), true));
    // Both kinds of damage share this end event, so it switches off both effects, whichever was
    // on.
    text += event("damageEnd", particles("sparks", particles("blast", "", false).c_str(), false));
    // The nested calls come out as sparks on, wreck on, then the timer for deathEnd.
    text += event("deathMachinegun",
                  particles("sparks", particles("wreck", timer("deathEnd", 1.0f).c_str(), true).c_str(), true));
    text += event("deathExplosion",
                  particles("blast", particles("wreck", timer("deathEnd", 1.2f).c_str(), true).c_str(), true));
    text += event("damaged", particles("burning", "", true));
    text += event("undamaged", particles("burning", "", false));
    text += "\t}\n}\n";
    return text;
}

} // namespace vx::tools
