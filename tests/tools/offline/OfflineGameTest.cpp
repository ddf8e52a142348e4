#include "OfflineFixture.h"

#include "offline/OfflineGame.h"

#include "world/HexPlayback.h"
#include "world/Orders.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackMessage.h"
#include "world/cards/Card.h"
#include "world/NullDisplayFactory.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using vx::GameOutcome;
using vx::HexState;
using vx::OfflineGame;
using vx::OfflineTurn;

namespace {

// What a playback carries of a state: every unit in play (id, kind, owner, hex, hit points,
// occupation), by id. Gold, the players' figures, orders and the weapons' rhythm are the turn's
// own and reach the client with the new state, not through its playback.
std::string unitsOf(const HexState& state)
{
    std::map<int32_t, std::string> lines;
    for (const auto& unit : state.units) {
        std::ostringstream line;
        line << unit->id << " " << unit->name << " owner " << unit->playerId << " at " << unit->position.x << ","
             << unit->position.y << " hp " << unit->remainingHp << (unit->occupied ? " occupied" : "");
        lines[unit->id] = line.str();
    }
    std::string text;
    for (const auto& [id, line] : lines)
        text += line + "\n";
    return text;
}

// The winner the rules give for the final state: the only side left, else the most victory
// points, else the most gold earned; every team tied at the top when it came to a coin toss.
std::set<int32_t> expectedWinners(const HexState& state, GameOutcome::WinCause& cause)
{
    std::set<int32_t> living;
    for (const vx::Player& player : state.players) {
        if (!player.dead)
            living.insert(player.team);
    }
    if (living.size() == 1) {
        cause = GameOutcome::WinCause::SoleSurvivor;
        return living;
    }
    const auto leaders = [&](auto figure) {
        std::map<int32_t, int64_t> totals;
        for (const vx::Player& player : state.players)
            totals[player.team] += figure(player);
        int64_t top = 0;
        for (const auto& [team, total] : totals)
            top = std::max(top, total);
        std::set<int32_t> best;
        for (const auto& [team, total] : totals) {
            if (total == top)
                best.insert(team);
        }
        return best;
    };
    const auto points = leaders([](const vx::Player& p) { return int64_t{p.victoryPoints}; });
    if (points.size() == 1) {
        cause = GameOutcome::WinCause::VictoryPoints;
        return points;
    }
    const auto gold = leaders([](const vx::Player& p) { return int64_t{p.goldEarned}; });
    cause = gold.size() == 1 ? GameOutcome::WinCause::GoldEarned : GameOutcome::WinCause::CoinToss;
    return gold.size() == 1 ? gold : points;
}

struct MapCase {
    const char* map;
    size_t players;
    uint32_t seed;
    int32_t turnLimit;
    GameOutcome::EndCause end; // how this seed's game ends
    bool everyCardKind;        // this seed's game sees a card of every kind played
    bool minesPay;             // in this seed's game gold mines are held and pay
};

// The nine kinds of card.
const std::set<std::string> cardKinds = {"AirliftCard", "ArtilleryCard", "BuffCard",   "CaptureCard", "HealCard",
                                         "ReplaceCard", "SummonCard",    "TrainingCard", "TransportCard"};

// The kinds of the cards the players sent in the turn that the rules took: a played card leaves
// its slot of the hand.
std::set<std::string> cardsPlayed(const OfflineTurn& turn, const HexState& after)
{
    std::set<std::string> kinds;
    for (const auto& [playerId, text] : turn.orders) {
        vx::Orders orders;
        EXPECT_TRUE(vx::DocumentText::read(text, orders));
        const vx::Player* player = after.findPlayer(playerId);
        for (const auto& order : orders.orders) {
            const auto* card = dynamic_cast<const vx::Card*>(order.get());
            if (!card || !player)
                continue;
            const bool kept = std::any_of(player->cards.begin(), player->cards.end(),
                                          [&](const vx::PlayerCard& held) { return held.slot == card->cardSlot; });
            if (!kept)
                kinds.insert(card->getClassName());
        }
    }
    return kinds;
}

// Gold mines pay their living owner every turn and nobody else: the gold the playback shows over
// each mine of the state before the turn, by the mine's owner.
void expectMinesPaid(const HexState& before, const HexState& after, const std::string& playbackText,
                     int32_t& payouts)
{
    vx::HexPlayback playback;
    ASSERT_TRUE(vx::DocumentText::read(playbackText, playback));
    std::map<int32_t, int32_t> paid;
    for (const auto& event : playback.events) {
        if (const auto* gold = dynamic_cast<const vx::PlaybackGold*>(event.get()))
            paid[gold->unitId] += gold->gold;
    }
    for (const auto& unit : before.units) {
        if (unit->name != "goldmine")
            continue;
        const vx::Player* owner = after.findPlayer(unit->playerId);
        const bool pays = owner && !owner->dead;
        EXPECT_EQ(paid[unit->id], pays ? 25 : 0) << "mine " << unit->id << " of player " << unit->playerId;
        payouts += pays ? 1 : 0;
    }
}

void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.map << " seed " << c.seed << " to turn " << c.turnLimit;
}

