#include "app/screens/GameUi3.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlayCard.h"
#include "app/screens/SightKeeper.h"
#include "brask/Camera.h"
#include "brask/Assert.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Renderer.h"
#include "ui/ScreenRect.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WorldToScreen.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <map>
#include <tuple>
#include <utility>

namespace vx {

VX_DEFINE_PERSISTABLE(GameUi3)
VX_REGISTER_PERSISTABLE(GameUi3)

namespace {

// Between panels that a small screen sets side by side.
constexpr int32_t panelGap = 4;
// Kept clear along the screen's edges.
constexpr int32_t edgeMargin = 10;
// The players column's top edge, unless the banner stands there.
constexpr int32_t playersColumnTop = 60;

bool columnsMeet(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right + panelGap && b.left < a.right + panelGap;
}

bool rowsMeet(const platform::Rect& a, const platform::Rect& b)
{
    return a.top < b.bottom + panelGap && b.top < a.bottom + panelGap;
}

// The ring round a unit or a hex the player must see: half the way to the next hex's middle.
float ringRadius(const HexTerrain& terrain)
{
    return (terrain.transform.hexToWorld(HexCoord(1, 0)) - terrain.transform.hexToWorld(HexCoord(0, 0))).length() * 0.5f;
}

// Shows or hides through the window's "open" and "close" events; a missing window is skipped.
void showOrHide(Window* window, bool shown)
{
    if (window)
        window->setShown(shown, false);
}

// The order menu's "Help": shows the help with the keyboard's focus, or closes it.
void toggleHelp(const std::shared_ptr<Window>& help)
{
    if (!help)
        return;
    if (help->show) {
        help->setShown(false, false);
        return;
    }
    help->setShown(true, false);
    // Opened by the player's click, it goes over whatever is up (the game's results among them).
    help->moveToFront = true;
    // With the keyboard, so that Escape closes it before any order in progress hears it.
    WindowManager::instance()->setFocus(help);
}

} // namespace

void GameUi3::bindFields(ObjectBinder<GameUi3>& b)
{
    b.bind("orderMenu", &GameUi3::orderMenu)
        .bind("cardTray", &GameUi3::cardTray)
        .bind("unitOrders", &GameUi3::unitOrders)
        .bind("unitDetails", &GameUi3::unitDetails)
        .bind("purchaseMenu", &GameUi3::purchaseMenu)
        .bind("log", &GameUi3::log)
        .bind("goldClock", &GameUi3::goldClock)
        .bind("info", &GameUi3::info)
        .bind("inputPrompt", &GameUi3::inputPrompt)
        .bind("waitingToStart", &GameUi3::waitingToStart)
        .bind("gameEventText", &GameUi3::gameEventText)
        .bind("loading", &GameUi3::loading)
        .bind("briefing", &GameUi3::briefing)
        .bind("briefingBtn", &GameUi3::briefingBtn)
        .bind("help", &GameUi3::help)
        .bind("replayGame", &GameUi3::replayGame)
        .bind("gameOver", &GameUi3::gameOver)
        .base<Window>();
}

bool GameUi3::load(std::shared_ptr<GameUi3>& out)
{
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Definitions, definitionFile) || !reader) {
        Trace::print("unable to open the root screen %s", definitionFile);
        return false;
    }
    auto screen = std::make_shared<GameUi3>();
    if (!screen->restoreFromReader(*reader)) {
        Trace::print("error restoring the root screen from %s", definitionFile);
        return false;
    }
    out = std::move(screen);
    return true;
}

std::vector<std::shared_ptr<Window>> GameUi3::boundPanelsInTreeOrder() const
{
    return {orderMenu, cardTray, unitOrders, unitDetails, log, inputPrompt, purchaseMenu, goldClock, info,
        waitingToStart, loading, briefing, briefingBtn, gameEventText, help, replayGame, gameOver};
}

