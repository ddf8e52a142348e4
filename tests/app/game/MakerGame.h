#pragma once

// The card makers' tests: a small game being edited, its terrain and unit models in the game's
// world under a camera looking straight down, and a card played through its definition's input
// handler with clicks where the camera shows hexes and units.

#include "game/BundledTerrain.h"
#include "TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/CardDefinition.h"
#include "app/game/GameFlowState.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/UndoStack.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/MeshLibrary.h"
#include "graphics/TextureLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "brask/io/PersistableFactory.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/ScreenRect.h"
#include "support/DataFolder.h"
#include "support/TestMaps.h"
#include "world/HexState.h"
#include "world/HexTurner.h"
#include "world/PlaybackMessage.h"
#include "world/RecordDisplayFactory.h"
#include "world/cards/CardGame.h"
#include "world/ServerErrorLog.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace vx {
// Hexes in failure messages.
inline void PrintTo(const HexCoord& hex, std::ostream* out) { *out << "(" << hex.x << ", " << hex.y << ")"; }
} // namespace vx

namespace vx::test {

// Players 1 (the local player) and 2 on one team, 3 and 4 on the other, 200 gold each, on an 8 x 6
// field of grass; the test puts its units into the state with `units`, once for the edit state
// and again for every state a turn is resolved from.
class MakerGame : public ::testing::Test {
protected:
    static constexpr uint32_t local = 1;
    static constexpr int32_t slot = 2;
    static constexpr int32_t startGold = 200;

    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        for (const char* folder : {"definitions", "textures", "meshes", "cursors"})
            data.copyBundled(folder);
        TextureLibrary::instance()->releaseAll();
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        map = fieldMap(8, 6);
        setCurrentMap(map);
        ClientSession::instance()->viewedPlayerId = local;
        GameLogger::instance()->setSink(log);
        ServerErrorLog::instance()->setChannel(errors);
        GameFlowState::instance()->clientState = ClientState::EditTurn;
        wasActive = InputHandlerStack::instance()->active();
        InputHandlerStack::instance()->setActive(true);

        auto visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);

        terrain = test::bundledTerrainInWorld(*map);
        ASSERT_TRUE(terrain) << trace();

