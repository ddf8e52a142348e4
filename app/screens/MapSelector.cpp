/*
 * Steps through a list of maps that its owner supplies and shows one at a time. A click moves
 * currentIndex and calls showMap, which fills the texts, signals mapChanged and then sets the step
 * buttons. The bounds are checked at each use, because the owner can change the list and the index
 * directly.
 */
#include "app/screens/MapSelector.h"

#include "app/screens/EnableWindow.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MapSelector)
VX_REGISTER_PERSISTABLE(MapSelector)

namespace {

void setText(const std::shared_ptr<TextControlDr>& control, const std::string& text)
{
    // A text the definition lacks is skipped, so the callers need no checks of their own.
    if (control)
        control->text = text;
}

} // namespace

bool MapSelector::onRestored()
{
    findChild("mapName", mapName);
    findChild("description", description);
    findChild("startingGold", startingGold);
    findChild("victoryPoints", victoryPoints);
    findChild("maxPlayers", maxPlayers);
    findChild("minTeams", minTeams);
    findChild("next", next);
    findChild("previous", previous);
    return Window::onRestored();
}

const MapRecord* MapSelector::currentMap() const
{
    // The sign is tested before the index is compared as unsigned. An empty list gives null even
    // for index 0.
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= maps.size())
        return nullptr;
    return &maps[static_cast<size_t>(currentIndex)];
}

void MapSelector::showMap()
{
    const MapRecord* map = currentMap();
    if (map == nullptr)
        return;
    setText(mapName, map->name);
    setText(description, map->desc);
    setText(startingGold, std::to_string(map->startingGold));
    setText(maxPlayers, std::to_string(map->maxPlayers));
    setText(minTeams, std::to_string(map->minTeams));
    // This is the last use of the map pointer: it points into `maps`, and a listener that changes
    // the list could leave it dangling.
    setText(victoryPoints, std::to_string(map->victoryPoints));
    // The buttons are set from the index as it stands after the listeners ran.
    mapChanged.emit();
    enableSteps(true);
}

void MapSelector::showNoMaps(const std::string& why)
{
    // The index, the list and the step buttons are left alone; a caller that wants the buttons off
    // uses enableSteps(false).
    setText(mapName, why);
    for (const auto& figure : {description, startingGold, maxPlayers, minTeams, victoryPoints})
        setText(figure, "");
}

void MapSelector::enableSteps(bool allowed)
{
    // With three maps, index 0 enables only "next", index 1 both and index 2 only "previous".
    // Adding one to the index avoids size() - 1, which would wrap round on an empty list.
    enableWindow(next, allowed && currentIndex >= 0 && static_cast<size_t>(currentIndex) + 1 < maps.size());
    enableWindow(previous, allowed && currentIndex > 0 && !maps.empty());
}

void MapSelector::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "previous") {
        if (currentIndex > 0) {
            --currentIndex;
            showMap();
        }
        // A click at the end of the list is consumed too, though nothing moves.
        return;
    }
    if (type == WindowCommandType::click && commandName == "next") {
        if (currentIndex >= 0 && static_cast<size_t>(currentIndex) + 1 < maps.size()) {
            ++currentIndex;
            showMap();
        }
        return;
    }
    Window::onCommand(type, commandName);
}

} // namespace vx
