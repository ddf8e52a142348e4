#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "world/BuffKind.h"
#include "world/UnitType.h"
#include "world/ValueRange.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// A modifier on one unit. Each of the fourteen buff classes overrides a few of these operations;
// the unit's rules ask them mostly through its BuffContainer.
class UnitBuff : public Persistable {
public:
    // The keys every buff writes after its own.
    static constexpr const char* staticClassName = "UnitBuff";
    static void bindFields(ObjectBinder<UnitBuff>& b);

    // A copy of the whole buff, of its own class, pending flag included.
    std::shared_ptr<UnitBuff> cloneBuff() const;

    // Added to 1 with every other buff's answer, scales the damage dealt to that unit type.
    virtual float firepowerModifier(UnitType /*target*/) const { return 0.0f; }
    // Vision buffs add to vision unless pending (force counts pending ones too).
    virtual void visionModifier(int32_t& /*vision*/, bool& /*canSeeHidden*/, bool /*force*/) const {}
    virtual void hiding(bool& /*hidden*/, int32_t& /*range*/) const {}
    // The unit's speed fractions are multiplied by x / y.
    virtual Vector2i speedModifier() const { return {1, 1}; }
    // Fraction of incoming damage absorbed.
    virtual float armorModifier() const { return 0.0f; }
    virtual void rangeModifier(ValueRange& /*range*/) const {}
    virtual bool canMove() const { return true; }
    virtual bool canShoot() const { return true; }
    // Counts a transitory buff down; true once it has expired (time to live 0 or less).
    virtual bool tickTimeToLive();
    // Adds the buff's hit-point change; true would make the container drop the buff.
    virtual bool hitpointModifier(int32_t& /*change*/) const { return false; }
    virtual BuffKind kind() const = 0;
    virtual bool removedOnDamage() const { return false; }
    virtual bool isDebuff() const { return false; }
    virtual bool marksUnit() const { return false; }
    // "name:timeToLive", for trace lines.
    virtual std::string text() const;
    virtual std::string imageName() const { return image; }

    std::string name;
    std::string image;
    bool transitory = false;
    int32_t timeToLive = 0;
    // Put on the unit while the turn is being edited, not yet part of a resolved turn; not stored.
    bool pending = false;
};

} // namespace vx
