#pragma once

#include "game/GameObject.h"
#include "game/HealthBar.h"
#include "ui/CenterWorldObject.h"
#include "world/UnitDisplay.h"

#include <functional>
#include <memory>

namespace vx {

// What the world model reports of one unit, shown by the unit's figure (a game object in the
// World) and the health bar floating over it. Sounds go to the sound manager, the bar to the
// window manager. The bar may be missing; everything it would show is then left out.
class UnitDisplayClient : public UnitDisplay {
public:
    // Switches the "unload" item of the in-game unit orders menu; may be empty (no menu).
    using UnloadSwitch = std::function<void(bool)>;

    UnitDisplayClient(std::shared_ptr<GameObject> figure, UnloadSwitch unloadSwitch);
    UnitDisplayClient(const UnitDisplayClient&) = delete;
    UnitDisplayClient& operator=(const UnitDisplayClient&) = delete;
    // Closes the bar for good.
    ~UnitDisplayClient() override;

    // Keeps the bar over the figure from now on; it starts closed and opens on attach. Once.
    void attachHealthBar(std::shared_ptr<HealthBar> bar);

    void setOwner(uint32_t playerId) override;
    void setPosition(const HexCoord& hex) override;
    void moveTo(const HexCoord& hex, bool teleport) override;
    void setOrientation(int32_t direction) override;
    void directDamage(int32_t damage, bool critical, bool fatal) override;
    void fired(int32_t targetId, int32_t damage, bool critical, bool fatal) override;
    void healed(int32_t amount) override;
    void showPath(const HexCoord& start, const std::vector<HexCoord>& path, int32_t turns) override;
    void clearPath() override;
    void setOrders(MovementMode mode, const HexCoord& target) override;
    bool isBusy() override;
    void setPathVisible(bool visible) override;
    void setHitpoints(int32_t remaining, int32_t maximum) override;
    // Hides bar, backdrop and number (HealthBar::hideAll).
    void hideHitpoints() override;
    void setTimeToLive(int32_t turns) override;
    void buffAdded(std::shared_ptr<UnitBuff> buff) override;
    void setBuffs(const std::vector<std::string>& names) override;
    bool attach() override;
    void detach() override;
    void select() override;
    void deselect() override;
    void setOccupied(bool occupied, int32_t occupierId) override;
    void removed() override;
    void setUnloadEnabled(bool enabled) override;
    void goldEarned(int32_t amount) override;
    void purchased() override;
    void showOrderMarker(MovementMode mode) override;
    void badlyDamaged() override;

    // The centre of the hex on the ground plane (x, z).
    static Vector2 hexCentre(const HexCoord& hex);
    // Heading of a facing: 30 degrees for direction 0, 60 more for each next one.
    static float headingOf(int32_t direction);

    std::shared_ptr<GameObject> object;
    std::shared_ptr<HealthBar> healthBar;
    std::shared_ptr<CenterWorldObject> controller;

private:
    // False, with a trace line, for a hex the loaded map does not have (none loaded: every hex is
    // fine).
    static bool onMap(const HexCoord& hex);
    // The figure's path display taken off the terrain and forgotten.
    void removePathDisplay();
    static void play(const char* sound, int category);

    UnloadSwitch unloadSwitch_;
};

} // namespace vx
