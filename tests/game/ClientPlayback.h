#pragma once

// A turn of a game on a bundled map, recorded by the local game runner and shown on the client's
// displays: the World with the map's terrain, the state the turn started from with a figure and a
// health bar per unit, and the turn's playback stepped frame by frame with the World and the
// windows. A device must be started; loadData makes a test's data folder the game data.

#include "brask/io/PersistableFactory.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "graphics/VisualLibrary.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/HexPlayback.h"
#include "world/HexState.h"
#include "world/LocalGame.h"
#include "world/NoServerCalls.h"
#include "world/PlaybackFixtures.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vx::test {

class ClientPlayback {
public:
    static constexpr float frameTime = 1.0f / 30.0f;
    // Frames a turn may take at most (a turn's 100 ticks with their holds take well under this).
    static constexpr int frameLimit = 30 * 600;

    // The bundled game data in the test's data folder (parts already there stay), the unit table
    // installed, and a plain box with a machine gun for the figure of every unit whose own figure
    // is not in the data.
    static bool loadData(const DataFolder& data)
    {
        for (const char* part : {"definitions", "maps", "fonts", "effects", "textures", "meshes", "units.txt"})
            if (!std::filesystem::exists(data.path() / part))
                data.copyBundled(part);
        auto table = std::make_shared<DefinedUnitFactory>();
        if (!table->loadTables("units.txt"))
            return false;
        for (const auto& [name, row] : table->units()) {
            const std::filesystem::path figure = data.path() / "definitions" / row.displayDef;
            if (!std::filesystem::exists(figure.string() + ".bpf") && !std::filesystem::exists(figure.string() + ".bp2"))
                data.write("definitions/" + row.displayDef + ".bpf",
                    "A0\nobject GameObject { visual = \"box\"; scale = vec3(3, 3, 3); shadowSize = 6.0; "
                    "weaponDisplay = object WeaponDisplay { weaponType = \"machinegun\"; } }\n");
        }
        PersistableFactory::instance()->addDefinedFactory(table);
        return true;
    }

    // Sets up a game on the bundled map through the local game runner, puts a light tank of each
    // side on a straight line of open hexes three apart, the first with orders to drive one hex
    // toward the other, and records the next turn: a move, then both firing. The map stays
    // current.
    bool recordTurn(const std::string& map = "duel")
    {
        LocalGame setUp = runner();
        HexState newGame;
        if (!newGame.setup("game", 0, map, 400, 20, {makePlayer(1, 0), makePlayer(2, 1)}) ||
            !setUp.processTurn(0, {}, documentOf(newGame))) {
            error = "the game could not be set up";
            return false;
        }
        auto before = restoredState(setUp.newStateText);
        if (!before || !placeDuellists(*before)) {
            error = "no room for the duellists";
            return false;
        }
        previousStateText = documentOf(*before);
        LocalGame turn = runner();
        if (!turn.processTurn(1, {}, previousStateText)) {
            error = "the turn failed";
            return false;
        }
        playbackText = turn.playbackText;
        nextStateText = turn.newStateText;
        if (playbackText.find("PlaybackMove") == std::string::npos ||
            playbackText.find("PlaybackShootUnit") == std::string::npos) {
            error = "the turn holds no move and no shot";
            return false;
        }
        return true;
    }

    static std::unique_ptr<HexState> restoredState(const std::string& text)
    {
        auto made = std::make_unique<HexState>();
        auto reader = readerOf(text, true);
        if (!reader || !made->restoreFromReader(*reader))
            return nullptr;
        return made;
    }

    // The terrain of the current map in the World, the state before the turn shown with the
    // client's displays and attached, and the playback read from its text.
    bool showTurn()
    {
        std::shared_ptr<Visual> tiles;
        if (!VisualLibrary::instance()->getVisual("tiles/temperate", tiles))
            return false;
        terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tiles);
        terrain->buildFromMap(*currentMap());
        World::instance()->clear();
        World::instance()->setTerrain(terrain);