bool GameUi3::onRestored()
{
    // Every mode switch uses all seventeen panels: a definition without one is refused here
    // rather than failing at the first switch.
    const std::pair<const char*, bool> present[] = {{"orderMenu", orderMenu != nullptr},
        {"cardTray", cardTray != nullptr}, {"unitOrders", unitOrders != nullptr},
        {"unitDetails", unitDetails != nullptr}, {"purchaseMenu", purchaseMenu != nullptr}, {"log", log != nullptr},
        {"goldClock", goldClock != nullptr}, {"info", info != nullptr}, {"inputPrompt", inputPrompt != nullptr},
        {"waitingToStart", waitingToStart != nullptr}, {"gameEventText", gameEventText != nullptr},
        {"loading", loading != nullptr}, {"briefing", briefing != nullptr}, {"briefingBtn", briefingBtn != nullptr},
        {"help", help != nullptr}, {"replayGame", replayGame != nullptr}, {"gameOver", gameOver != nullptr}};
    for (const auto& [key, isPresent] : present) {
        if (!isPresent) {
            Trace::print("root screen %s has no %s panel", name.c_str(), key);
            return false;
        }
    }

    for (const auto& panel : boundPanelsInTreeOrder())
        addChild(false, panel);
    for (Window* panel : std::initializer_list<Window*>{inputPrompt.get(), unitDetails.get(), unitOrders.get(),
             purchaseMenu.get(), waitingToStart.get(), briefing.get(), briefingBtn.get()})
        panel->setShown(false, false);
    cardTray->cardClicked.connect(this, &GameUi3::onCardChosen);
    home = {orderMenu->bottom, replayGame->bottom, unitDetails->left, unitDetails->bottom, unitOrders->left,
        unitOrders->bottom, info->justificationOffset, purchaseMenu->left, purchaseMenu->bottom};
    return Window::onRestored();
}

bool GameUi3::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    arrangePanels();
    if (screenSize != laidOutFor_)
        sightDue_ = true;
    laidOutFor_ = screenSize;
    return result;
}

