#pragma once

// The turn-editing input handlers on the headless backend: the shipped root screen, a 10 x 8
// field of grass both as the rules' map and as the world's hex terrain, seen from straight above
// by the current camera, and an edit state of four players whose units have displays that note
// what they are told. Events go straight to the input-handler stack, over a bottom handler and
// the label "base"; the game log's lines are kept.

#include "../RootScreenTest.h"
#include "TurnEditFixture.h"
#include "app/game/GameFlowState.h"
#include "app/game/UndoStack.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "brask/math/Vector2i.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/VisualLibrary.h"
#include "support/RecordingInputHandler.h"
#include "support/TestMaps.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/MapHex.h"
#include "world/NullDisplay.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vx::test {

// Tank and scout fight; the truck carries no weapon; the bunker is a building. Texts on screen name
// the units by their names, the kind names being the data's own; the bunker has no name line.
inline const char* const turnEditingTables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 12 1 3 1 2/3 4 - - tank false normal\n"
    "scout Unit ground 40 60 cannon 12 1 4 - - - - - scout false normal\n"
    "truck Unit ground 60 80 none 12 1 3 1 2/3 4 - - truck false normal\n"
    "bunker Unit building 300 200 cannon 4 0 - - - - - - bunker false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 1-5 3 false 10-20 - 8-12 15-25 10 150\n"
    "none projectile 0-0 - false - - - - 0 100\n"
    "\n"
    "unit attribute text\n"
    "tank name Battle Tank\n"
    "scout name Scout Car\n"
    "truck name Supply Truck\n";

// Notes what a unit's display is told, led by the unit id ("10 select").
class NotingDisplay : public NullDisplay {
public:
    NotingDisplay(std::vector<std::string>& log, int32_t unitId) : log_(log), unitId_(unitId) {}
    void select() override { note("select"); }
    void deselect() override { note("deselect"); }
    void purchased() override { note("purchased"); }
    void showPath(const HexCoord&, const std::vector<HexCoord>& path, int32_t) override
    {
        note("path " + std::to_string(path.size()));
    }

private:
    void note(const std::string& what) { log_.push_back(std::to_string(unitId_) + " " + what); }
    std::vector<std::string>& log_;
    int32_t unitId_;
};

class NotingDisplayFactory : public UnitDisplayFactory {
public:
    explicit NotingDisplayFactory(std::vector<std::string>& log) : log_(log) {}
    bool createDisplay(uint32_t, int32_t, const std::string&, int32_t unitId, std::shared_ptr<UnitDisplay>& out) override
    {
        out = std::make_shared<NotingDisplay>(log_, unitId);
        return true;
    }

private:
    std::vector<std::string>& log_;
};

class TurnEditingTest : public RootScreenTest {
protected:
    static constexpr uint32_t local = 1;
    static constexpr uint32_t teammate = 2;
    static constexpr uint32_t enemy = 3;
    static constexpr int32_t escape = 1;
    // The local player's units.
    static constexpr int32_t tank = 10;
    static constexpr int32_t truck = 11;
    static constexpr int32_t ownBunker = 12;
    // Others.
    static constexpr int32_t enemyTank = 20;
    static constexpr int32_t enemyScout = 21;
    static constexpr int32_t enemyBunker = 22;
    static constexpr int32_t neutralScout = 30;
    static constexpr int32_t teammateTank = 31;

