#pragma once

// A unit of the player's own made to wait behind another of his on the map, by the pointer as he
// does it in turn editing: a unit bought at the headquarters and placed, sent two hexes away
// along a first step in the starting region, then a second one bought and placed on that step,
// where it stays. Submit then asks about the blocking.
//
//   OwnPathBlocking made;
//   ASSERT_EQ(blockOwnPath(player, made), "") << player.under();

#include "ClientPlayer.h"

#include "app/game/GameFlowState.h"
#include "app/game/GamePicker.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/screens/GameUi3.h"
#include "app/screens/Purchase.h"
#include "app/screens/UnitMenu2.h"
#include "brask/InputHandlerStack.h"
#include "support/HexPixel.h"
#include "ui/ScreenRect.h"
#include "world/HexMap.h"
#include "world/HexRegion.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The handler on top of the input stack when it is of the class.
template <class T>
std::shared_ptr<T> topInputHandler()
{
    const auto& handlers = InputHandlerStack::instance()->handlers();
    return handlers.empty() ? nullptr : std::dynamic_pointer_cast<T>(handlers.back());
}

// A click (left unless told) on the hex where no window lies over it; false when it is out of
// sight or covered.
inline bool clickHex(ClientPlayer& player, const HexCoord& hex, int button = 0)
{
    const auto pixel = screenPixelOfHex(hex);
    HexCoord picked;
    if (!pixel || !GamePicker::pickHex(pixel->first, pixel->second, picked) || !(picked == hex))
        return false;
    const platform::Rect& screen = ScreenRect::instance()->rect();
    if (ClientPlayer::windowAt(pixel->first - screen.left, pixel->second - screen.top))
        return false;
    player.clickAt(pixel->first, pixel->second, button);
    return true;
}

// The headquarters clicked and the cheapest unit of its purchase menu chosen: the placement under
// way, null when any step failed.
inline std::shared_ptr<PlaceUnitHandler> buyCheapestAtHeadquarters(ClientPlayer& player)
{
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    std::shared_ptr<Unit> headquarters;
    if (!me || !edit.findUnit(me->hqId, headquarters) || !headquarters || !clickHex(player, headquarters->position))
        return nullptr;
    const auto purchase = GameFlowState::instance()->rootScreen->purchaseMenu;
    if (!purchase || !player.passUntil([&] { return purchase->isShownInTree(); }, 20))
        return nullptr;
    std::shared_ptr<UnitMenuItem2> cheapest;
    for (const auto& item : purchase->menu->getItems())
        if (!cheapest || item->costValue < cheapest->costValue)
            cheapest = item;
    std::shared_ptr<PlaceUnitHandler> placing;
    if (!cheapest || !player.click(cheapest) ||
        !player.passUntil([&] { return (placing = topInputHandler<PlaceUnitHandler>()) != nullptr; }, 10))
        return nullptr;
    return placing;
}

struct OwnPathBlocking {
    std::shared_ptr<Unit> mover;
    std::shared_ptr<Unit> blocker;
};

// Makes the blocking; "" when it stands, else the step that failed.
inline std::string blockOwnPath(ClientPlayer& player, OwnPathBlocking& out)
{
    HexState& edit = *GameContext::instance()->editState;
    std::shared_ptr<PlaceUnitHandler> placing = buyCheapestAtHeadquarters(player);
    if (!placing)
        return "no unit bought for the mover";
    const HexRegion region = placing->allowed;
    const auto inRegion = [&](const HexCoord& hex) {
        return std::find(region.hexes.begin(), region.hexes.end(), hex) != region.hexes.end();
    };
    out.mover = placing->unit;
    bool placed = false;
    for (const HexCoord& hex : region.hexes)
        if (!placed && edit.canInsertUnit(hex, *out.mover, 0) && clickHex(player, hex))
            placed = placing->placed;
    if (!placed)
        return "the mover not placed";
    if (!player.passes(3) || !clickHex(player, out.mover->position) ||
        !player.passUntil([&] { return topInputHandler<MoveInputHandler>() != nullptr; }, 10))
        return "the mover not selected";
    HexCoord firstStep;
    bool routed = false;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        if (routed || HexCoord::distance(hex, out.mover->position) != 2 || !edit.canInsertUnit(hex, *out.mover, 0) ||
            !clickHex(player, hex, 1))
            continue;
        const std::vector<HexCoord> path = out.mover->getPath();
        routed = path.size() == 2 && inRegion(path.front()) && edit.canInsertUnit(path.front(), *out.mover, 0);
        if (routed)
            firstStep = path.front();
    }
    if (!routed)
        return "no path from the starting region through it";
    player.press(1);
    if (!player.passUntil([&] { return topInputHandler<MoveInputHandler>() == nullptr; }, 10))
        return "the mover still selected";
    placing = buyCheapestAtHeadquarters(player);
    if (!placing)
        return "no unit bought for the blocker";
    out.blocker = placing->unit;
    if (!clickHex(player, firstStep))
        return "the first step out of sight";
    if (!placing->placed || out.mover->getPath().empty() || !out.blocker->getPath().empty())
        return "the blocker not placed on the mover's path";
    return "";
}

} // namespace vx::test