void GameUi3::arrangePanels()
{
    // Restored screens have every panel (onRestored refuses the others); a bare one lays out by anchors.
    if (!orderMenu || !cardTray || !replayGame || !unitDetails || !unitOrders || !info || !goldClock ||
        !purchaseMenu)
        return;
    const Vector2i screenSize = ScreenRect::instance()->size();
    const auto place = [&](Window& panel) { panel.layout(screenSize, absoluteRect); };

    // The bottom-right column beside the card tray, or standing on it where they would meet.
    const platform::Rect tray = cardTray->absoluteRect;
    const std::pair<Window*, int32_t> rightColumn[] = {{orderMenu.get(), home.orderMenuBottom},
        {replayGame.get(), home.replayBottom}};
    for (const auto& [panel, homeBottom] : rightColumn) {
        panel->bottom = homeBottom;
        place(*panel);
        if (columnsMeet(panel->absoluteRect, tray) && rowsMeet(panel->absoluteRect, tray)) {
            panel->bottom = std::max(homeBottom, absoluteRect.bottom - tray.top + panelGap);
            place(*panel);
        }
    }

    // The map's banner, centred, or moved left until it ends before the gold.
    info->justificationOffset = home.infoOffset;
    place(*info);
    const platform::Rect& gold = goldClock->absoluteRect;
    if (columnsMeet(info->absoluteRect, gold) && rowsMeet(info->absoluteRect, gold)) {
        const int32_t shift = info->absoluteRect.right + panelGap - gold.left;
        const int32_t room = info->absoluteRect.left - absoluteRect.left - edgeMargin;
        info->justificationOffset -= std::clamp(shift, 0, std::max(0, room));
        place(*info);
    }
    // The players column back from standing aside for a unit's panels (they may send it aside again).
    if (players && playersAsideForUnit_) {
        playersAsideForUnit_ = false;
        const bool asideForPurchase = std::any_of(asideForPurchase_.begin(), asideForPurchase_.end(),
            [&](const std::weak_ptr<Window>& held) { return held.lock() == players; });
        if (!asideForPurchase)
            players->setShown(true, true);
    }
    // The players column under the banner and the prompt below it, where a small screen sets them
    // over it.
    if (players) {
        players->position.y = playersColumnTop;
        players->resetTransform();
        place(*players);
        int32_t top = playersColumnTop;
        for (const Window* over : {static_cast<const Window*>(info.get()), static_cast<const Window*>(inputPrompt.get())}) {
            if (over && columnsMeet(over->absoluteRect, players->absoluteRect) &&
                over->absoluteRect.top < players->absoluteRect.top)
                top = std::max(top, over->absoluteRect.bottom - absoluteRect.top + panelGap);
        }
        if (top != playersColumnTop) {
            players->position.y = top;
            players->resetTransform();
            place(*players);
        }
    }

    // The unit panels under the players column, or beside it when the column leaves no room:
    // then as low as the card tray lets them, clear of the prompts under the banner.
    unitDetails->left = home.unitDetailsLeft;
    unitOrders->left = home.unitOrdersLeft;
    unitDetails->bottom = home.unitDetailsBottom;
    unitOrders->bottom = home.unitOrdersBottom;
    place(*unitDetails);
    place(*unitOrders);
    platform::Rect column{};
    if (players) {
        column = {absoluteRect.left + players->position.x, absoluteRect.top + players->position.y,
            absoluteRect.left + players->position.x + players->size.x,
            absoluteRect.top + players->position.y + players->size.y};
        const auto meets = [&](const Window& panel) {
            return columnsMeet(panel.absoluteRect, column) && rowsMeet(panel.absoluteRect, column);
        };
        if (meets(*unitDetails) || meets(*unitOrders)) {
            unitDetails->left = column.right - absoluteRect.left + panelGap;
            unitOrders->left = unitDetails->left;
            place(*unitDetails);
            const bool overTray = columnsMeet(unitDetails->absoluteRect, tray);
            const int32_t lowest = overTray ? absoluteRect.bottom - tray.top + panelGap : edgeMargin;
            unitDetails->bottom = std::min(home.unitDetailsBottom, lowest);
            unitOrders->bottom = unitDetails->bottom + home.unitOrdersBottom - home.unitDetailsBottom;
            place(*unitDetails);
            place(*unitOrders);
        }
    }
    keepSelectedUnitInSight(column, tray);


    // The purchase window on screen, left of the order menu and under the gold and the banner: the
    // player buys with the gold in sight and submits when done. It may cover the cards meanwhile.
    purchaseMenu->left = std::max(0, std::min(home.purchaseLeft,
        orderMenu->absoluteRect.left - absoluteRect.left - panelGap - purchaseMenu->size.x));
    purchaseMenu->bottom = home.purchaseBottom;
    const int32_t topPanels = std::max(gold.bottom, info->absoluteRect.bottom) - absoluteRect.top + panelGap;
    if (size.y - purchaseMenu->bottom - purchaseMenu->size.y < topPanels)
        purchaseMenu->bottom = std::max(0, size.y - topPanels - purchaseMenu->size.y);
    place(*purchaseMenu);
    standClearOfPurchase();
}

bool GameUi3::selectedUnitOnScreen(Vector2i& at) const
{
    if (!unitDetails || !unitOrders || !unitDetails->show)
        return false;
    std::shared_ptr<GameObject> object;
    if (!World::instance()->findObjectById(unitOrders->unitId, object) || !object)
        return false;
    return centreOnWorldPoint(
        WindowManager::instance()->viewProjection, object->position, ScreenRect::instance()->size(), {0, 0}, at);
}

