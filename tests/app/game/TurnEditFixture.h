/*
 * Sets up and takes down the game's process-wide objects around each test and gives the tests
 * short ways to act and look. Tests act by sending events to the input stack, with hexes turned
 * into pixels through the same camera the game uses, so a click takes the player's route. They
 * look at the result through the edit state, the recorded log and the trace. The set-up order
 * matters: definitions are registered before things are restored from them, and the base input
 * goes on the stack last so that later handlers can be counted from there.
 */
#pragma once

// Turn editing on the headless backend: the shipped root screen in its EditTurn mode, an edit
// state of players 1 and 2 (team 0) against 3 (team 1) on an 8 x 6 field of grass with the
// bundled unit table, the field's hex terrain in the game's world under a camera that looks
// straight down, and the game log recorded. The local player is 1.

#include "game/BundledTerrain.h"
#include "../AppWindowsTest.h"
#include "app/game/GameFlowState.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameUi3.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "brask/InputHandlerStack.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/VisualLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "brask/math/Vector2i.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "support/BaseInputLabel.h"
#include "support/TestMaps.h"
#include "support/TraceLines.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/NullDisplayFactory.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// Keeps the log lines in the order they were written so a test can compare the whole list; the
// second argument of append is dropped. A clear from the game also empties the record.
class RecordingGameLog : public GameLogSink {
public:
    void append(const std::string& line, int) override { lines.push_back(line); }
    void clear() override { lines.clear(); }
    std::vector<std::string> lines;
};

// When an ASSERT in SetUp fails, the test framework skips the test body but still runs TearDown,
// so a half-finished set-up is taken down as well.
class TurnEditFixture : public ::testing::Test {
protected:
    static constexpr uint32_t me = 1;
    // Well above the ids the tests give by hand, such as 10 or 21, so a unit made by a card is
    // known by its id and never collides with a placed one.
    static constexpr int32_t firstNewId = 100;

    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        windows.data.copyBundled("cursors");
        windows.data.copyBundled("textures");
        // The shared objects live as long as the process, so whatever an earlier test left in them
        // is dropped before this one builds its own state.
        clearShared();

