#pragma once

namespace vx {

// What a game object is showing. The numbers are those its state delegate and the unit displays
// compare with.
enum class GameObjectState : int {
    Created = 0,
    Idle = 1,
    RotToTarget = 2,
    PrepFire = 3,
    Fire = 4,
    RotToDest = 5,
    Move = 6,
    Damage = 7,
    Death = 8,
    Removed = 9,
};

} // namespace vx
