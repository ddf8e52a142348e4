#pragma once

#include "ui/ProgressBarControl.h"
#include "ui/RankControl.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The home screen's panel of the logged-in player: name, rank (name and insignia), combined
// rating, experience and the progress towards the next rank. Its rank names are the awards
// dialog's too.
class PlayerSummary2 : public Window {
    VX_PERSISTABLE(PlayerSummary2)

public:
    template <BinderOf<PlayerSummary2> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    PlayerSummary2() = default;

    // "Private" (0) to "General of the Army" (20); "unknown" for any other number.
    static std::string rankName(int rank);
    // (xp - rankXp) / (nextRankXp - rankXp) in single precision, not clamped (beyond the next
    // rank the bar overhangs); a rank whose next threshold equals its own counts as complete.
    static float rankProgress(int xp, int rankXp, int nextRankXp);
    // constructed / 3 + sealed / 3 + ffa / 6 + randomTeam / 6, in single precision.
    static float combinedRating(float constructedRating, float sealedRating, float ffaRating, float randomTeamRating);

    // Rank name, insignia, experience and the progress bar (held within its frame).
    void setRank(int rank, int xp, int rankXp, int nextRankXp);
    // The combined rating, truncated toward zero.
    void setRating(float constructedRating, float sealedRating, float ffaRating, float randomTeamRating);

    // Finds the six children by name.
    bool onRestored() override;

    std::shared_ptr<TextControl> playerName;
    std::shared_ptr<TextControl> rankNameText;
    std::shared_ptr<TextControl> rating;
    std::shared_ptr<TextControl> xp;
    std::shared_ptr<ProgressBarControl> progress;
    std::shared_ptr<RankControl> rank;
};

} // namespace vx
