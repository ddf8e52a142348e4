#pragma once

#include "ui/ProgressBarControl.h"
#include "ui/TextBackground.h"
#include "ui/TextControl.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The small window floating over a unit on the map: a bar of the unit's hit points with the
// number beside it, a row of 24-pixel buff icons above it and, for a unit with a limited life, a
// box with the turns it has left. Each unit display has one made from "ui/healthBar" and keeps it
// over its unit; the window takes no input.
class HealthBar : public Window {
    VX_PERSISTABLE(HealthBar)

public:
    static constexpr int iconSize = 24;

    template <BinderOf<HealthBar> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("progressBar", &HealthBar::progressBar)
            .bind("background", &HealthBar::background)
            .bind("maxHp", &HealthBar::maxHp)
            .bind("timeToLive", &HealthBar::timeToLive)
            .bind("visuals", &HealthBar::visuals)
            .template base<Window>();
    }

    HealthBar() = default;
    // A bar of its own, as a restore of the source's definition would have made it: copies of the
    // backdrop, bar, number, time-to-live box and buff icons, each with its own visual, controllers
    // and text texture; the font objects and the buff looks are shared. Unit displays copy one
    // restored bar rather than read the definition for every unit.
    HealthBar(const HealthBar& other);

    // The bar at current / maximum, sized at once; the number shows current. A maximum of 0 or
    // less shows an empty bar.
    void setHitPoints(int32_t current, int32_t maximum);
    // Writes the number ("%d").
    void setHitPointsText(int32_t hitPoints);
    // Writes the turns into the time-to-live box; showing the box is the owner's step.
    void setTimeToLive(int32_t turns);
    // The icon row anew, one icon per name in order ("visuals" gives each its look; a name
    // without one keeps its place empty), then the time-to-live box after the last icon when it
    // is to be shown.
    void showBuffs(const std::vector<std::string>& names);
    // Closes bar, backdrop and number (indestructible units and prisoners); icons and the
    // time-to-live box stay.
    void hideAll();
    // The bar in the look "own" or "enemy" of visuals, so that the player tells his units from
    // the others' at a glance; without that look the bar keeps its colour.
    void setOwn(bool own);
    // Opens the time-to-live box and keeps it shown from then on (units with a limited life).
    void openTimeToLive();

    // Adds the parts (backdrop, bar, number, time-to-live box) and closes the time-to-live box.
    bool onRestored() override;

    std::shared_ptr<ProgressBarControl> progressBar;
    std::shared_ptr<Window> background;
    std::shared_ptr<TextControl> maxHp;
    std::shared_ptr<TextBackground> timeToLive;
    std::map<std::string, std::shared_ptr<WindowVisual>> visuals;

    std::vector<std::shared_ptr<Window>> icons;
    bool showTimeToLive = false;
};

} // namespace vx