        // Without the variable the table is looked for from the working directory, so a run from
        // the source root needs no setting.
        const char* source = std::getenv("VX_SOURCE_DIR");
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<FileInput>(std::string(source ? source : ".") + "/data/units.txt")));
        // From here on names such as "units/lighttank" can be restored, which place relies on.
        PersistableFactory::instance()->addDefinedFactory(table);
        auto visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << windows.trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);

        map = fieldMap(8, 6);
        setCurrentMap(map);
        GameContext& context = *GameContext::instance();
        context.editState = std::make_unique<HexState>();
        // A borrowed pointer: the GameContext owns the state, so it must not be used after the
        // context has been reset.
        edit = context.editState.get();
        ASSERT_TRUE(edit->setup("game", 1, "", 300, 20, {player(1, 0), player(2, 0), player(3, 1)}));
        edit->setDisplayFactory(std::make_shared<NullDisplayFactory>());
        edit->nextId = firstNewId;
        context.currentState = edit;
        ClientSession::instance()->playerId = me;
        ClientSession::instance()->viewedPlayerId = me;

        ASSERT_TRUE(GameUi3::load(screen)) << windows.trace();
        WindowManager::instance()->addWindow(false, screen, WindowScope::session());
        screen->setMode(GameUiMode::EditTurn);
        windows.settle();
        GameFlowState& flow = *GameFlowState::instance();
        flow.rootScreen = screen;
        flow.clientState = ClientState::EditTurn;
        GameLogger::instance()->setSink(log);

        buildTerrain();

        startInputAtBase();
        // Measured once the base input is in place, so stackDepth counts only the handlers a test
        // has added.
        baseDepth = InputHandlerStack::instance()->handlers().size();
    }
    void TearDown() override
    {
        stopInputAtBase();
        clearShared();
        World::instance()->clear();
        VisualLibrary::instance()->clear();
        currentCamera.reset();
        setCurrentMap(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        // The logger is shared by the whole process, so this fixture's recorder is taken out of it
        // again.
        GameLogger::instance()->setSink(nullptr);
    }

    // Runs at both ends of a test and touches no member of the fixture, so it works before
    // anything has been built.
    static void clearShared()
    {
        GameFlowState& flow = *GameFlowState::instance();
        flow.pendingOrders.clear();
        flow.playbackText.clear();
        flow.rootScreen.reset();
        flow.clientState = ClientState::Start;
        UndoStack::instance()->clear();
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        ClientSession::instance()->viewedPlayerId = 0;
    }

    // The 100 gold is only a starting value; tests whose cards have a price set their own. It is
    // static and needs no edit state, so a second game state can be given the same players.
    static Player player(uint32_t id, int32_t team)
    {
        Player p;
        p.id = id;
        p.team = team;
        p.gold = 100;
        return p;
    }

    void buildTerrain()
    {
        terrain = test::bundledTerrainInWorld(*map);
        ASSERT_TRUE(terrain) << windows.trace();

        // Straight down from 90 units over the middle of the field.
        auto camera = std::make_shared<Camera>();
        // The camera must have the proportions of the screen that pixelOf calculates with, or
        // clicks towards the sides would miss their hexes.
        camera->aspectRatio = static_cast<float>(windows.screen.width()) / static_cast<float>(windows.screen.height());
        camera->updateProjection();
        // 1.5707964 radians is a quarter turn, which tips the view from level to straight down.
        camera->angles = {0.0f, 1.5707964f, 0.0f};
        // (4, 3) is half of the 8 x 6 field in both directions.
        const Vector2 middle = terrain->transform.hexToWorld({4, 3});
        camera->setPosition({middle.x, 90.0f, middle.y});
        camera->rebuildView();
        // Comes last because it combines the projection with the view, and both have to be up to
        // date.
        camera->updateViewProjection();
        currentCamera = camera;
    }

    // The pixel of the screen where the camera shows the middle of the hex.
    Vector2i pixelOf(const HexCoord& hex) const
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        const Vector3 ndc = currentCamera->project({c.x, 0.0f, c.y});
        const platform::Rect& s = windows.screen;
        // The projection gives -1 to 1 on both axes. On a screen 800 wide starting at 0, x = 0.5
        // gives 1.5 * 0.5 * 800 = 600. The y axis is turned over, because it points up in the
        // projection and down in pixels.
        return {s.left + static_cast<int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(s.width())),
            s.top + static_cast<int>((1.0f - ndc.y) * 0.5f * static_cast<float>(s.height()))};
    }

    static void send(const InputEvent& event) { InputHandlerStack::instance()->dispatch(event); }
    void click(const HexCoord& hex) const
    {
        const Vector2i p = pixelOf(hex);
        // Only the press is sent and no release, since the press is what chooses a hex.
        send({InputEvent::leftDown, p.x, p.y, 0});
    }
    static void escape() { send({InputEvent::keyDown, 1, 0, 0}); }
    static void push(std::shared_ptr<InputHandler> handler)
    {
        InputHandlerStack::instance()->pushHandler(std::move(handler));
        InputHandlerStack::instance()->processPending();
    }
    // The result is unsigned, so the handlers counted in SetUp must still be on the stack when
    // this is called.
    size_t stackDepth() const { return InputHandlerStack::instance()->handlers().size() - baseDepth; }

    Player& playerOf(uint32_t id)
    {
        Player* found = edit->findPlayer(id);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded and
        // the first player stands in, so the test can go on to its end.
        EXPECT_NE(found, nullptr) << id;
        return found ? *found : edit->players.front();
    }
    int32_t gold() { return playerOf(me).gold; }
    void giveCard(const std::string& code, int32_t slot)
    {
        playerOf(me).addCard(code, static_cast<uint8_t>(slot));
    }
    // The card codes of the hand by slot, "" for an empty slot, up to the highest slot used.
    std::vector<std::string> hand()
    {
        std::vector<std::string> slots;
        for (const PlayerCard& card : playerOf(me).cards) {
            const auto slot = static_cast<size_t>(card.slot);
            // Cards may come in any order of slots. With cards in slots 0 and 2 the list grows to
            // three entries, and the middle one stays "".
            if (slots.size() <= slot)
                slots.resize(slot + 1);
            slots[slot] = card.code;
        }
        return slots;
    }
    // A unit of the bundled table put into play.
    std::shared_ptr<Unit> place(const std::string& kind, int32_t id, uint32_t owner, const HexCoord& hex)
    {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(PersistableFactory::instance()->restore("units/" + kind, unit)) << kind;
        if (!unit)
            return nullptr;
        // Id, owner and fresh state are set before the insertion, so the unit enters play
        // complete. Tests that want damage or kills change them afterwards.
        unit->id = id;
        unit->setOwner(owner);
        unit->resetState();
        // A refused insertion is reported as a failure, but the unit is still returned, so the
        // caller gets a valid pointer to a unit that is not in play.
        EXPECT_TRUE(edit->insertUnit(hex, 3, unit)) << kind << windows.trace();
        return unit;
    }
    // Null when no unit in play has the id, so a test can check directly that a unit is gone.
    std::shared_ptr<Unit> unit(int32_t id) const
    {
        std::shared_ptr<Unit> found;
        return edit->findUnit(id, found) ? found : nullptr;
    }
    std::vector<std::string> traced(const std::vector<std::string>& prefixes)
    {
        return linesStartingWith(windows.trace(), prefixes);
    }

    // Members are destroyed in reverse order, so the windows, declared first, outlast the screen
    // and the terrain below.
    AppWindows windows;
    std::shared_ptr<HexMap> map;
    HexState* edit = nullptr;
    std::shared_ptr<GameUi3> screen;
    std::shared_ptr<HexTerrain> terrain;
    std::shared_ptr<RecordingGameLog> log = std::make_shared<RecordingGameLog>();
    size_t baseDepth = 0;
};

} // namespace vx::test
