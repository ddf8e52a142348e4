#pragma once

#include "support/TestMaps.h"
#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackBuff.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackEffect.h"
#include "world/PlaybackHealUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOwner.h"
#include "world/RecordDisplayFactory.h"
#include "world/ServerErrorLog.h"
#include "world/UnitIdMap.h"
#include "world/cards/Card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class RecordingErrorSink : public ServerErrorChannel {
public:
    bool isConnected() const override { return true; }
    void sendErrorReport(const std::string&, int32_t, const std::string& message) override
    {
        reports.push_back(message);
    }
    std::vector<std::string> reports;
};

// A game to play cards in: players 1 and 2 (team 0) against 3 (team 1), 100 gold each, on a 10x6
// field; descriptors are written into a temporary data folder, and the units' reports are
// recorded into the same event list the cards append to, as while a turn is processed.
class CardGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArchiveManager::instance()->setDataRoot(dir.file("data"));
        ArchiveManager::instance()->archive() = BarArchive();
        setCurrentMap(fieldMap(10, 6));
        ServerErrorLog::instance()->setChannel(errors);
        ASSERT_TRUE(state.setup("game", 1, "", 300, 20, {player(1, 0), player(2, 0), player(3, 1)}));
    }
    void TearDown() override
    {
        ArchiveManager::instance()->setDataRoot(".");
        setCurrentMap(nullptr);
        ServerErrorLog::instance()->setChannel(nullptr);
    }

    static Player player(uint32_t id, int32_t team)
    {
        Player p;
        p.id = id;
        p.team = team;
        p.gold = 100;
        return p;
    }

    // "cards/<code>Desc": the object text after the document header.
    void writeDesc(const std::string& code, const std::string& object)
    {
        dir.write("data/definitions/cards/" + code + "Desc.bpf", "A0 " + object);
    }

    std::shared_ptr<Unit> addUnit(int32_t id, uint32_t owner, const HexCoord& at, UnitType type = UnitType::Ground,
                                  int32_t hitpoints = 100)
    {
        auto unit = std::make_shared<Unit>();
        unit->id = id;
        unit->playerId = owner;
        unit->position = at;
        unit->unitType = type;
        unit->hitpoints = unit->remainingHp = hitpoints;
        unit->terrainSpeeds = {{TerrainType::Open, {3, 1}}};
        unit->rebuildTickCosts();
        state.units.push_back(unit);
        return unit;
    }

    // Gives every unit a recording display; call once the units stand.
    void record() { state.setDisplayFactory(std::make_shared<RecordDisplayFactory>(events, nullptr)); }

    // Puts the card into the slot of the player's hand and names that slot and code on the card.
    void deal(Card& card, uint32_t playerId, const std::string& code, int32_t slot = 2)
    {
        card.cardCode = code;
        card.cardSlot = slot;
        playerOf(playerId).addCard(code, static_cast<uint8_t>(slot));
    }

    bool apply(Card& card, uint32_t playerId = 1) { return card.apply(playerId, state, ids, events, kills, seed); }

    Player& playerOf(uint32_t id)
    {
        for (Player& p : state.players) {
            if (p.id == id)
                return p;
        }
        ADD_FAILURE() << "no player " << id;
        return state.players.front();
    }
    size_t handSize(uint32_t id) { return playerOf(id).cards.size(); }

    // The events in a short form: "message 1: text", "move 5 (3, 2) teleport", "buff 5 Name",
    // "owner 5 1", "heal 5 20", "effect (4, 3) 5 6", "damage 5 12", "remove 5", "add 7".
    std::vector<std::string> eventLines() const
    {
        std::vector<std::string> lines;
        const auto hex = [](const HexCoord& h) { return "(" + std::to_string(h.x) + ", " + std::to_string(h.y) + ")"; };
        for (const auto& event : events) {
            EXPECT_EQ(event->tick, 0);
            if (auto m = std::dynamic_pointer_cast<PlaybackMessage>(event))
                lines.push_back("message " + std::to_string(m->playerId) + ": " + m->message);
            else if (auto mv = std::dynamic_pointer_cast<PlaybackMove>(event))
                lines.push_back("move " + std::to_string(mv->unitId) + " " + hex(mv->position) +
                                (mv->teleport ? " teleport" : ""));
            else if (auto b = std::dynamic_pointer_cast<PlaybackBuff>(event))
                lines.push_back("buff " + std::to_string(b->unitId) + " " + (b->buff ? b->buff->name : "-"));
            else if (auto o = std::dynamic_pointer_cast<PlaybackSetOwner>(event))
                lines.push_back("owner " + std::to_string(o->unitId) + " " + std::to_string(o->playerId));
            else if (auto h = std::dynamic_pointer_cast<PlaybackHealUnit>(event))
                lines.push_back("heal " + std::to_string(h->unitId) + " " + std::to_string(h->hitPoints));
            else if (auto e = std::dynamic_pointer_cast<PlaybackEffect>(event)) {
                std::string line = "effect " + hex(e->coord) + " " + e->resource;
                for (uint32_t id : e->units)
                    line += " " + std::to_string(id);
                lines.push_back(line);
            } else if (auto d = std::dynamic_pointer_cast<PlaybackDirectDamage>(event))
                lines.push_back("damage " + std::to_string(d->unitId) + " " + std::to_string(d->damage) +
                                (d->fatal || d->criticalHit ? " flagged" : ""));
            else if (auto r = std::dynamic_pointer_cast<PlaybackRemoveUnit>(event))
                lines.push_back("remove " + std::to_string(r->unitId));
            else if (auto a = std::dynamic_pointer_cast<PlaybackAddUnit>(event))
                lines.push_back("add " + std::to_string(a->unit ? a->unit->id : 0));
            else
                lines.push_back(event->getClassName());
        }
        return lines;
    }
    std::string trace() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    TempDir dir;
    std::shared_ptr<RecordingErrorSink> errors = std::make_shared<RecordingErrorSink>();
    // Declared before the state: the recording displays write into it until the state is gone.
    PlaybackEvents events;
    KillList kills;
    UnitIdMap ids;
    uint32_t seed = 1;
    HexState state;
};

} // namespace vx::test
