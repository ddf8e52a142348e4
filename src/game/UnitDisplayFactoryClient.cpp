/*
 * Builds the on-screen side of units and effects from their definitions. For a unit it restores
 * the definition, copies a figure and a health bar, and joins them in a UnitDisplayClient. Figures
 * and the bar are read once, kept as prototypes and cloned per unit; effects are restored anew on
 * each call. A unit's figure enters the World only with the client's attach, an effect's at once.
 */
#include "game/UnitDisplayFactoryClient.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "game/ClientEffectDisplay.h"
#include "game/HealthBar.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Visual.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"

namespace vx {

namespace {

std::shared_ptr<HexTerrain> worldTerrain()
{
    // Null when the World has no terrain or one of another type; effects then sit at height 0.
    return std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
}

} // namespace

bool UnitDisplayFactoryClient::createDisplay(uint32_t ownerId, int32_t color, const std::string& definedName,
                                             int32_t unitId, std::shared_ptr<UnitDisplay>& display)
{
    auto* factory = PersistableFactory::instance();
    std::shared_ptr<Unit> unit;
    if (!factory->restore<Unit>(definedName, unit)) {
        Trace::print("unable to create defined unit %s", definedName.c_str());
        return false;
    }
    std::shared_ptr<GameObject> figure;
    if (!copyFigure(unit->displayDef, figure)) {
        Trace::print("unable to load tank");
        ASSERT(false, "unable to load unit visual %s for unitDef %s", unit->displayDef.c_str(), definedName.c_str());
        return false;
    }
    if (const auto& visual = figure->visual()) {
        visual->setPlayerColor(color);
        visual->hideSelectedDrawable();
    }
    figure->setTerrain(worldTerrain());
    figure->unitId = unitId;
    // Ownership is tested against playerId, the bar below against viewedPlayerId, so the two may
    // disagree.
    figure->ownedByLocalPlayer = ownerId == ClientSession::instance()->playerId;

    auto made = std::make_shared<UnitDisplayClient>(figure, unloadSwitch_);
    std::shared_ptr<HealthBar> bar;
    // display is written only at the very end, so a failure here leaves the caller's pointer as it
    // was and drops the figure and client built so far.
    if (!copyHealthBar(bar))
        return false;
    bar->setHitPointsText(unit->hitpoints);
    bar->name = "healthBar";
    bar->setOwn(ownerId == ClientSession::instance()->viewedPlayerId);
    if (unit->isIndestructible())
        bar->hideAll();
    made->attachHealthBar(bar);
    display = made;
    return true;
}

bool UnitDisplayFactoryClient::copyFigure(const std::string& displayDef, std::shared_ptr<GameObject>& out)
{
    // The lookup creates an empty entry for a new name, so null means not loaded yet. The erase
    // below ends the life of this reference, which must not be used after it.
    auto& prototype = figures_[displayDef];
    if (!prototype && !PersistableFactory::instance()->restore<GameObject>(displayDef, prototype)) {
        // Not kept: the next display tries again and fails the same way.
        figures_.erase(displayDef);
        return false;
    }
    // The cast is unchecked and relies on clone returning the prototype's own type.
    out = std::static_pointer_cast<GameObject>(std::shared_ptr<Persistable>(prototype->clone()));
    return true;
}

bool UnitDisplayFactoryClient::copyHealthBar(std::shared_ptr<HealthBar>& out)
{
    if (!healthBar_ && !PersistableFactory::instance()->restore<HealthBar>("ui/healthBar", healthBar_)) {
        // Cleared so that the next call reads the definition again instead of cloning whatever a
        // failed read left.
        healthBar_.reset();
        return false;
    }
    out = std::static_pointer_cast<HealthBar>(std::shared_ptr<Persistable>(healthBar_->clone()));
    return true;
}

std::shared_ptr<EffectDisplay> UnitDisplayFactoryClient::createEffectDisplay(const HexCoord& hex,
                                                                             const std::string& visualName)
{
    auto display = std::make_shared<ClientEffectDisplay>();
    std::shared_ptr<GameObject> effect;
    if (!PersistableFactory::instance()->restore<GameObject>(visualName, effect)) {
        Trace::print("unable to load effect");
        ASSERT(false, "unable to load effect visual %s", visualName.c_str());
        // Nothing will ever play: the playback must not wait on it.
        display->setFailed();
        return display;
    }
    display->setObject(effect);
    const auto terrain = worldTerrain();
    effect->setTerrain(terrain);
    const Vector2 centre = UnitDisplayClient::hexCentre(hex);
    const float height = terrain ? terrain->groundHeight(centre, true) : 0.0f;
    // Placed before it is added, so the effect never stands in the World at another spot first.
    effect->setPosition({centre.x, height, centre.y});
    World::instance()->addEffectObject(effect);
    effect->setState(GameObjectState::PrepFire);
    return display;
}

} // namespace vx
