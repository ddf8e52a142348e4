#pragma once

#include "world/AwardContext.h"
#include "world/PlaybackEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class Player;
class Unit;

// The award rules the turn processor runs while it resolves a turn. Codes are built by text; the
// server decides whether a code is valid and new. An award the server reports as new adds a
// PlaybackAchievement to the turn's events, followed by a PlaybackPromotion when it raised the
// player's rank. Every threshold is met exactly: a count that passes over one in a single step
// (two kills booked together) gives nothing.

// The name a destroyed unit counts under for the hunter awards: its unit name, an armoured
// transport counting as a transport. False when the unit is not one the awards are given for.
bool huntedUnitName(const Unit& victim, std::string& name);

// Hunter, butcher and deathDealer awards for the killer of a destroyed unit, after the kills of
// the step have been booked.
void checkKillAwards(AwardContext& context, PlaybackEvents& events, int32_t tick, const Player& killer,
                     const Unit& victim);
// withHonor awards for a player who surrendered this turn; given at tick 0.
void checkWithHonor(PlaybackEvents& events, AwardContext& context, const Player& player);
// flawlessVictory for every player of the winning team who destroyed something and lost nothing,
// in the players' order.
void checkFlawlessVictory(PlaybackEvents& events, AwardContext& context, int32_t tick,
                          const std::vector<Player>& players, int32_t winningTeam);

// Asks the server to give one award and waits for the answer; true when it was new for the player.
bool giveAchievements(int32_t tick, PlaybackEvents& events, const std::string& code, AwardContext& context,
                      uint32_t playerId);

} // namespace vx