void GameUi3::keepSelectedUnitInSight(const platform::Rect& playersColumn, const platform::Rect& tray)
{
    Vector2i unit;
    if (!selectedUnitOnScreen(unit))
        return;
    const Vector2i screenSize = ScreenRect::instance()->size();
    // A unit is drawn about its point, with the ring round it: the panels keep this far from it.
    int32_t unitReach = 32;
    std::shared_ptr<GameObject> object;
    const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    Vector2i edge;
    if (terrain && World::instance()->findObjectById(unitOrders->unitId, object) && object &&
        centreOnWorldPoint(WindowManager::instance()->viewProjection,
            object->position + Vector3{ringRadius(*terrain), 0.0f, 0.0f}, screenSize, {0, 0}, edge))
        unitReach = std::max(unitReach, static_cast<int32_t>(std::hypot(edge.x - unit.x, edge.y - unit.y)) + 2);
    const auto place = [&](Window& panel) { panel.layout(screenSize, absoluteRect); };
    const auto stack = [&] {
        const platform::Rect& d = unitDetails->absoluteRect;
        const platform::Rect& o = unitOrders->absoluteRect;
        return platform::Rect{std::min(d.left, o.left), std::min(d.top, o.top), std::max(d.right, o.right),
            std::max(d.bottom, o.bottom)};
    };
    const auto coversUnit = [&](const platform::Rect& r) {
        return unit.x > r.left - unitReach && unit.x < r.right + unitReach && unit.y > r.top - unitReach &&
               unit.y < r.bottom + unitReach;
    };
    if (!coversUnit(stack()))
        return;
    const auto meets = [](const platform::Rect& a, const platform::Rect& b) {
        return b.right > b.left && columnsMeet(a, b) && rowsMeet(a, b);
    };
    const int32_t topPanels =
        std::max(goldClock->absoluteRect.bottom, info->absoluteRect.bottom) - absoluteRect.top + panelGap;
    const int32_t ordersAbove = home.unitOrdersBottom - home.unitDetailsBottom;
    const int32_t keptLeft = unitDetails->left;
    const int32_t keptBottom = unitDetails->bottom;
    const int32_t besideOrderMenu = orderMenu->absoluteRect.left - absoluteRect.left - panelGap - unitDetails->size.x;
    const int32_t besideColumn = playersColumn.right > playersColumn.left
        ? playersColumn.right - absoluteRect.left + panelGap
        : home.unitDetailsLeft;
    for (const int32_t left : {home.unitDetailsLeft, besideColumn, besideOrderMenu}) {
        unitDetails->left = left;
        place(*unitDetails);
        const bool overTray = columnsMeet(unitDetails->absoluteRect, tray);
        const int32_t lowest = overTray ? absoluteRect.bottom - tray.top + panelGap : edgeMargin;
        for (const int32_t bottom : {lowest, home.unitDetailsBottom}) {
            unitDetails->left = left;
            unitOrders->left = left;
            unitDetails->bottom = std::max(bottom, lowest);
            unitOrders->bottom = unitDetails->bottom + ordersAbove;
            place(*unitDetails);
            place(*unitOrders);
            const platform::Rect r = stack();
            const bool onScreen = r.left >= absoluteRect.left && r.right <= absoluteRect.right &&
                                  r.top >= absoluteRect.top + topPanels && r.bottom <= absoluteRect.bottom;
            if (onScreen && !coversUnit(r) && !meets(r, playersColumn) && !meets(r, orderMenu->absoluteRect))
                return;
        }
    }
    // On a small screen the players column may be all that keeps them from the screen's other
    // side: it stands aside while they stand there.
    if (players && players->show) {
        const int32_t lowest = edgeMargin;
        for (const int32_t bottom : {home.unitDetailsBottom, lowest}) {
            unitDetails->left = home.unitDetailsLeft;
            unitOrders->left = home.unitDetailsLeft;
            unitDetails->bottom = bottom;
            unitOrders->bottom = bottom + ordersAbove;
            place(*unitDetails);
            place(*unitOrders);
            const platform::Rect r = stack();
            const bool onScreen = r.left >= absoluteRect.left && r.right <= absoluteRect.right &&
                                  r.top >= absoluteRect.top + topPanels && r.bottom <= absoluteRect.bottom;
            if (onScreen && !coversUnit(r) && !meets(r, orderMenu->absoluteRect) && !meets(r, tray)) {
                players->setShown(false, true);
                playersAsideForUnit_ = true;
                return;
            }
        }
    }
    // No place leaves the unit in sight: the panels stay where the layout put them.
    unitDetails->left = keptLeft;
    unitOrders->left = keptLeft;
    unitDetails->bottom = keptBottom;
    unitOrders->bottom = keptBottom + ordersAbove;
    place(*unitDetails);
    place(*unitOrders);
}

