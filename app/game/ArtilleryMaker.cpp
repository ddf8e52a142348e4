/*
 * Plays a card aimed at a single hex and shows the choice as a marker object in the world. start
 * charges the cost, addHex stores the target and ends the input, and makeOrder copies the target
 * into the order. cancel and redo mirror each other: one removes the marker and refunds, the other
 * places it again and charges again.
 */
#include "app/game/ArtilleryMaker.h"

#include "brask/Trace.h"
#include "game/DynamicObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "world/HexState.h"
#include "world/services/GameLogger.h"
#include "world/cards/ArtilleryCard.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ArtilleryMaker)
VX_REGISTER_PERSISTABLE(ArtilleryMaker)

ArtilleryMaker::ArtilleryMaker(const ArtilleryMaker& other)
    : OrderMaker(other)
    , desc(other.desc)
    , prompt(other.prompt)
    , complete(other.complete)
    , target(other.target)
{
}

ArtilleryMaker::~ArtilleryMaker()
{
    removeMarker();
}

bool ArtilleryMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    if (charge("artillery", desc->cost))
        return true;
    Trace::print("not enough gold to execute card");
    GameLogger::instance()->log("not enough gold to execute card");
    return false;
}

bool ArtilleryMaker::nextInput(int32_t& kind, std::string& text)
{
    if (complete)
        return false;
    kind = HexInput;
    text = prompt;
    return true;
}

bool ArtilleryMaker::validateHex(const HexCoord& hex, std::string& error)
{
    if (!editState)
        return false;
    // Sight is judged for the local player in the edit state.
    if (!editState->canPlayerSeeHex(localPlayerId(), hex)) {
        error = "hex is not visible";
        return false;
    }
    return true;
}

bool ArtilleryMaker::addHex(const HexCoord& hex)
{
    target = hex;
    complete = true;
    placeMarker();
    return true;
}

bool ArtilleryMaker::makeOrder(std::shared_ptr<Order>& out)
{
    auto card = std::make_shared<ArtilleryCard>();
    card->coord = target;
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    out = std::move(card);
    return true;
}

void ArtilleryMaker::cancel()
{
    removeMarker();
    if (desc)
        refund("artillery", desc->cost);
}

void ArtilleryMaker::redo()
{
    placeMarker();
    if (desc) {
        chargeAgain(desc->cost);
        refreshHud();
    }
}

void ArtilleryMaker::placeMarker()
{
    // Keeps at most one marker per maker: without this, placing again would lose the pointer to
    // the earlier object while the world still shows it.
    removeMarker();
    std::shared_ptr<Visual> visual;
    // The marker is only a display: without its visual the target stays set and the order can
    // still be made.
    if (!VisualLibrary::instance()->getVisual(markerVisual, visual) || !visual)
        return;
    auto object = std::make_shared<DynamicObject>();
    object->setVisual(visual);
    visual->playAnimation("Idle");
    // On the ground at the hex centre, as the terrain lays its hexes out.
    auto* const terrain = dynamic_cast<HexTerrain*>(World::instance()->terrain.get());
    // Without a hex terrain, a default layout of the same hex size still gives a centre, and the
    // height starts at 0.
    const Vector2 centre = (terrain ? terrain->transform : HexTransform(HexTerrain::hexSize)).hexToWorld(target);
    float height = terrain ? terrain->groundHeight(centre, false) : 0.0f;
    // Over ground at height 1.5, a blocking unit puts the marker at 5.5.
    if (editState && editState->hasBlockingUnitAt(target))
        height += aboveUnit;
    // The ground plane's y becomes the world's z; the world's y is the height.
    object->setPosition({centre.x, height, centre.y});
    // Kept before the move below, which leaves object empty.
    marker = object;
    World::instance()->addEffectObject(std::move(object));
}

void ArtilleryMaker::removeMarker()
{
    if (!marker)
        return;
    // The world was handed its own pointer, so dropping ours would not end the object; it is
    // marked as expired while it can still be reached.
    marker->setExpired(true);
    marker.reset();
}

} // namespace vx
