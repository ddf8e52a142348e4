/*
 * Formats a turn's record as lines of text. turnLine has to rebuild the state and the playback
 * from the record's texts to count units and events, while outcomeLine uses only fields stored in
 * the record.
 */
#include "offline/OfflineReport.h"

#include "brask/io/DocumentText.h"

#include "world/HexPlayback.h"
#include "world/HexState.h"

namespace vx::OfflineReport {

std::string turnLine(const OfflineTurn& turn)
{
    HexState state;
    HexPlayback playback;
    // If either text cannot be read, the line says so in place of the figures, and the caller gets
    // no separate failure.
    if (!DocumentText::read(turn.stateText, state) || !DocumentText::read(turn.playbackText, playback))
        return "turn " + std::to_string(turn.turn) + " unreadable";
    std::string line = "turn " + std::to_string(turn.turn) + " events " + std::to_string(playback.events.size());
    for (const Player& player : state.players) {
        size_t units = 0;
        // Walks the whole unit list once for each player, adding 1 for a unit of his and 0 for
        // another's.
        for (const auto& unit : state.units)
            units += unit->playerId == player.id ? 1 : 0;
        line += " | p" + std::to_string(player.id) + " gold " + std::to_string(player.gold) + " units " +
                std::to_string(units) + " kills " + std::to_string(player.totalKills()) + " vp " +
                std::to_string(player.victoryPoints);
        if (player.dead)
            line += " out";
    }
    return line;
}

std::string outcomeLine(const OfflineTurn& last)
{
    // The outcome is named only for a finished game.
    if (!last.gameOver)
        return "game not over after turn " + std::to_string(last.turn);
    return "game over after turn " + std::to_string(last.turn) + ": " +
           GameOutcome::endCauseName(last.outcome.endCause) + ", team " + std::to_string(last.outcome.winningTeam) +
           " wins (" + GameOutcome::winCauseName(last.outcome.winCause) + ")";
}

} // namespace vx::OfflineReport