void GameUi3::standClearOfPurchase()
{
    if (!purchaseMenu)
        return;
    if (!purchaseMenu->show)
        purchaseOpened_ = false;
    const bool buying = purchaseOpened_ && purchaseMenu->isShownInTree();
    const platform::Rect& purchase = purchaseMenu->absoluteRect;
    // The cards stay under it where it has to stand on them (the tray draws its cards beyond its own
    // rectangle, so it goes behind whenever the purchase window is open).
    if (buying && cardTray)
        putChildBehind(*cardTray, *purchaseMenu);
    for (Window* panel : {static_cast<Window*>(players.get()), static_cast<Window*>(unitDetails.get()),
             static_cast<Window*>(unitOrders.get())}) {
        if (!panel)
            continue;
        const auto aside = std::find_if(asideForPurchase_.begin(), asideForPurchase_.end(),
            [&](const std::weak_ptr<Window>& held) { return held.lock().get() == panel; });
        const bool meets = buying && columnsMeet(panel->absoluteRect, purchase) && rowsMeet(panel->absoluteRect, purchase);
        if (aside == asideForPurchase_.end() && meets && panel->show) {
            panel->setShown(false, true);
            for (const auto& child : children)
                if (child.get() == panel)
                    asideForPurchase_.push_back(child);
        } else if (aside != asideForPurchase_.end() && !meets) {
            asideForPurchase_.erase(aside);
            panel->setShown(true, true);
        }
    }
    std::erase_if(asideForPurchase_, [](const std::weak_ptr<Window>& held) { return held.expired(); });
}

void GameUi3::showPanel(Window* panel, bool shown)
{
    std::erase_if(
        asideForPurchase_, [&](const std::weak_ptr<Window>& held) { return held.expired() || held.lock().get() == panel; });
    showOrHide(panel, shown);
}

bool GameUi3::update(float seconds, const platform::Rect& parentRect)
{
    standClearOfPurchase();
    if (sightDue_ && !(purchaseOpened_ && purchaseMenu && purchaseMenu->isShownInTree())) {
        sightDue_ = false;
        bringIntoSight();
    }
    return Window::update(seconds, parentRect);
}

void GameUi3::keepInSight(std::vector<Vector3> points)
{
    keptInSight_ = std::move(points);
    sightDue_ = true;
    // While a bought unit is placed its seller's panels tell nothing the player needs: they stand
    // aside, off the hexes, and come back once it is placed or given back.
    const bool placing = !keptInSight_.empty();
    for (Window* panel : {static_cast<Window*>(unitDetails.get()), static_cast<Window*>(unitOrders.get())}) {
        if (!panel)
            continue;
        // Set aside for the Buy list, which has just closed, they stay aside now for the placing.
        const bool heldForPurchase = placing && std::erase_if(asideForPurchase_, [&](const std::weak_ptr<Window>& held) {
            return held.lock().get() == panel;
        }) > 0;
        if (placing && (panel->show || heldForPurchase)) {
            panel->setShown(false, true);
            asideForPlacing_.push_back(panel);
        } else if (!placing && std::erase(asideForPlacing_, panel) > 0) {
            panel->setShown(true, true);
        }
    }
}

void GameUi3::bringIntoSight()
{
    std::vector<Vector3> points = keptInSight_;
    std::shared_ptr<GameObject> selected;
    if (unitDetails && unitOrders && unitDetails->show && World::instance()->findObjectById(unitOrders->unitId, selected) &&
        selected)
        points.push_back(selected->position);
    const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    if (points.empty() || !currentCamera || !terrain)
        return;
    const float radius = ringRadius(*terrain);
    // Every panel of this screen drawn over the map, the background as large as the screen aside
    // (the units' own bars go with them, over the map).
    const Vector2i screenSize = ScreenRect::instance()->size();
    std::vector<platform::Rect> windows;
    const std::function<void(const Window&)> collect = [&](const Window& window) {
        for (const auto& child : window.getChildren()) {
            if (!child || !child->show)
                continue;
            const platform::Rect& r = child->absoluteRect;
            const bool wholeScreen = r.width() * 10 >= screenSize.x * 9 && r.height() * 10 >= screenSize.y * 9;
            if (child->visual && !wholeScreen)
                windows.push_back(r);
            collect(*child);
        }
    };
    collect(*this);
    Camera from = *currentCamera;
    // A camera still gliding to a unit is kept in sight from where it is going.
    if (from.movingToTarget)
        from.setPosition(from.target);
    const std::optional<Vector3> position = SightKeeper(screenSize, std::move(windows)).clearPosition(from, points, radius);
    if (!position)
        return;
    currentCamera->movingToTarget = false;
    currentCamera->setPosition(*position);
}

