#pragma once

#include "graphics/Visual.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::tools {

// The simple figures of the units and the rocket of projectile weapons, as visuals with a
// skeleton: blocks on bones, a "selected" ring under each unit (hidden until the unit is
// selected), a turret bone where the weapon turns, a muzzle bone at the end of the barrel and,
// for the rocket, an "exhaust" bone at its tail. Unit figures face -z (a game object draws them
// turned half round); the rocket faces +z.
class UnitModels {
public:
    enum class Shape { Infantry, Car, Tank, Artillery, AntiAir, Plane, Helicopter, Truck, Building, Mine };

    struct Figure {
        std::string display;    // the display name of data/units.txt
        Shape shape;
        float scale;            // 1 for the plain unit, larger for its hero
        std::string texture;    // the body's texture
        std::string unitType;   // "ground", "air", "infantry", "building"
        std::string weapon;     // "projectile", "machinegun", "detonation"
        std::string trajectory; // "linear", "low", "high"
    };

    // Every display name of the unit table, with its shape.
    static const std::vector<Figure>& figures();
    // The figure's visual, named "units/<display>"; null when the device cannot make buffers.
    static std::shared_ptr<Visual> build(const Figure& figure);
    // The rocket: bones root (0) and exhaust (1, at its tail).
    static std::shared_ptr<Visual> rocket();
    // Whether the shape has a turning weapon bone ("turret").
    static bool hasTurret(Shape shape);
    // The game-object definition "unitdisplays/<display>" of the figure, as a text document.
    static std::string displayDefinition(const Figure& figure);
};

} // namespace vx::tools
