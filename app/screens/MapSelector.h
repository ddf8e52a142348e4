#pragma once

#include "brask/Signal.h"
#include "tessera/MapRecord.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The lobby's map chooser: one map of a list at a time (name, description, starting gold, victory
// points, player limit, minimum teams) with "previous" and "next". Its owner fills `maps`, sets
// `currentIndex` and calls showMap; every map shown is signalled with mapChanged.
class MapSelector : public Window {
    VX_PERSISTABLE(MapSelector)

public:
    template <BinderOf<MapSelector> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    MapSelector() = default;

    // Finds the six texts and the two buttons by name.
    bool onRestored() override;

    // Shows the map at currentIndex, emits mapChanged and enables "next" and "previous" where a
    // later or an earlier map exists. Nothing at all when the index is outside the list.
    void showMap();
    // No map to show: the heading says why and the map's figures are emptied.
    void showNoMaps(const std::string& why);
    // "next" and "previous" enabled where allowed and a later or an earlier map exists.
    void enableSteps(bool allowed);
    // The map at currentIndex; null when the index is outside the list.
    const MapRecord* currentMap() const;
    // Clicks on "previous" and "next" step within the list; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    signal0 mapChanged;
    int currentIndex = 0;
    std::vector<MapRecord> maps;

    std::shared_ptr<TextControlDr> mapName;
    std::shared_ptr<TextControlDr> description;
    std::shared_ptr<TextControlDr> startingGold;
    std::shared_ptr<TextControlDr> victoryPoints;
    std::shared_ptr<TextControlDr> maxPlayers;
    std::shared_ptr<TextControlDr> minTeams;
    std::shared_ptr<Window> next;
    std::shared_ptr<Window> previous;
};

} // namespace vx