void GameUi3::leaveMode(GameUiMode leaving)
{
    switch (leaving) {
    case GameUiMode::Menus:
    case GameUiMode::Processing:
    case GameUiMode::Loading:
        if (briefingState == BriefingState::Open)
            openBriefing();
        else if (briefingState == BriefingState::Minimized)
            minimizeBriefing();
        if (orderMenu)
            orderMenu->setEnabled(true);
        break;
    case GameUiMode::MissionDialog:
        showOrHide(missionDialog.get(), false);
        break;
    case GameUiMode::GameEnded:
        if (orderMenu)
            orderMenu->setEnabled(true);
        break;
    default:
        break;
    }
}

void GameUi3::enterMode(GameUiMode entering)
{
    const auto column = static_cast<int32_t>(entering);
    if (column < 0 || column > 7)
        return;
    // One row per panel, one letter per mode from Menus to Loading: S show, H hide, '.' leave.
    const std::pair<Window*, const char*> table[] = {
        {missionDialog.get(), ".S......"},
        {players.get(), "HHSSSHHH"},
        {log.get(), "HSSSSHHH"},
        {orderMenu.get(), replayMode ? "HHHHSHHH" : "HHSHSHHH"},
        {unitOrders.get(), "HH.H.HHH"},
        {unitDetails.get(), "HH.H.HHH"},
        {cardTray.get(), "HHSHSHHH"},
        {goldClock.get(), "HHSSSHHH"},
        {info.get(), "HHSSSHHH"},
        {waitingToStart.get(), "HHHHHHSH"},
        {background.get(), "SHHHHHHH"},
        {loading.get(), "HHHHHHHS"},
        {briefing.get(), "HH...H.H"},
        {briefingBtn.get(), "HH...H.H"},
        {help.get(), "HH...H.H"},
        {replayGame.get(), replayMode ? "HHSHHHHH" : "HHHHHHHH"},
        {gameOver.get(), "HHHHSHHH"},
        {inputPrompt.get(), "HH......"},
    };
    for (const auto& [panel, modes] : table) {
        const char action = modes[column];
        if (action != '.')
            showPanel(panel, action == 'S');
        if (panel == waitingToStart.get() && waitingToStart &&
            (entering == GameUiMode::Menus || entering == GameUiMode::MissionDialog ||
                entering == GameUiMode::Processing))
            waitingToStart->setTimeRemaining(0);
    }
    if (entering == GameUiMode::GameEnded) {
        if (orderMenu)
            orderMenu->setEnabled(false);
        // The results go on top of the players column, which each game state adds after them.
        // The health bars and floating texts need nothing: they stay behind the whole screen.
        if (gameOver)
            gameOver->moveToFront = true;
    }
}

void GameUi3::setMode(GameUiMode newMode)
{
    leaveMode(mode);
    enterMode(newMode);
    mode = newMode;
}

void GameUi3::setBackground(const std::shared_ptr<Window>& window)
{
    if (background)
        background->close();
    background = window;
}

void GameUi3::keepBottomStrip(int32_t height)
{
    bottom = height;
    if (parent)
        layout(ScreenRect::instance()->size(), parent->absoluteRect);
}

void GameUi3::openBriefing()
{
    if (briefing) {
        briefing->moveToFront = true;
        briefing->setShown(true, false);
    }
    showOrHide(briefingBtn.get(), false);
    briefingState = BriefingState::Open;
}

void GameUi3::minimizeBriefing()
{
    showOrHide(briefing.get(), false);
    showOrHide(briefingBtn.get(), true);
    briefingState = BriefingState::Minimized;
}

