#pragma once

#include "app/screens/DamageDetails.h"
#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <memory>

namespace vx {

class Unit;

// The unit card: one unit's statistics, the changes its buffs make to them (beside the base
// values, in the plus or the minus font), its rank badge and its damage table.
class UnitDetails2 : public Window {
    VX_PERSISTABLE(UnitDetails2)

public:
    template <BinderOf<UnitDetails2> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("rank", &UnitDetails2::rank)
            .bind("title", &UnitDetails2::title)
            .bind("vision", &UnitDetails2::vision)
            .bind("hitpoints", &UnitDetails2::hitpoints)
            .bind("visionDelta", &UnitDetails2::visionDelta)
            .bind("range", &UnitDetails2::range)
            .bind("rangeDelta", &UnitDetails2::rangeDelta)
            .bind("movement", &UnitDetails2::movement)
            .bind("movementDelta", &UnitDetails2::movementDelta)
            .bind("armor", &UnitDetails2::armor)
            .bind("kills", &UnitDetails2::kills)
            .bind("shotsPerTurn", &UnitDetails2::shotsPerTurn)
            .bind("damage", &UnitDetails2::damage)
            .bind("plusFont", &UnitDetails2::plusFont)
            .bind("minusFont", &UnitDetails2::minusFont)
            .bind("hero", &UnitDetails2::hero)
            .bind("legend", &UnitDetails2::legend)
            .bind("veteran", &UnitDetails2::veteran)
            .template base<Window>();
    }

    UnitDetails2() = default;

    // Fills the card from the unit. The rank window's visual changes but it is not opened again.
    void showUnit(const Unit& unit);
    // Empties every text and the damage table and closes the rank window.
    void clear();
    // The rank badge, the texts and the damage table join the tree; the fonts and visuals do not.
    bool onRestored() override;

    std::shared_ptr<Window> rank;
    std::shared_ptr<TextControl> title;
    std::shared_ptr<TextControl> vision;
    std::shared_ptr<TextControl> hitpoints;
    std::shared_ptr<TextControl> visionDelta;
    std::shared_ptr<TextControl> range;
    std::shared_ptr<TextControl> rangeDelta;
    std::shared_ptr<TextControl> movement;
    std::shared_ptr<TextControl> movementDelta;
    std::shared_ptr<TextControl> armor;
    std::shared_ptr<TextControl> kills;
    std::shared_ptr<TextControl> shotsPerTurn;
    std::shared_ptr<DamageDetails> damage;
    std::shared_ptr<Font> plusFont;
    std::shared_ptr<Font> minusFont;
    std::shared_ptr<WindowVisual> hero;
    // Read with the card for the definitions that carry them; the card shows only the hero badge.
    std::shared_ptr<WindowVisual> veteran;
    std::shared_ptr<WindowVisual> legend;

private:
    void setHitpoints(int32_t remaining, int32_t maximum);
    void setVision(int32_t base, int32_t modifier);
    void setRange(const ValueRange& weaponRange, int32_t bonus);
    void setMovement(float speed, float bonus, bool canMove);
    void setArmor(float modifier);
    void setKills(int32_t count);
    void setShotsPerTurn(float ratio);
    // A non-zero modifier, signed and followed by the suffix, in its sign's font; zero leaves the
    // text empty and the font as it was.
    void setDelta(const std::shared_ptr<TextControl>& text, int32_t modifier, const char* suffix);
};

} // namespace vx