class OfflineGameTest : public vx::test::OfflineFixture, public ::testing::WithParamInterface<MapCase> {
protected:
    OfflineGame::Settings settings() const
    {
        OfflineGame::Settings s;
        s.map = GetParam().map;
        s.seed = GetParam().seed;
        s.turnLimit = GetParam().turnLimit;
        return s;
    }

    // Plays a playback to its end on a state, as a client does; the units it leaves. viewer: the
    // player whose view it is, 0 for the full state.
    void replay(const std::string& stateText, const std::string& playbackText, std::string& units,
                std::map<uint32_t, uint32_t>& eliminations, uint32_t viewer = 0)
    {
        HexState state;
        state.setDisplayFactory(std::make_shared<vx::NullDisplayFactory>());
        ASSERT_TRUE(vx::DocumentText::read(stateText, state));
        vx::HexPlayback playback;
        ASSERT_TRUE(vx::DocumentText::read(playbackText, playback));
        playback.state = &state;
        playback.playing = true;
        bool ended = false;
        for (int step = 0; step < 100000 && !ended; ++step) {
            bool refresh = false;
            bool error = false;
            ended = !playback.applyEvents(0.05f, refresh, error);
            ASSERT_FALSE(error) << guard.debugOutput().text().substr(0, 2000);
        }
        ASSERT_TRUE(ended);
        // Summoned units whose time runs out leave at the end of the turn without an event of
        // their own: the next state no longer holds them, nor a view what only they saw.
        std::vector<int32_t> expired;
        for (const auto& unit : state.units) {
            if (unit->transitory && unit->timeToLive <= 1)
                expired.push_back(unit->id);
        }
        for (int32_t id : expired)
            state.removeUnit(id);
        if (!expired.empty() && viewer != 0) {
            std::vector<int32_t> unseen;
            for (const auto& unit : state.units) {
                if (!state.isUnitVisibleTo(viewer, *unit))
                    unseen.push_back(unit->id);
            }
            for (int32_t id : unseen)
                state.removeUnit(id);
        }
        units = unitsOf(state);
        eliminations = playback.eliminations;
    }