    void SetUp() override
    {
        RootScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        windows.data.copyBundled("cursors");
        windows.data.copyBundled("textures");
        GameFlowState::instance()->rootScreen = screen;
        GameFlowState::instance()->pendingOrders.clear();
        UndoStack::instance()->clear();
        GameLogger::instance()->setSink(gameLog);

        factory = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<StringInput>(turnEditingTables)));
        PersistableFactory::instance()->addDefinedFactory(factory);
        setCurrentMap(fieldMap(10, 8));
        buildTerrain();
        buildState();

        stack().setActive(true);
        stack().setLabel("empty");
        stack().pushHandler(bottom);
        stack().processPending();
        stack().setLabel("base");
        stack().processPending();
    }
    void TearDown() override
    {
        stack().popToLabel("empty");
        stack().processPending();
        stack().setActive(false);
        UndoStack::instance()->clear();
        GameFlowState::instance()->pendingOrders.clear();
        GameFlowState::instance()->currentPlayback.reset();
        GameFlowState::instance()->rootScreen.reset();
        GameLogger::instance()->setSink(nullptr);
        World::instance()->clear();
        currentCamera.reset();
        VisualLibrary::instance()->clear();
        PersistableFactory::instance()->clearDefinedFactories();
        setCurrentMap(nullptr);
        ClientSession::instance()->viewedPlayerId = 0;
        RootScreenTest::TearDown();
    }

    static InputHandlerStack& stack() { return *InputHandlerStack::instance(); }

    // The terrain of the rules' map, and a camera over its middle that sees all of it.
    void buildTerrain()
    {
        terrain = grassTerrainInWorld(*currentMap());
        ASSERT_TRUE(terrain) << windows.trace();
        Vector3 low;
        Vector3 high;
        terrain->bounds(low, high);
        auto camera = std::make_shared<Camera>();
        camera->setBounds({-1000.0f, -1000.0f, -1000.0f}, 1000.0f, 1000.0f, 1000.0f);
        camera->aspectRatio = static_cast<float>(windows.screen.width()) / static_cast<float>(windows.screen.height());
        camera->updateProjection();
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        const float span = std::max(high.x - low.x, high.z - low.z);
        camera->setPosition({(low.x + high.x) / 2.0f, span * 1.4f, (low.z + high.z) / 2.0f});
        camera->updateViewProjection();
        currentCamera = camera;
    }

    // Ada (1) and her teammate (2) against player 3, seen by Ada, each unit with a noting display.
    void buildState()
    {
        auto& context = *GameContext::instance();
        context.editState = std::make_unique<HexState>(true);
        state = context.editState.get();
        context.currentState = state;
        ClientSession::instance()->playerId = local;
        ClientSession::instance()->viewedPlayerId = local;
        populate(*state);
        state->setDisplayFactory(std::make_shared<NotingDisplayFactory>(displayLog));
        displayLog.clear();
    }
    // The game's players and units, where the constants' names say. Ada's bunker sells tanks.
    void populate(HexState& game)
    {
        ASSERT_TRUE(game.setup("game", 1, "", 500, 20, {seat(local, 0, 500), seat(teammate, 0, 0), seat(enemy, 1, 0)}));
        place(game, tank, "tank", local, {2, 2});
        place(game, truck, "truck", local, {2, 5});
        const auto bunker = place(game, ownBunker, "bunker", local, {0, 0});
        bunker->stationary = true;
        bunker->menu = {"tank"};
        place(game, enemyTank, "tank", enemy, {6, 3});
        // Stacked with the enemy tank, as a non-blocking unit may be.
        place(game, enemyScout, "scout", enemy, {6, 3})->blocking = false;
        place(game, enemyBunker, "bunker", enemy, {8, 6})->stationary = true;
        place(game, neutralScout, "scout", 0, {4, 6});
        place(game, teammateTank, "tank", teammate, {5, 0});
    }
    static Player seat(uint32_t id, int32_t team, int32_t gold)
    {
        Player player;
        player.id = id;
        player.team = team;
        player.gold = gold;
        return player;
    }
    static std::shared_ptr<Unit> place(HexState& game, int32_t id, const std::string& kind, uint32_t owner,
                                       const HexCoord& hex)
    {
        std::shared_ptr<Unit> made;
        EXPECT_TRUE(PersistableFactory::instance()->restore("units/" + kind, made) && made) << kind;
        if (!made)
            made = std::make_shared<Unit>();
        made->id = id;
        made->playerId = owner;
        made->position = hex;
        made->orientation = 3;
        game.units.push_back(made);
        game.nextId = std::max(game.nextId, id + 1);
        return made;
    }
    // A model in the world for the unit, so that a unit popup can open over it.
    void addModel(int32_t unitId)
    {
        auto model = std::make_shared<GameObject>();
        model->unitId = unitId;
        World::instance()->addGameObject(model);
    }

    std::shared_ptr<Unit> unit(int32_t id) const
    {
        std::shared_ptr<Unit> found;
        EXPECT_TRUE(state->findUnit(id, found)) << id;
        return found;
    }
    UnitOrders orders(int32_t id) const
    {
        UnitOrders out;
        EXPECT_TRUE(state->getUnitOrders(id, out)) << id;
        return out;
    }
    int32_t gold() const { return state->findPlayer(local)->gold; }

    // The pixel of the screen where the camera shows the hex's centre.
    Vector2i pixelOf(const HexCoord& hex) const
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        const Vector3 ndc = currentCamera->project({c.x, 0.0f, c.y});
        const platform::Rect& s = windows.screen;
        return {s.left + static_cast<int>(std::lround((ndc.x + 1.0f) * 0.5f * static_cast<float>(s.width()))),
                s.top + static_cast<int>(std::lround((1.0f - ndc.y) * 0.5f * static_cast<float>(s.height())))};
    }

    void send(const InputEvent& event)
    {
        stack().dispatch(event);
        stack().processPending();
    }
    void push(const std::shared_ptr<InputHandler>& handler)
    {
        stack().pushHandler(handler);
        stack().processPending();
    }
    void key(int32_t scanCode) { send({InputEvent::keyDown, scanCode, 0, 0}); }
    void rightClick(const HexCoord& hex)
    {
        const Vector2i p = pixelOf(hex);
        send({InputEvent::rightDown, p.x, p.y, 0});
    }
    // The window manager tracks the cursor onto the hex before the press.
    void leftClick(const HexCoord& hex)
    {
        const Vector2i p = pixelOf(hex);
        WindowManager::instance()->handleInput({InputEvent::cursorPosition, p.x, p.y, 0});
        send({InputEvent::leftDown, p.x, p.y, 0});
    }
    void leftClickAt(int32_t x, int32_t y)
    {
        WindowManager::instance()->handleInput({InputEvent::cursorPosition, x, y, 0});
        send({InputEvent::leftDown, x, y, 0});
    }
    void popupChoice(int32_t unitId, int32_t requester) { send({InputEvent::unitChosen, unitId, requester, 0}); }

    // The names of the handlers on the stack, bottom first.
    std::vector<std::string> handlerNames() const
    {
        std::vector<std::string> names;
        for (const auto& handler : stack().handlers())
            names.push_back(handler->name());
        return names;
    }
    template <class T>
    std::shared_ptr<T> top() const
    {
        return stack().handlers().empty() ? nullptr : std::dynamic_pointer_cast<T>(stack().handlers().back());
    }
    std::string topCursor() const { return WindowManager::instance()->cursors().back().cursor(); }
    Vector2i topHotspot() const { return WindowManager::instance()->cursors().back().hotspot(); }
    std::size_t cursorDepth() const { return WindowManager::instance()->cursors().size(); }
    bool traced(const std::string& line) { return windows.trace().find(line) != std::string::npos; }
    std::vector<std::string> takeLog() { return std::exchange(gameLog->lines, {}); }
    std::vector<std::string> takeDisplayLog() { return std::exchange(displayLog, {}); }

    std::shared_ptr<DefinedUnitFactory> factory;
    std::shared_ptr<HexTerrain> terrain;
    std::shared_ptr<RecordingGameLog> gameLog = std::make_shared<RecordingGameLog>();
    // Declared before the state's owner is reset: the displays write into it.
    std::vector<std::string> displayLog;
    HexState* state = nullptr;
    std::shared_ptr<RecordingInputHandler> bottom =
        std::make_shared<RecordingInputHandler>("map", std::make_shared<HandlerLog>());
};

} // namespace vx::test