void GameUi3::hideBriefing()
{
    showOrHide(briefing.get(), false);
    showOrHide(briefingBtn.get(), false);
    briefingState = BriefingState::Hidden;
}

void GameUi3::showLoadingScreen()
{
    setMode(GameUiMode::Loading);
    // Two passes let the loading panel's "open" event and the events it posts take effect.
    for (int pass = 0; pass < 2; ++pass) {
        if (WindowManager::instance()->uiVisible)
            WindowManager::instance()->update(0.0f);
    }
    Renderer::instance()->render();
}

void GameUi3::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        // The minimised briefing's button passes its own name up: it brings the briefing back.
        if (childName == "briefing" || (briefingBtn && childName == briefingBtn->name))
            openBriefing();
        else if (childName == "briefingClose")
            minimizeBriefing();
        else if (childName == "help")
            toggleHelp(help);
        else if (childName == "helpClose")
            showOrHide(help.get(), false);
    }
    Window::onCommand(type, childName);
}

// --- In-game services ---

void GameUi3::splitPrompt(const std::string& text, std::string& first, std::string& second)
{
    first.clear();
    second.clear();
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return;
    const size_t separator = text.find('&', start);
    if (separator == std::string::npos) {
        first = text;
        return;
    }
    first = text.substr(start, separator - start);
    second = text.substr(separator + 1);
}

void GameUi3::pushPrompt(const std::string& text)
{
    prompts.push_back(text);
    std::string first;
    std::string second;
    splitPrompt(text, first, second);
    if (!inputPrompt)
        return;
    inputPrompt->setPrompts(first, second);
    inputPrompt->setShown(mode != GameUiMode::Menus, false);
}

void GameUi3::popPrompt()
{
    if (prompts.empty())
        return;
    prompts.pop_back();
    if (!inputPrompt)
        return;
    if (prompts.empty()) {
        inputPrompt->setShown(false, false);
        return;
    }
    std::string first;
    std::string second;
    splitPrompt(prompts.back(), first, second);
    inputPrompt->setPrompts(first, second);
}

void GameUi3::removePrompt(const std::string& text)
{
    const auto found = std::find(prompts.rbegin(), prompts.rend(), text);
    if (found == prompts.rend())
        return;
    if (found == prompts.rbegin()) {
        popPrompt();
        return;
    }
    prompts.erase(std::next(found).base());
}

void GameUi3::showGameEvent(const std::string& text)
{
    if (!gameEventText)
        return;
    gameEventText->setText(text);
    gameEventText->setShown(true, false);
}

void GameUi3::loadPlayersWindow(const std::vector<int32_t>& ids)
{
    if (players)
        players->close();

    std::shared_ptr<PlayersControl> panel;
    if (!PersistableFactory::instance()->restore("ui/players", panel) || !panel) {
        Trace::print("error loading players window");
        return;
    }
    // Without the player template there is nothing to measure or fill: the half-built panel is
    // closed rather than filled with missing controls.
    const auto failPlayerControl = [&] {
        Trace::print("error loading player window");
        ASSERT(false, "error loading player control");
        panel->close();
        players.reset();
    };
    std::shared_ptr<PlayerControl> measure;
    if (!PersistableFactory::instance()->restore("ui/player", measure) || !measure) {
        failPlayerControl();
        return;
    }
    const int32_t h = measure->size.y;
    const int32_t s = panel->seperator;
    panel->position = {5, playersColumnTop};
    panel->resetTransform();

    const HexState* current = GameContext::instance()->currentState;
    int32_t y = 25;
    for (const int32_t id : ids) {
        std::shared_ptr<PlayerControl> control;
        if (!PersistableFactory::instance()->restore("ui/player", control) || !control) {
            failPlayerControl();
            return;
        }
        Player record;
        if (current)
            current->getPlayer(static_cast<uint32_t>(id), record);
        control->position = {6, y};
        control->resetTransform();
        control->setPlayerId(id);
        if (control->rank) {
            const PlayerNames::Entry* known = PlayerNames::instance()->find(static_cast<uint32_t>(id));
            control->rank->setRank(known ? known->rank : 0);
        }
        control->setColor(static_cast<int32_t>(record.color));
        if (control->submitted)
            control->submitted->setEnabled(false);
        control->setVictoryPoints(record.victoryPoints, 0);
        panel->addPlayerControl(PlayerNames::instance()->getName(static_cast<uint32_t>(id)), control);
        y += h + s;
    }
    players = panel;
    updatePlayerRanks();

    panel->size.y = y + 5 - s;
    panel->resetTransform();
    panel->onRestored();
    panel->setShown(true, false);
    addChild(false, panel);
    arrangePanels();
}