    // The turn's full playback on the full state before it gives the state after it; each
    // player's own playback on his view before it gives his view after it.
    void expectReplaysToNext(const OfflineTurn& previous, const OfflineTurn& turn)
    {
        SCOPED_TRACE(testing::Message() << "turn " << turn.turn);
        std::string units;
        std::map<uint32_t, uint32_t> eliminations;
        replay(previous.stateText, turn.playbackText, units, eliminations);
        const std::string next = unitsOf(stateOf(turn.stateText));
        EXPECT_EQ(units, next);
        changedTurns += unitsOf(stateOf(previous.stateText)) != next ? 1 : 0;
        std::set<int32_t> eliminated;
        for (const auto& [player, killer] : eliminations)
            eliminated.insert(static_cast<int32_t>(player));
        EXPECT_EQ(eliminated, std::set<int32_t>(turn.eliminatedPlayerIds.begin(), turn.eliminatedPlayerIds.end()));

        for (const vx::PlayerViewRecord& view : turn.views) {
            SCOPED_TRACE(testing::Message() << "player " << view.playerId);
            const auto before = std::find_if(previous.views.begin(), previous.views.end(),
                                             [&](const auto& v) { return v.playerId == view.playerId; });
            ASSERT_NE(before, previous.views.end());
            replay(before->viewText, view.playbackText, units, eliminations, view.playerId);
            EXPECT_EQ(units, unitsOf(stateOf(view.viewText)));
        }
    }

    int changedTurns = 0;
};

} // namespace

