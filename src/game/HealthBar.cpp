/*
 * Fills and arranges the bar over a unit: hit points go to the bar and the number, buffs become a
 * row of icon windows, and the time-to-live box follows the last icon. A restored definition wires
 * its parts in as child windows in onRestored; a copy instead rebuilds that tree from its source,
 * replacing part after part by a copy. showTimeToLive carries the box's state between calls:
 * openTimeToLive sets it and the next showBuffs reads it to place the box.
 */
#include "game/HealthBar.h"

#include "ui/WindowColor.h"

#include <algorithm>
#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(HealthBar)
VX_REGISTER_PERSISTABLE(HealthBar)

namespace {

// A part copied to stand on its own; its own parts are the caller's to copy.
template <class T>
std::shared_ptr<T> ownCopy(const std::shared_ptr<T>& part)
{
    if (!part)
        return nullptr;
    auto copy = std::make_shared<T>(*part);
    // Detached before the callers add any child to it; the copy constructor keeps the same order
    // for the bar itself.
    copy->detachCopy();
    return copy;
}

// A text copied with a texture of its own, made as its restore made it.
std::shared_ptr<TextControl> textCopy(const std::shared_ptr<TextControl>& text)
{
    auto copy = ownCopy(text);
    if (copy)
        copy->onRestored();
    return copy;
}

} // namespace

// icons is missing from the initialisers and so starts empty; the child loop fills it as it meets
// the source's icons. visuals copies the map but shares the looks it points to.
HealthBar::HealthBar(const HealthBar& other)
    : Window(other)
    , progressBar(ownCopy(other.progressBar))
    , background(ownCopy(other.background))
    , maxHp(textCopy(other.maxHp))
    , timeToLive(ownCopy(other.timeToLive))
    , visuals(other.visuals)
    , showTimeToLive(other.showTimeToLive)
{
    detachCopy();
    // The parts' own parts, added last as their restores add them.
    if (progressBar) {
        // Until here the copied control still points at the source's bar window. Without a copy in
        // its place, setOwn on one bar would change the colour of the other.
        progressBar->bar = ownCopy(progressBar->bar);
        if (progressBar->bar)
            progressBar->addChild(false, progressBar->bar);
    }
    if (timeToLive) {
        timeToLive->textControl = textCopy(timeToLive->textControl);
        if (timeToLive->textControl)
            timeToLive->addChild(false, timeToLive->textControl);
    }
    // The source's children in their order, each replaced by its copy; the restore added no
    // others.
    for (const auto& child : other.getChildren()) {
        // Children are recognised by comparing pointers with the source's members. One that
        // matches none leaves copy null and is not carried over.
        std::shared_ptr<Window> copy;
        if (child == other.background)
            copy = background;
        else if (child == other.progressBar)
            copy = progressBar;
        else if (child == other.maxHp)
            copy = maxHp;
        else if (child == other.timeToLive)
            copy = timeToLive;
        else if (const auto icon = std::find(other.icons.begin(), other.icons.end(), child); icon != other.icons.end())
            icons.push_back(copy = ownCopy(*icon));
        if (copy)
            addChild(false, copy);
    }
}

void HealthBar::setHitPoints(int32_t current, int32_t maximum)
{
    // The cast comes before the division: 30 of 40 gives 0.75, where whole numbers would give 0.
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
    // Closed before the list forgets them: clearing alone would leave the old icons among the
    // child windows.
    for (const auto& icon : icons)
        icon->close();
    icons.clear();

    int x = 0;
    for (const std::string& buffName : names) {
        auto icon = std::make_shared<Window>();
        const auto found = visuals.find(buffName);
        if (found != visuals.end() && found->second) {
            std::shared_ptr<Persistable> copy = found->second->clone();
            icon->setVisual(std::dynamic_pointer_cast<WindowVisual>(copy));
        }
        // Icons run rightward from x = 0, one icon height above the window's origin: three buffs
        // sit at 0, 24 and 48, and the time-to-live box then goes to 72.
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
    // Closed first and opened again only by the flag, so the box stays away until openTimeToLive
    // has run.
    timeToLive->setShown(false, false);
    if (showTimeToLive) {
        timeToLive->setShown(true, false);
        timeToLive->position = {x, -iconSize};
        timeToLive->size = {iconSize, iconSize};
        timeToLive->resetTransform();
    }
}

void HealthBar::hideAll()
{
    for (const std::shared_ptr<Window>& part :
        {std::shared_ptr<Window>(progressBar), background, std::shared_ptr<Window>(maxHp)}) {
        if (part)
            part->setShown(false, false);
    }
}

void HealthBar::setOwn(bool own)
{
    const auto look = visuals.find(own ? "own" : "enemy");
    // A missing look and one that is not a WindowColor both end as null here.
    const auto colour = look == visuals.end() ? nullptr : std::dynamic_pointer_cast<WindowColor>(look->second);
    if (!colour || !progressBar || !progressBar->bar)
        return;
    // A look of its own: copies of one bar share their source's visual.
    auto fill = std::make_shared<WindowColor>();
    fill->color = colour->color;
    fill->onRestored();
    progressBar->bar->setVisual(fill);
}

void HealthBar::openTimeToLive()
{
    // Has to come after onRestored, which puts the flag back to false.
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
