/*
 * Turns an earned achievement into a log line, and for the viewed player also into a postcard.
 * Name and experience value are looked up from the stored achievement when the event is applied;
 * the state is not touched.
 */
#include "world/PlaybackAchievement.h"

#include "world/AchievementList.h"
#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"
#include "world/services/PlayerNames.h"
#include "world/services/PostcardQueue.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackAchievement)
VX_REGISTER_PERSISTABLE(PlaybackAchievement)

bool PlaybackAchievement::apply(HexState&)
{
    GameLogger* logger = GameLogger::instance();
    const std::string name = achievementName(achievement);
    const int32_t xp = achievementXp(achievement);
    std::string line;
    // Id 0 is kept out so that an event without a player is not taken for the viewer's own when no
    // player is viewed.
    if (playerId != 0 && playerId == ClientSession::instance()->viewedPlayerId) {
        line = "you get achievement " + name;
        // Only while the log is on, as for promotions: never twice for one achievement.
        if (logger->enabled)
            PostcardQueue::instance()->addAchievement(name, xp);
    } else {
        line = PlayerNames::instance()->getName(playerId) + " gets achievement " + name;
    }
    logger->log(line + " +" + std::to_string(xp) + " xp");
    return true;
}

bool PlaybackAchievement::addToView(int32_t viewTick, uint32_t, HexState&, PlaybackEvents& view)
{
    // Added without a sight check, so each player's view tells of everyone's achievements.
    view.push_back(std::make_shared<PlaybackAchievement>(viewTick, playerId, achievement));
    return true;
}

} // namespace vx
