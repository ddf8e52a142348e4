/*
 * Translates reports about one unit into calls on its figure and health bar, turning hexes and
 * directions into world coordinates and headings on the way. The figure has to exist from
 * construction on, for it is used unchecked, while the bar is tested before use. attach puts the
 * figure in the World and opens the bar; detach and removed merely expire the figure, and the
 * bar's controller closes the bar once the figure has left. The bar itself is kept until
 * destruction, so another attach can reopen it.
 */
#include "game/UnitDisplayClient.h"

#include "audio/SoundManager.h"
#include "brask/Trace.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "game/WorldObjectFollower.h"
#include "graphics/Visual.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/HexTransform.h"
#include "world/UnitBuff.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <algorithm>
#include <numbers>

namespace vx {

namespace {

constexpr int promotionCategory = SoundCategory::Unscaled;
constexpr int orderCategory = SoundCategory::Other;
// Hit kind of a hit without a shooter (mines, cards): an explosion.
constexpr int explosionHit = 1;
// How far above the figure its health bar floats, in world units.
constexpr float barLift = 5.0f;

} // namespace

UnitDisplayClient::UnitDisplayClient(std::shared_ptr<GameObject> figure, UnloadSwitch unloadSwitch)
    : object(std::move(figure))
    , unloadSwitch_(std::move(unloadSwitch))
{
}

UnitDisplayClient::~UnitDisplayClient()
{
    // For good: nothing else would ever take the bar out of the window manager. A hidden bar runs
    // no frames, so its close would never end and it would stay in the tree: it goes at once.
    if (healthBar && healthBar->show)
        healthBar->close();
    else if (healthBar)
        healthBar->markRemoved();
}

void UnitDisplayClient::attachHealthBar(std::shared_ptr<HealthBar> bar)
{
    // A second bar is ignored, since the first is already in the window manager with its
    // controller set up.
    if (healthBar || !bar)
        return;
    healthBar = std::move(bar);
    auto* windows = WindowManager::instance();
    // The controller gets the address of the window manager's matrix, not a copy, so the window
    // manager must outlive it.
    controller = std::make_shared<CenterWorldObject>(&windows->viewProjection, std::make_shared<WorldObjectFollower>(object));
    controller->worldOffset = {0.0f, barLift, 0.0f};
    // Closed, not dropped, when the figure leaves the World: attaching it again reopens the bar.
    controller->closeOnFinish = true;
    controller->keepWindow = true;
    healthBar->setShown(false, false);
    healthBar->layer = WindowLayer::game;
    // First of its layer: the bars float over the map, behind the in-game panels, the briefing and
    // every other window of the game layer, which they must not cover. The bar is its unit's: the
    // display and the world's clearing take it away, and nothing that closes the game's windows
    // (a lost connection) may leave a unit still on the map without it.
    World::instance()->floatWindow(*windows, healthBar, WindowScope::session());
}

Vector2 UnitDisplayClient::hexCentre(const HexCoord& hex)
{
    return HexTransform(HexTerrain::hexSize).hexToWorld(hex);
}

float UnitDisplayClient::headingOf(int32_t direction)
{
    constexpr float pi = std::numbers::pi_v<float>;
    // Direction 2 gives 30 + 120 = 150 degrees, in radians. The result is not wrapped: direction 6
    // would give 390 degrees.
    return pi / 6.0f + static_cast<float>(direction) * pi / 3.0f;
}

bool UnitDisplayClient::onMap(const HexCoord& hex)
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map || map->hexes.empty() || map->hasHex(hex))
        return true;
    Trace::print("error converting hex position %d, %d", hex.x, hex.y);
    return false;
}

void UnitDisplayClient::play(const char* sound, int category)
{
    SoundManager::instance()->play(sound, category, 1.0f, false);
}

void UnitDisplayClient::removePathDisplay()
{
    object->setPath(0);
}

void UnitDisplayClient::setOwner(uint32_t playerId)
{
    // Colour 0 stands when there is no current state or the state does not know the player.
    int color = 0;
    if (const HexState* shown = GameContext::instance()->currentState) {
        if (const Player* player = shown->findPlayer(playerId))
            color = static_cast<int>(player->color);
    }
    if (object->visual())
        object->visual()->setPlayerColor(color);
    if (healthBar)
        healthBar->setOwn(playerId == ClientSession::instance()->viewedPlayerId);
    object->fireEvent("capture");
}

void UnitDisplayClient::setPosition(const HexCoord& hex)
{
    if (onMap(hex))
        object->placeOnGround(hexCentre(hex));
}

void UnitDisplayClient::moveTo(const HexCoord& hex, bool teleport)
{
    // An unknown hex leaves the figure where it is; onMap has already traced it.
    if (!onMap(hex))
        return;
    const Vector2 centre = hexCentre(hex);
    if (teleport)
        object->placeOnGround(centre);
    else
        object->moveTo(centre.x, centre.y);
}

void UnitDisplayClient::setOrientation(int32_t direction)
{
    object->setHeading(headingOf(direction));
}

void UnitDisplayClient::directDamage(int32_t damage, bool critical, bool)
{
    // The fatal flag is ignored here: the figure shows a hit in either case.
    object->showHit(explosionHit, damage, critical);
}

void UnitDisplayClient::fired(int32_t targetId, int32_t damage, bool critical, bool fatal)
{
    std::shared_ptr<GameObject> target;
    // A target missing from the World gets no attack shown, but a fatal shot still raises the
    // shooter's own kill event.
    if (World::instance()->findObjectById(targetId, target))
        object->attack(damage, critical, fatal, target);
    if (fatal)
        object->fireEvent("kill");
}