        state = restoredState(previousStateText);
        if (!state)
            return false;
        GameContext::instance()->currentState = state.get();
        state->setDisplayFactory(std::make_shared<UnitDisplayFactoryClient>());
        if (!state->attachDisplays())
            return false;
        playback = std::make_shared<HexPlayback>();
        auto reader = readerOf(playbackText, true);
        if (!reader || !playback->restoreFromReader(*reader))
            return false;
        playback->state = state.get();
        playback->playing = true;
        return true;
    }

    // One frame as the client runs it: the playback's step, the World, the windows.
    bool frame(bool& goesOn)
    {
        bool refresh = false;
        bool failed = false;
        goesOn = playback->applyEvents(frameTime, refresh, failed);
        World::instance()->update(frameTime);
        WindowManager::instance()->update(frameTime);
        return !failed;
    }

    // Frames until the playback ends; false on an error or when it does not end in time.
    bool playToEnd(int& frames, int stopAfter = frameLimit)
    {
        for (frames = 1; frames <= stopAfter; ++frames) {
            bool goesOn = false;
            if (!frame(goesOn))
                return false;
            if (!goesOn)
                return true;
        }
        return false;
    }

    // Id, owner, hex and hit points of every unit, by id.
    static std::map<int32_t, std::tuple<uint32_t, int32_t, int32_t, int32_t>> unitSummary(const HexState& shown)
    {
        std::map<int32_t, std::tuple<uint32_t, int32_t, int32_t, int32_t>> summary;
        for (const auto& unit : shown.units)
            summary[unit->id] = {unit->playerId, unit->position.x, unit->position.y, unit->remainingHp};
        return summary;
    }

    // Everything of the shown turn let go: windows, the World, the state.
    void release()
    {
        playback.reset();
        if (state)
            state->detachDisplays();
        GameContext::instance()->reset();
        state.reset();
        World::instance()->clear();
        terrain.reset();
        for (const auto& open : WindowManager::instance()->root()->getChildren())
            open->close();
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(frameTime);
        setCurrentMap(nullptr);
    }

    // The local game runner as offline games run it: no inactivity, a fixed set-up seed, no server.
    static LocalGame runner()
    {
        LocalGame game;
        game.inactivityEnabled = false;
        game.setSetupSeedSource([] { return 11u; });
        game.setServerCalls(std::make_shared<NoServerCalls>());
        return game;
    }
    // The first line h0..h3 of map hexes (in map order, direction by direction) on which both tanks
    // stand: player 1's on h0 bound for h1, player 2's on h3.
    static bool placeDuellists(HexState& game)
    {
        const std::shared_ptr<HexMap> shownMap = currentMap();
        if (!shownMap)
            return false;
        game.displaysEnabled = false;
        for (const auto& [start, mapHex] : shownMap->hexes) {
            for (int direction = 0; direction < HexCoord::directionCount; ++direction) {
                std::vector<HexCoord> line{start};
                while (line.size() < 4)
                    line.push_back(line.back().neighbour(direction));
                std::shared_ptr<Unit> mover;
                std::shared_ptr<Unit> stander;
                auto* factory = PersistableFactory::instance();
                if (!shownMap->hasHex(line[3]) || !factory->restore<Unit>("units/lighttank", mover) ||
                    !factory->restore<Unit>("units/lighttank", stander))
                    continue;
                mover->id = game.nextId;
                mover->playerId = 1;
                mover->remainingHp = mover->hitpoints;
                mover->path = {line[1]};
                stander->id = game.nextId + 1;
                stander->playerId = 2;
                stander->remainingHp = stander->hitpoints;
                if (!game.insertUnit(line[0], direction, mover))
                    continue;
                if (!game.insertUnit(line[3], (direction + 3) % HexCoord::directionCount, stander)) {
                    game.removeUnit(mover->id);
                    continue;
                }
                game.nextId += 2;
                return true;
            }
        }
        return false;
    }

    std::string error;
    std::string previousStateText;
    std::string playbackText;
    std::string nextStateText;
    std::shared_ptr<HexTerrain> terrain;
    std::unique_ptr<HexState> state;
    std::shared_ptr<HexPlayback> playback;
};

} // namespace vx::test
