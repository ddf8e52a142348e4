/*
 * Decides which awards a player has earned and asks the game server to grant them. The check
 * functions compare the player's counters with threshold tables and pass each code that is met to
 * giveAchievements. That function makes the server call and, only for an award reported as new,
 * appends to the turn's events and to the context's list of given awards. The counters must
 * already include the current step, because a threshold counts only when it is met exactly.
 */
#include "world/AwardRules.h"

#include "brask/Trace.h"
#include "world/PlaybackAchievement.h"
#include "world/PlaybackPromotion.h"
#include "world/Player.h"
#include "world/Unit.h"

#include <array>

namespace vx {

namespace {

struct Threshold {
    int32_t count;
    const char* code;
};

constexpr std::array<const char*, 9> huntedNames{"aahalftrack", "artillery", "fighter",   "heavytank", "heli",
                                                 "infantry",    "transport", "recon",     "lighttank"};

// These codes are endings: the counted unit name goes in front, as in "reconHunterBronze". The
// other tables hold complete codes.
constexpr std::array<Threshold, 3> hunterThresholds{{{2, "HunterBronze"}, {5, "HunterSilver"}, {8, "HunterGold"}}};
constexpr std::array<Threshold, 3> butcherThresholds{{{10, "butcherBronze"}, {20, "butcherSilver"}, {30, "butcherGold"}}};
constexpr std::array<Threshold, 4> deathDealerThresholds{
    {{12, "deathDealerBronze"}, {500, "deathDealerSilver"}, {1000, "deathDealerGold"}, {2500, "deathDealerPlatinum"}}};
constexpr std::array<Threshold, 4> withHonorThresholds{
    {{1, "withHonorBronze"}, {5, "withHonorSilver"}, {25, "withHonorGold"}, {50, "withHonorPlatinum"}}};

std::string countedName(const std::string& unitName)
{
    return unitName == "armoredtransport" ? "transport" : unitName;
}

// The player's kills of every unit name that counts as `name`.
int32_t huntedKills(const Player& player, const std::string& name)
{
    // Several unit names can share one counted name, so their kills are added: 3 for "transport"
    // and 2 for "armoredtransport" make 5, which meets HunterSilver.
    int32_t count = 0;
    for (const auto& [unitName, kills] : player.kills) {
        if (countedName(unitName) == name)
            count += kills;
    }
    return count;
}

// The award of the threshold the count meets exactly, if any.
template <size_t N>
const char* awardAt(const std::array<Threshold, N>& thresholds, int32_t count)
{
    // Equality keeps an award from being requested again on every later kill: a butcher count of
    // 10 gives butcherBronze, 11 gives null.
    for (const Threshold& threshold : thresholds) {
        if (threshold.count == count)
            return threshold.code;
    }
    return nullptr;
}

} // namespace

bool huntedUnitName(const Unit& victim, std::string& name)
{
    name = countedName(victim.name);
    for (const char* hunted : huntedNames) {
        if (name == hunted)
            return true;
    }
    return false;
}

void checkKillAwards(AwardContext& context, PlaybackEvents& events, int32_t tick, const Player& killer,
                     const Unit& victim)
{
    if (!context.awardsEnabled)
        return;
    std::string name;
    // A victim outside the hunted names ends the whole check, so it triggers no butcher or
    // deathDealer award either, even when those totals stand on a threshold.
    if (!huntedUnitName(victim, name))
        return;
    std::vector<std::string> codes;
    if (const char* hunter = awardAt(hunterThresholds, huntedKills(killer, name)))
        codes.push_back(name + hunter);
    if (const char* butcher = awardAt(butcherThresholds, killer.totalKills()))
        codes.emplace_back(butcher);
    // Uses the account's kill count, where butcher uses the total of the player's own kills table.
    if (const char* dealer = awardAt(deathDealerThresholds, killer.accountKills))
        codes.emplace_back(dealer);
    // One kill can earn up to three awards, requested in the order hunter, butcher, deathDealer.
    // Each request stands alone: a failed one doesn't stop the next.
    for (const std::string& code : codes)
        giveAchievements(tick, events, code, context, killer.id);
}

void checkWithHonor(PlaybackEvents& events, AwardContext& context, const Player& player)
{
    if (!context.awardsEnabled)
        return;
    if (const char* code = awardAt(withHonorThresholds, player.accountSurrenders))
        giveAchievements(0, events, code, context, player.id);
}

void checkFlawlessVictory(PlaybackEvents& events, AwardContext& context, int32_t tick,
                          const std::vector<Player>& players, int32_t winningTeam)
{
    if (!context.awardsEnabled)
        return;
    for (const Player& player : players) {
        if (player.team == winningTeam && player.totalKills() > 0 && player.unitsLost == 0)
            giveAchievements(tick, events, "flawlessVictory", context, player.id);
    }
}

bool giveAchievements(int32_t tick, PlaybackEvents& events, const std::string& code, AwardContext& context,
                      uint32_t playerId)
{
    Trace::printChannels(TraceChannel::Awards, "giving award %s to player %d", code.c_str(), static_cast<int32_t>(playerId));
    TurnServerCalls::AwardReply reply;
    TurnServerCalls::Fault fault;
    // Without server calls the award takes the same path as a failed send, so it is traced and
    // adds no event.
    const TurnServerCalls::Status status = context.serverCalls
        ? context.serverCalls->giveAchievement(playerId, code, reply, fault)
        : TurnServerCalls::Status::SendFailed;
    // A failed send gets its own code and text here, so the trace below has something to report.
    if (status == TurnServerCalls::Status::SendFailed)
        fault = {0, "connection error"};
    if (status != TurnServerCalls::Status::Answered) {
        Trace::print("error giving achievement[%d]: %s", fault.code, fault.text.c_str());
        return false;
    }
    // The server answered, but the award was not new: no event is added and nothing is recorded as
    // given.
    if (!reply.awarded)
        return false;
    events.push_back(std::make_shared<PlaybackAchievement>(tick, playerId, code));
    if (reply.promoted)
        events.push_back(std::make_shared<PlaybackPromotion>(tick, playerId, reply.newRank));
    context.awardsGiven.emplace_back(code, playerId);
    return true;
}

} // namespace vx