void UnitDisplayClient::healed(int32_t amount)
{
    object->showHeal(amount);
}

void UnitDisplayClient::showPath(const HexCoord& start, const std::vector<HexCoord>& path, int32_t turns)
{
    if (path.empty()) {
        removePathDisplay();
        return;
    }
    std::vector<HexCoord> hexes;
    hexes.reserve(path.size() + 1);
    // The start hex is put in front, so a path of three hexes is drawn over four.
    hexes.push_back(start);
    hexes.insert(hexes.end(), path.begin(), path.end());
    const int pathId = object->terrain ? object->terrain->showPath(hexes, turns) : 0;
    // Id 0 means that no path was made; returning here leaves the figure's former path as it was.
    if (pathId == 0) {
        Trace::print("unable to create path display");
        return;
    }
    object->setPath(pathId);
}

void UnitDisplayClient::clearPath()
{
    removePathDisplay();
}

void UnitDisplayClient::setOrders(MovementMode mode, const HexCoord& target)
{
    const int kind = static_cast<int>(mode);
    // Mode 0 clears the marker, 1 and 2 place one at the target, and other values leave the
    // present marker alone.
    if (kind == 0) {
        object->setMarker(0, {});
        return;
    }
    if (kind != 1 && kind != 2)
        return;
    const Vector2 centre = hexCentre(target);
    // Passing true asks for the height that air units use, taken from every drawable of the
    // terrain.
    const float height = object->terrain ? object->terrain->groundHeight(centre, true) : 0.0f;
    object->setMarker(kind, {centre.x, height, centre.y});
}

bool UnitDisplayClient::isBusy()
{
    return object->isBusy();
}

void UnitDisplayClient::setPathVisible(bool visible)
{
    object->pathVisible = visible;
    // While the figure is selected only the flag is stored; the path on the terrain is not
    // touched.
    if (!object->selected && object->terrain && object->pathId != 0)
        object->terrain->setPathVisible(object->pathId, visible);
}

void UnitDisplayClient::setHitpoints(int32_t remaining, int32_t maximum)
{
    if (healthBar) {
        healthBar->setHitPoints(remaining, maximum);
        const Vector2i screen = ScreenRect::instance()->size();
        healthBar->layout(screen, {0, 0, screen.x, screen.y});
    }
    // Below half counts as damaged: 4 of 10 does, 5 of 10 does not. A maximum of 0 is caught
    // first, which avoids the division and reports undamaged.
    object->setDamaged(maximum > 0 && static_cast<float>(remaining) / static_cast<float>(maximum) < 0.5f);
}

void UnitDisplayClient::hideHitpoints()
{
    if (healthBar)
        healthBar->hideAll();
}

void UnitDisplayClient::setTimeToLive(int32_t turns)
{
    if (!healthBar)
        return;
    healthBar->setTimeToLive(turns);
    healthBar->openTimeToLive();
}

void UnitDisplayClient::buffAdded(std::shared_ptr<UnitBuff> buff)
{
    // Other kinds of buff pass without sound or event; setBuffs is what shows the names on the
    // bar.
    if (!buff || buff->kind() != BuffKind::Rank)
        return;
    play("unitPromotion", promotionCategory);
    object->fireEvent("promotion");
}

void UnitDisplayClient::setBuffs(const std::vector<std::string>& names)
{
    if (healthBar)
        healthBar->showBuffs(names);
}

bool UnitDisplayClient::attach()
{
    World::instance()->addGameObject(object);
    if (healthBar) {
        healthBar->setShown(true, false);
        // The controller may still be running from an earlier attach, and adding it again would
        // list it twice. Once it has finished and left the list it has to be added anew, or the
        // bar would no longer follow the figure.
        const auto& running = healthBar->getControllers();
        if (std::find(running.begin(), running.end(), controller) == running.end())
            healthBar->addController(controller);
    }
    return true;
}

void UnitDisplayClient::detach()
{
    object->setExpired(true);
}

void UnitDisplayClient::select()
{
    object->fireEvent("select");
    object->select();
}

void UnitDisplayClient::deselect()
{
    object->deselect();
}

void UnitDisplayClient::setOccupied(bool occupied, int32_t)
{
    object->occupied = occupied;
}

void UnitDisplayClient::removed()
{
    object->setExpired(true);
}

void UnitDisplayClient::setUnloadEnabled(bool enabled)
{
    // Calling an empty std::function would throw, hence the test.
    if (unloadSwitch_)
        unloadSwitch_(enabled);
}

void UnitDisplayClient::goldEarned(int32_t amount)
{
    object->showGold(amount);
}

void UnitDisplayClient::purchased()
{
    play("unitPurchase", orderCategory);
    object->fireEvent("purchase");
}

void UnitDisplayClient::showOrderMarker(MovementMode mode)
{
    struct Confirmation {
        const char* sound;
        const char* event;
    };
    static constexpr Confirmation confirmations[] = {
        {"unitDestination", "destination"}, {"unitTarget", "target"}, {"unitPursuit", "pursuit"}};
    // The mode is the index into the table, so the entries must keep the order of its values: 0
    // destination, 1 target, 2 pursuit. The range test keeps a foreign value from reading outside
    // it.
    const int kind = static_cast<int>(mode);
    if (kind < 0 || kind > 2)
        return;
    play(confirmations[kind].sound, orderCategory);
    object->fireEvent(confirmations[kind].event);
}

void UnitDisplayClient::badlyDamaged()
{
    object->fireEvent("critical");
}

} // namespace vx
