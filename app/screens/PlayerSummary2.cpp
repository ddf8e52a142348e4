/*
 * Turns rank, experience and four ratings into the texts, insignia and bar of a panel. The static
 * functions only calculate; setRank and setRating pass their results to the child controls. Those
 * pointers are filled by onRestored, and both setters test each one before use, so a value set
 * before the restore, or for a child the definition lacks, is dropped and not kept for later.
 */
#include "app/screens/PlayerSummary2.h"

#include "brask/Trace.h"
#include "brask/math/Truncate.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vx {

VX_DEFINE_PERSISTABLE(PlayerSummary2)
VX_REGISTER_PERSISTABLE(PlayerSummary2)

std::string PlayerSummary2::rankName(int rankNumber)
{
    static constexpr std::array<const char*, 21> names = {"Private", "Private First Class", "Specialist",
        "Corporal", "Sergeant", "Sergeant First Class", "Master Sergeant", "Sergeant Major", "Warrant Officer",
        "Chief Warrant Officer", "Second Lieutenant", "Lieutenant", "Captain", "Major", "Lieutenant Colonel",
        "Colonel", "Brigadier General", "Major General", "Lieutenant General", "General", "General of the Army"};
    // Checked while still signed: a negative number cast to size_t would become a huge index. The
    // last valid rank is 20.
    if (rankNumber < 0 || rankNumber >= static_cast<int>(names.size()))
        return "unknown";
    return names[static_cast<size_t>(rankNumber)];
}

float PlayerSummary2::rankProgress(int xpValue, int rankXp, int nextRankXp)
{
    // The differences in 64 bits: thresholds far apart must not wrap.
    const int64_t span = int64_t{nextRankXp} - rankXp;
    // Equal thresholds would divide by zero below; 0 / 0 gives NaN, which clamping in setRank
    // would not turn into a usable bar length.
    if (span == 0)
        return 1.0f;
    // With thresholds 1000 and 3000, 1500 experience gives 500 / 2000 = 0.25, while 3500 gives
    // 1.25, which setRank cuts to 1.
    return static_cast<float>(int64_t{xpValue} - rankXp) / static_cast<float>(span);
}

float PlayerSummary2::combinedRating(float constructedRating, float sealedRating, float ffaRating, float randomTeamRating)
{
    // The weights add up to 1, so four equal ratings combine to that same rating. Ratings of 1500,
    // 1800, 1200 and 900 give 500 + 600 + 200 + 150 = 1450.
    return constructedRating / 3.0f + sealedRating / 3.0f + ffaRating / 6.0f + randomTeamRating / 6.0f;
}

void PlayerSummary2::setRank(int rankNumber, int xpValue, int rankXp, int nextRankXp)
{
    if (rankNameText)
        rankNameText->setText(rankName(rankNumber));
    if (rank)
        rank->setRank(rankNumber);
    if (xp)
        xp->setText(std::to_string(xpValue));
    if (progress) {
        // The bar stays in its frame: full past the next rank, empty below the current one.
        progress->setProgress(std::clamp(rankProgress(xpValue, rankXp, nextRankXp), 0.0f, 1.0f));
    }
}

void PlayerSummary2::setRating(float constructedRating, float sealedRating, float ffaRating, float randomTeamRating)
{
    if (rating)
        rating->setText(std::to_string(
            truncToInt(combinedRating(constructedRating, sealedRating, ffaRating, randomTeamRating))));
}

bool PlayerSummary2::onRestored()
{
    findChild("playerName", playerName);
    findChild("rankName", rankNameText);
    findChild("rating", rating);
    findChild("xp", xp);
    findChild("progress", progress);
    findChild("rank", rank);
    // A missing child is only traced; it does not fail the restore, whose result is the base
    // window's.
    if (!playerName || !rankNameText || !rating || !xp || !progress || !rank)
        Trace::print("player summary %s lacks one of playerName, rankName, rating, xp, progress, rank", name.c_str());
    return Window::onRestored();
}

} // namespace vx
