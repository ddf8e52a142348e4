/*
 * Shows a unit's hit points, its buff icons and a turn counter through child windows, most of
 * which may be absent and are then skipped. onRestored attaches the parts and hides the counter;
 * openTimeToLive later allows it to show. showBuffs rebuilds the icon row and places the counter
 * behind it, so the counter's position follows the latest list of names.
 */
#include "brask/game/HealthBar.h"

#include <string>

namespace vx {

VX_REGISTER_PERSISTABLE(HealthBar)

void HealthBar::setHitPoints(int32_t current, int32_t maximum)
{
    if (progressBar) {
        // A unit without hit points has nothing to show; the bar stays empty rather than full of
        // infinities.
        const float fraction = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
        progressBar->setProgress(fraction);
    }
    setHitPointsText(current);
}

void HealthBar::setHitPointsText(int32_t hitPoints)
{
    if (maxHp)
        maxHp->setText(std::to_string(hitPoints));
}

void HealthBar::setTimeToLive(int32_t turns)
{
    if (timeToLive && timeToLive->textControl)
        timeToLive->textControl->setText(std::to_string(turns));
}

void HealthBar::showBuffs(const std::vector<std::string>& names)
{
    // The icons were also added as child windows, so each is closed before this list lets go of
    // it.
    for (const auto& icon : icons)
        icon->close();
    icons.clear();

    int x = 0;
    for (const std::string& buffName : names) {
        auto icon = std::make_shared<Window>();
        // A name without a visual still gets an icon window and takes up its place in the row.
        const auto found = visuals.find(buffName);
        if (found != visuals.end() && found->second) {
            // Each icon gets its own clone, so the visual stored in the map is not handed to a
            // window.
            std::shared_ptr<Persistable> copy = found->second->clone();
            icon->setVisual(std::dynamic_pointer_cast<WindowVisual>(copy));
        }
        icon->size = {iconSize, iconSize};
        icon->position = {x, -iconSize};
        icon->resetTransform();
        icon->clickThrough = true;
        icon->onRestored();
        addChild(false, icon);
        icons.push_back(icon);
        x += iconSize;
    }

    if (!timeToLive)
        return;
    timeToLive->setShown(false, false);
    if (showTimeToLive) {
        timeToLive->setShown(true, false);
        // x has moved past the last icon: after two buffs it is 2 * iconSize, and without buffs 0.
        timeToLive->position = {x, -iconSize};
        timeToLive->size = {iconSize, iconSize};
        timeToLive->resetTransform();
    }
}

void HealthBar::hideAll()
{
    // The explicit conversions give the list a single element type, as the parts are of different
    // window classes.
    for (const std::shared_ptr<Window>& part :
        {std::shared_ptr<Window>(progressBar), background, std::shared_ptr<Window>(maxHp)}) {
        if (part)
            part->setShown(false, false);
    }
}

void HealthBar::openTimeToLive()
{
    showTimeToLive = true;
    if (timeToLive)
        timeToLive->setShown(true, false);
}

bool HealthBar::onRestored()
{
    for (const std::shared_ptr<Window>& part : {background, std::shared_ptr<Window>(progressBar),
             std::shared_ptr<Window>(maxHp), std::shared_ptr<Window>(timeToLive)}) {
        if (part)
            addChild(false, part);
    }
    showTimeToLive = false;
    if (timeToLive)
        timeToLive->setShown(false, false);
    return Window::onRestored();
}

} // namespace vx
