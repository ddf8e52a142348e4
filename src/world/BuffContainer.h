#pragma once

#include "world/UnitBuff.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The buffs of one unit, oldest first, and every question the unit's rules ask about them.
// Copies share the buff objects (a countdown through one is seen through the other) but not the
// list (a removal from one leaves the other alone). Buffs are compared by identity.
class BuffContainer : public Persistable {
    VX_PERSISTABLE(BuffContainer)

public:
    // Reading the key replaces the held buffs; nothing is written while there are none.
    template <BinderOf<BuffContainer> Binder>
    static void bindFields(Binder& b) { b.bind("buffs", &BuffContainer::buffs); }

    // The stacking rule: at most one speed buff; no visibility buff on a marked unit; otherwise
    // at most one buff and one debuff of each kind (any number of marks).
    bool canAdd(const UnitBuff& buff) const;
    // Appends without any check.
    bool add(std::shared_ptr<UnitBuff> buff);
    // Removes the first entry that is this very buff; false when it is not held.
    bool remove(const UnitBuff* buff);
    void removeByName(const std::string& name);
    void removeRankBuffs();
    void removeDamageSensitive();
    // Counts every buff down and drops the expired; true when a dropped buff was a speed buff.
    bool expireBuffs();
    // The summed hit-point change of every buff; true when a buff asked to go and was a speed buff.
    bool hitpointChange(int32_t& change);

    // Scales a damage range by 1 + the firepower modifiers against the target type.
    void applyFirepower(UnitType target, int32_t& low, int32_t& high) const;
    // The share of damage that passes the armour buffs: the product of 1 - armour over the buffs.
    float armorFactor() const;
    // Reduces a damage value by the armour buffs, which combine multiplicatively.
    void applyArmor(int32_t& damage) const;
    // Combined armour fraction for display.
    float armorModifier() const;
    // Summed vision modifiers for display, pending buffs included.
    int32_t visionModifier() const;
    // Multiplies a speed fraction (hexes, turns) by the speed buffs, then reduces it; true when the
    // reduction divided anything.
    bool combineSpeed(Vector2i& fraction) const;
    // Sets the flag to false when a buff forbids shooting; never sets it to true. Inline for a unit
    // without buffs, as canMove: the turn asks both of every unit every tick.
    void canShoot(bool& flag) const
    {
        if (!buffs.empty())
            buffedCanShoot(flag);
    }
    bool canMove() const { return buffs.empty() || buffedCanMove(); }
    bool isMarked() const;
    // Visuals to show over the unit: "hero" when the flag is set, then the rank buffs' images, then
    // every other buff's image, each group in order.
    std::vector<std::string> imageNames(bool hero) const;

    // Divides a and b by every common divisor 100, 99, ..., 2, each tried once in that order; true
    // when at least one division happened. A common factor above 100 stays.
    static bool reduceFraction(int32_t& a, int32_t& b);

    std::vector<std::shared_ptr<UnitBuff>> buffs;

private:
    void buffedCanShoot(bool& flag) const;
    bool buffedCanMove() const;
};

} // namespace vx