        auto camera = std::make_shared<Camera>();
        camera->aspectRatio = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
        camera->updateProjection();
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        camera->setPosition({35.0f, 150.0f, -12.0f});
        camera->updateViewProjection();
        currentCamera = camera;
        ScreenRect::instance()->setRect(screen);
    }
    void TearDown() override
    {
        InputHandlerStack::instance()->popToLabel("base");
        InputHandlerStack::instance()->processPending();
        UndoStack::instance()->clear();
        GameFlowState::instance()->pendingOrders.clear();
        GameFlowState::instance()->clientState = ClientState::Start;
        InputHandlerStack::instance()->setActive(wasActive);
        GameContext::instance()->reset();
        World::instance()->clear();
        currentCamera.reset();
        setCurrentMap(nullptr);
        ClientSession::instance()->viewedPlayerId = 0;
        GameLogger::instance()->setSink(nullptr);
        ServerErrorLog::instance()->setChannel(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        TextureLibrary::instance()->releaseAll();
    }

    // The game as the turn starts, with the units the test puts in, and the local player holding
    // the card `code` in his hand slot.
    std::shared_ptr<HexState> newState(const std::string& code)
    {
        auto made = std::make_shared<HexState>();
        const auto player = [](uint32_t id, int32_t team) {
            Player p;
            p.id = id;
            p.team = team;
            p.gold = startGold;
            return p;
        };
        EXPECT_TRUE(made->setup("game", 1, "", startGold, 20,
                                {player(1, 0), player(2, 0), player(3, 1), player(4, 1)}));
        for (Player& p : made->players)
            p.gold = startGold;
        made->findPlayer(local)->addCard(code, static_cast<uint8_t>(slot));
        if (units)
            units(*made);
        made->nextId = 100;
        return made;
    }
    // Opens the edit state of a game with the card and gives every unit a box model where it stands.
    HexState& edit(const std::string& code)
    {
        GameContext::instance()->editState = std::unique_ptr<HexState>(new HexState(*newState(code)));
        HexState& state = *GameContext::instance()->editState;
        GameContext::instance()->currentState = &state;
        for (const auto& unit : state.units)
            addModel(unit->id, unit->position);
        return state;
    }
    HexState& state() { return *GameContext::instance()->editState; }
    Player& me() { return *state().findPlayer(local); }
    std::shared_ptr<Unit> unit(int32_t id)
    {
        std::shared_ptr<Unit> found;
        EXPECT_TRUE(state().findUnit(id, found)) << id;
        return found;
    }

    // A unit of the owner; no weapon, so a resolved turn only applies the orders.
    static std::shared_ptr<Unit> addUnit(HexState& into, int32_t id, uint32_t owner, const HexCoord& at,
                                         UnitType type = UnitType::Ground)
    {
        auto made = std::make_shared<Unit>();
        made->id = id;
        made->name = "unit" + std::to_string(id);
        made->playerId = owner;
        made->position = at;
        made->unitType = type;
        made->hitpoints = made->remainingHp = 100;
        made->vision = 3;
        made->terrainSpeeds = {{TerrainType::Open, {2, 1}}};
        made->rebuildTickCosts();
        into.units.push_back(made);
        return made;
    }

    // Plays the card of the definition "cards/<code>": the definition's handler on the input
    // stack with the maker given the code and the slot, as the card tray does it.
    std::shared_ptr<OrderInputHandler> play(const std::string& code)
    {
        std::shared_ptr<CardDefinition> definition;
        EXPECT_TRUE(PersistableFactory::instance()->restore("cards/" + code, definition) && definition &&
                    definition->input && definition->input->maker)
            << trace();
        if (!definition || !definition->input || !definition->input->maker)
            return nullptr;
        handler = definition->input;
        handler->maker->cardName = code;
        handler->maker->cardSlot = slot;
        auto& stack = *InputHandlerStack::instance();
        stack.setLabel("base");
        stack.pushHandler(handler);
        stack.processPending();
        return handler;
    }
    // Opens a game with the card (prepare changes the edit state first), plays the card and clicks
    // the unit: the lines the game log got, each also traced. The unit must change nothing (no
    // entry, the card's charge only); the card is then cancelled and must be refunded.
    std::vector<std::string> unitRefusal(const std::string& code, int32_t unitId,
                                         const std::function<void(HexState&)>& prepare = {})
    {
        edit(code);
        if (prepare)
            prepare(state());
        if (!play(code))
            return {"not played"};
        const int32_t charged = me().gold;
        const std::string before = unitText(unitId);
        log->lines.clear();
        clickUnit(unitId);
        const std::vector<std::string> lines = log->lines;
        for (const std::string& line : lines)
            EXPECT_TRUE(traced(line)) << line;
        EXPECT_FALSE(handler->done) << "still asking";
        EXPECT_EQ(handler->inputKind, UnitInput) << "still asking for a unit";
        EXPECT_EQ(me().gold, charged);
        EXPECT_EQ(unitText(unitId), before) << "the refused unit is as it was";
        escape();
        EXPECT_EQ(me().gold, startGold) << "refunded";
        EXPECT_TRUE(pending().empty());
        World::instance()->gameObjects.clear();
        return lines;
    }
    // The unit's owner, hex and buffs; empty for a unit not in the edit state.
    std::string unitText(int32_t id)
    {
        std::shared_ptr<Unit> found;
        if (!state().findUnit(id, found))
            return {};
        std::string text = std::to_string(found->playerId) + " (" + std::to_string(found->position.x) + ", " +
                           std::to_string(found->position.y) + ")";
        for (const auto& buff : found->buffs.buffs)
            text += " " + buff->name;
        return text;
    }

    // Input to the stack, and the stack's queued changes applied.
    void send(const InputEvent& event)
    {
        InputHandlerStack::instance()->dispatch(event);
        InputHandlerStack::instance()->processPending();
    }
    void clickAt(const Vector3& point)
    {
        const Vector3 ndc = currentCamera->project(point);
        const int x = static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width())));
        const int y = static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(screen.height())));
        ASSERT_TRUE(x > 0 && y > 0 && x < screen.width() && y < screen.height()) << x << ", " << y;
        send({InputEvent::leftDown, x, y, 0});
        send({InputEvent::leftUp, x, y, 0});
    }
    // A click on the hex's centre, off any unit model.
    void clickHex(const HexCoord& hex)
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        clickAt({c.x + 3.0f, 0.0f, c.y + 1.5f});
    }
    // A click on the model the unit had when the edit began.
    void clickUnit(int32_t id)
    {
        for (const auto& object : World::instance()->gameObjects) {
            if (object->unitId == id) {
                clickAt(object->position);
                return;
            }
        }
        ADD_FAILURE() << "no model of unit " << id;
    }
    void escape() { send({InputEvent::keyDown, OrderInputHandler::escapeScanCode, 0, 0}); }
    // The input handlers back to the test's base, as undo and redo do it.
    void leaveInput()
    {
        InputHandlerStack::instance()->popToLabel("base");
        InputHandlerStack::instance()->processPending();
    }
    bool undo() { return UndoEdit().run() == ActOutcome::done; }
    bool redo() { return RedoEdit().run() == ActOutcome::done; }
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }

    // The turn resolved from a fresh start state with the local player's orders: the state after it.
    std::shared_ptr<HexState> resolve(const std::string& code, const std::vector<std::shared_ptr<Order>>& orders)
    {
        auto start = newState(code);
        start->setDisplayFactory(std::make_shared<RecordDisplayFactory>(turnEvents, &start->triggers));
        HexTurner turner;
        turner.setState(start);
        turner.setTurn(2);
        turner.setAwardsEnabled(false);
        turner.setInactivityEnabled(false);
        Orders mine;
        mine.orders = orders;
        std::vector<int32_t> eliminated;
        EXPECT_TRUE(turner.processTurn({{local, mine}}, turnEvents, eliminated)) << trace();
        start->setDisplayFactory(nullptr);
        return start;
    }

    // No card of the resolved turn was refused by the rules' checks.
    void expectNoCardCancelled()
    {
        for (const auto& event : turnEvents) {
            if (auto message = std::dynamic_pointer_cast<PlaybackMessage>(event)) {
                EXPECT_EQ(message->message.find("cancelled"), std::string::npos) << message->message;
            }
        }
    }

    bool traced(const std::string& line) { return trace().find(line) != std::string::npos; }
    bool logged(const std::string& line)
    {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
    std::string trace() { return graphics.trace(); }

    GraphicsTestDevice graphics;
    DataFolder data;
    std::shared_ptr<HexMap> map;
    std::shared_ptr<HexTerrain> terrain;
    std::shared_ptr<RecordingGameLog> log = std::make_shared<RecordingGameLog>();
    std::shared_ptr<RecordingErrorSink> errors = std::make_shared<RecordingErrorSink>();
    std::function<void(HexState&)> units;
    std::shared_ptr<OrderInputHandler> handler;
    PlaybackEvents turnEvents;
    const platform::Rect screen{0, 0, 800, 600};
    bool wasActive = false;

private:
    void addModel(int32_t unitId, const HexCoord& hex)
    {
        std::shared_ptr<Visual> box;
        ASSERT_TRUE(VisualLibrary::instance()->getVisual("box", box)) << trace();
        auto object = std::make_shared<GameObject>();
        object->unitId = unitId;
        object->setVisual(box);
        const Vector2 c = terrain->transform.hexToWorld(hex);
        object->setPosition({c.x, 1.0f, c.y});
        object->updateTransform();
        box->update(0.0f);
        World::instance()->addGameObject(object);
    }
};

} // namespace vx::test