void GameUi3::onSurrendered()
{
    if (purchaseMenu)
        purchaseMenu->setShown(false, false);
    if (orderMenu)
        orderMenu->followTheRules();
}

void GameUi3::closePlayersWindow()
{
    if (!players)
        return;
    players->close();
    players.reset();
    arrangePanels();
}

void GameUi3::updatePlayerInfo()
{
    // The viewed player's, who is the logged-in one except when another perspective is watched.
    const Player* player = GameFlowState::localPlayer();
    if (!player) {
        if (cardTray)
            cardTray->setCards({});
        return;
    }
    if (goldClock)
        goldClock->setGold(player->gold);
    if (cardTray)
        cardTray->setCards(player->cards);
    if (purchaseMenu && purchaseMenu->menu)
        purchaseMenu->menu->setGold(player->gold);
}

void GameUi3::updatePlayerRanks()
{
    const HexState* edit = GameContext::instance()->editState.get();
    if (!players || !edit)
        return;
    // Members of each team.
    std::map<int32_t, int32_t> teams;
    const std::vector<int32_t> ids = edit->playerIds(false);
    for (const int32_t id : ids) {
        if (const Player* player = edit->findPlayer(static_cast<uint32_t>(id)))
            ++teams[player->team];
    }
    for (const int32_t id : ids) {
        const Player* player = edit->findPlayer(static_cast<uint32_t>(id));
        if (!player)
            continue;
        const auto team = teams.find(player->team);
        const int32_t teamNumber = team->second == 1
            ? 0
            : static_cast<int32_t>(std::distance(teams.begin(), team)) + 1;
        std::shared_ptr<PlayerControl> control;
        // The player's own points, as the game-over table counts them: a team's sum beside a
        // member's name read as his own figure.
        if (players->findPlayerControl(PlayerNames::instance()->getName(static_cast<uint32_t>(id)), control))
            control->setVictoryPoints(player->victoryPoints, teamNumber);
    }
}

void GameUi3::selectUnit(const Unit& unit)
{
    sightDue_ = true;
    if (unitOrders)
        unitOrders->unitId = unit.id;
    if (unitDetails)
        unitDetails->showUnit(unit);
    // A turn that takes no purchase (a surrendered game, a submission under way...) offers none.
    if (unit.playerId == ClientSession::instance()->playerId && !unit.menu.empty() && purchaseMenu && canBuy()) {
        purchaseMenu->setShown(true, false);
        purchaseOpened_ = true;
        purchaseMenu->sellerId = unit.id;
        fillPurchaseMenu(unit.menu);
    }
}

void GameUi3::showUnitPanels(bool shown, bool withOrders)
{
    if (shown)
        sightDue_ = true;
    if (withOrders)
        showPanel(unitOrders.get(), shown);
    showPanel(unitDetails.get(), shown);
    if (withOrders && !shown)
        showOrHide(purchaseMenu.get(), false);
    // Placed for the unit now shown, and clear of the purchase window it may have opened.
    arrangePanels();
}

void GameUi3::fillPurchaseMenu(const std::vector<std::string>& names)
{
    if (!purchaseMenu)
        return;
    purchaseMenu->reset();
    if (!purchaseMenu->menu)
        return;
    for (const auto& unitName : names)
        purchaseMenu->menu->addUnit(unitName);
}

void GameUi3::onCardChosen(const std::string& cardName, int slot)
{
    // The tray follows the rule; a card refused stays in the hand.
    std::ignore = PlayCard(cardName, slot).run();
}

} // namespace vx