// A whole game with scripted players on every seat ends by its own rules, every turn's playbacks
// replay to the next state and views, and the same seed plays the same game to the byte.
TEST_P(OfflineGameTest, WholeGameEndsReplaysAndRepeats)
{
    OfflineGame game;
    std::string error;
    ASSERT_TRUE(game.start(settings(), error)) << error;
    std::vector<int32_t> numbers;
    ASSERT_TRUE(game.play(error, [&](const OfflineTurn& turn) { numbers.push_back(turn.turn); })) << error;
    const auto& turns = game.turns();
    ASSERT_GE(turns.size(), 2u);
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_EQ(turns[i].turn, static_cast<int32_t>(i));
    EXPECT_EQ(numbers.size(), turns.size());

    // Every seat was played and fought: units were bought, moved and lost.
    const HexState first = stateOf(turns.front().stateText);
    EXPECT_EQ(first.playerIds(true).size(), GetParam().players);
    int32_t kills = 0;
    size_t ordered = 0;
    for (const OfflineTurn& turn : turns) {
        EXPECT_EQ(turn.views.size(), GetParam().players) << "turn " << turn.turn;
        for (const auto& [player, stats] : turn.turnStats)
            kills += stats.kills;
        ordered += turn.orders.size();
    }
    EXPECT_GT(kills, 0);
    EXPECT_GE(ordered, GetParam().players);

    // The outcome: only the last turn ends the game, and the record agrees with the final state.
    for (size_t i = 0; i + 1 < turns.size(); ++i)
        EXPECT_FALSE(turns[i].gameOver) << "turn " << i;
    const OfflineTurn& last = turns.back();
    ASSERT_TRUE(last.gameOver);
    ASSERT_TRUE(game.isOver());
    EXPECT_LE(last.turn, GetParam().turnLimit);
    EXPECT_EQ(last.outcome.endCause, GetParam().end);
    const HexState final = stateOf(last.stateText);
    EXPECT_TRUE(final.gameOver);
    EXPECT_EQ(final.outcome.endCause, last.outcome.endCause);
    EXPECT_EQ(final.outcome.winCause, last.outcome.winCause);
    EXPECT_EQ(final.outcome.winningTeam, last.outcome.winningTeam);
    std::set<int32_t> teams;
    for (const vx::Player& player : final.players)
        teams.insert(player.team);
    std::set<int32_t> living;
    for (const vx::Player& player : final.players) {
        if (!player.dead)
            living.insert(player.team);
    }
    int64_t topPoints = 0;
    for (int32_t team : teams) {
        int64_t points = 0;
        for (const vx::Player& player : final.players)
            points += player.team == team ? player.victoryPoints : 0;
        topPoints = std::max(topPoints, points);
    }
    switch (last.outcome.endCause) {
    case GameOutcome::EndCause::TurnLimit:
        EXPECT_EQ(last.turn, GetParam().turnLimit);
        EXPECT_GT(living.size(), 1u);
        break;
    case GameOutcome::EndCause::PlayerCount:
        EXPECT_EQ(living.size(), 1u);
        break;
    case GameOutcome::EndCause::VictoryPoints:
        EXPECT_GE(topPoints, static_cast<int64_t>(final.victoryPoints));
        break;
    case GameOutcome::EndCause::Inactivity:
        ADD_FAILURE() << "the offline game has no inactivity";
        break;
    }
    GameOutcome::WinCause cause = GameOutcome::WinCause::CoinToss;
    const std::set<int32_t> winners = expectedWinners(final, cause);
    EXPECT_TRUE(winners.contains(last.outcome.winningTeam)) << "team " << last.outcome.winningTeam;
    EXPECT_EQ(last.outcome.winCause, cause);

    // Every turn's full playback, played on the state before it, gives the state after it, and so
    // does every player's own playback on his own view.
    for (size_t i = 1; i < turns.size(); ++i)
        expectReplaysToNext(turns[i - 1], turns[i]);
    EXPECT_GE(2 * changedTurns, static_cast<int>(turns.size()) - 1) << "most turns change the units";

    // The players chose their decks on the first turn and played what the rules took; gold mines
    // paid whoever held them.
    std::set<std::string> played;
    int32_t minePayouts = 0;
    for (size_t i = 1; i < turns.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "turn " << i);
        const HexState before = stateOf(turns[i - 1].stateText);
        const HexState after = stateOf(turns[i].stateText);
        if (i == 1) {
            for (const vx::Player& player : after.players)
                EXPECT_TRUE(player.isCpu() || !player.cards.empty()) << "player " << player.id << " has a hand";
        }
        played.merge(cardsPlayed(turns[i], after));
        expectMinesPaid(before, after, turns[i].playbackText, minePayouts);
    }
    if (GetParam().everyCardKind) {
        EXPECT_EQ(played, cardKinds);
    } else {
        EXPECT_FALSE(played.empty());
    }
    if (GetParam().minesPay) {
        EXPECT_GT(minePayouts, 0) << "a gold mine was held and paid";
    }

    // The same settings play the same game: every text of every turn, byte for byte.
    OfflineGame again;
    ASSERT_TRUE(again.start(settings(), error)) << error;
    ASSERT_TRUE(again.play(error)) << error;
    EXPECT_EQ(again.initialState(), game.initialState());
    ASSERT_EQ(again.turns().size(), turns.size());
    for (size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "turn " << i);
        const OfflineTurn& a = turns[i];
        const OfflineTurn& b = again.turns()[i];
        EXPECT_EQ(a.orders, b.orders);
        EXPECT_TRUE(a.stateText == b.stateText);
        EXPECT_TRUE(a.playbackText == b.playbackText);
        ASSERT_EQ(a.views.size(), b.views.size());
        for (size_t v = 0; v < a.views.size(); ++v) {
            EXPECT_EQ(a.views[v].playerId, b.views[v].playerId);
            EXPECT_TRUE(a.views[v].viewText == b.views[v].viewText);
            EXPECT_TRUE(a.views[v].playbackText == b.views[v].playbackText);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BundledMaps, OfflineGameTest,
                         ::testing::Values(MapCase{"duel", 2, 2, 30, GameOutcome::EndCause::VictoryPoints, false, false},
                                           MapCase{"crossroads", 4, 6, 10, GameOutcome::EndCause::TurnLimit, true, true},
                                           MapCase{"outpost", 1, 13, 30, GameOutcome::EndCause::PlayerCount, false, false}),
                         [](const auto& info) { return std::string(info.param.map); });

namespace {

using OfflineGameSeedTest = vx::test::OfflineFixture;

} // namespace

