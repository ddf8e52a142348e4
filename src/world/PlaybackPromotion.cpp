/*
 * Announces a player's new rank in the game log and, for the viewed player, queues a postcard as
 * well. The wording depends on whether the promoted player is the one being viewed, while the
 * rank's name comes from a fixed table. Every viewer receives the event, with no test of sight.
 */
#include "world/PlaybackPromotion.h"

#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"
#include "world/services/PlayerNames.h"
#include "world/services/PostcardQueue.h"

#include <array>

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackPromotion)
VX_REGISTER_PERSISTABLE(PlaybackPromotion)

std::string PlaybackPromotion::rankName(int32_t rank)
{
    // The rank is the index, so the order of the entries matters.
    static const std::array<const char*, 21> names = {
        "Private", "Private 1st Class", "Specialist", "Corporal", "Sergeant", "Sergeant 1st Class",
        "Master Sergeant", "Sergeant Major", "Warrant Officer", "Chief Warrant Officer", "2nd Lieutenant",
        "Lieutenant", "Captain", "Major", "Lieutenant Colonel", "Colonel", "Brig General", "Major General",
        "Lieutenant General", "General", "General of the Army"};
    // Tested while still signed: a negative rank cast to size_t would become a huge index.
    if (rank < 0 || rank >= static_cast<int32_t>(names.size()))
        return "unknown";
    return names[static_cast<size_t>(rank)];
}

bool PlaybackPromotion::apply(HexState&)
{
    GameLogger* logger = GameLogger::instance();
    const std::string rankText = rankName(rank);
    std::string line;
    // Player 0 never counts as the viewed player, even when the session's viewed id is 0.
    if (playerId != 0 && playerId == ClientSession::instance()->viewedPlayerId) {
        line = "you have been promoted to the rank of ";
        // Only while the log is on: the offline server's own replay of the turn, and the
        // building of players' views, must not queue the postcard a second time.
        if (logger->enabled)
            PostcardQueue::instance()->addPromotion(rankText);
    } else {
        line = PlayerNames::instance()->getName(playerId) + " has been promoted to the rank of ";
    }
    logger->log(line + rankText + "!");
    return true;
}

bool PlaybackPromotion::addToView(int32_t viewTick, uint32_t, HexState&, PlaybackEvents& view)
{
    // The promoted player's id is passed on, not the viewer's, so apply can tell the two apart.
    view.push_back(std::make_shared<PlaybackPromotion>(viewTick, playerId, rank));
    return true;
}

} // namespace vx