// Another seed sets another game up; a game that is over takes no more turns.
TEST_F(OfflineGameSeedTest, SeedDecidesAndTheEndIsFinal)
{
    OfflineGame::Settings settings;
    settings.map = "duel";
    settings.turnLimit = 1;
    std::string error;
    OfflineGame one;
    OfflineGame other;
    settings.seed = 1;
    ASSERT_TRUE(one.start(settings, error)) << error;
    settings.seed = 2;
    ASSERT_TRUE(other.start(settings, error)) << error;
    EXPECT_NE(one.turns().front().stateText, other.turns().front().stateText);

    ASSERT_TRUE(one.play(error)) << error;
    ASSERT_EQ(one.turns().size(), 2u);
    EXPECT_EQ(one.turns().back().outcome.endCause, GameOutcome::EndCause::TurnLimit);
    EXPECT_FALSE(one.playTurn(error));
    EXPECT_EQ(error, "the game is over");
    OfflineGame unstarted;
    EXPECT_FALSE(unstarted.playTurn(error));
    EXPECT_EQ(error, "the game has not been started");
}

// The outpost: the map's triggers show their dialogs in the playbacks, and the game ends with the
// computer player eliminated.
TEST_F(OfflineGameSeedTest, OutpostTriggersFireAndTheComputerIsEliminated)
{
    OfflineGame::Settings settings;
    settings.map = "outpost";
    settings.seed = 13;
    OfflineGame game;
    std::string error;
    ASSERT_TRUE(game.start(settings, error)) << error;
    ASSERT_TRUE(game.play(error)) << error;
    std::vector<std::string> dialogs;
    std::set<int32_t> waitedFor;
    for (const OfflineTurn& turn : game.turns()) {
        vx::HexPlayback playback;
        ASSERT_TRUE(vx::DocumentText::read(turn.playbackText, playback));
        for (const auto& event : playback.events) {
            if (const auto* message = dynamic_cast<const vx::PlaybackMessage*>(event.get());
                message && !message->resource.empty()) {
                dialogs.push_back(message->resource);
                waitedFor.insert(message->waitForUnitId);
            }
        }
    }
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "outpostContact"), dialogs.end());
    EXPECT_EQ(dialogs.back(), "outpostTaken") << "the computer's headquarters falls last";
    EXPECT_FALSE(waitedFor.contains(0)) << "every trigger dialog waits for its unit";

    const OfflineTurn& last = game.turns().back();
    const HexState final = stateOf(last.stateText);
    EXPECT_EQ(last.outcome.endCause, GameOutcome::EndCause::PlayerCount);
    const vx::Player* human = final.findPlayer(1);
    ASSERT_NE(human, nullptr);
    EXPECT_FALSE(human->dead);
    EXPECT_EQ(last.outcome.winningTeam, human->team);
    ASSERT_EQ(last.eliminatedPlayerIds.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(last.eliminatedPlayerIds.front()), vx::Player::firstCpuId);
}

// The computer's rifleman of the second turn makes for the control point between the
// headquarters: nearer to it after its first turns than where it arrived.
TEST_F(OfflineGameSeedTest, OutpostsComputerRiflemanGoesForTheControlPoint)
{
    OfflineGame::Settings settings;
    settings.map = "outpost";
    settings.seed = 13;
    settings.turnLimit = 5;
    OfflineGame game;
    std::string error;
    ASSERT_TRUE(game.start(settings, error)) << error;
    ASSERT_TRUE(game.play(error)) << error;
    std::vector<int> distances; // turn by turn, from the turn it arrived
    for (const OfflineTurn& turn : game.turns()) {
        const HexState state = stateOf(turn.stateText);
        ASSERT_EQ(state.controlPointIds.size(), 1u);
        std::shared_ptr<vx::Unit> point;
        ASSERT_TRUE(state.findUnit(state.controlPointIds.front(), point));
        for (const auto& unit : state.units) {
            if (unit->unitAi == vx::UnitAi::CaptureControlPoints && unit->playerId == vx::Player::firstCpuId)
                distances.push_back(vx::HexCoord::distance(unit->position, point->position));
        }
    }
    ASSERT_GE(distances.size(), 2u) << "the rifleman arrives on turn 2";
    EXPECT_LT(*std::min_element(distances.begin() + 1, distances.end()), distances.front());
}
