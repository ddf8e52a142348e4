#pragma once

#include "app/screens/AwaitedRecord.h"
#include "app/screens/CompletionLevel.h"
#include "tessera/PlayerStatsRecord.h"
#include "ui/RankControl.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class TesseraConductor;

// The statistics of one player ("ui/awardsDlg"): rank, name, ratings and records overall and per
// mode, awards, medals, deck slots, reserve time, tournament podiums, and a medal for every
// training, campaign and co-operative mission. Opened for any player id on the system layer:
//
//   if (auto dialog = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, scope))
//       dialog->requestStats(playerId);
//
// It fills itself from the one reply and keeps what it shows until "close" is clicked. Until then
// the name's place says the statistics are loading, and after a fault or a reply that cannot be
// read, that they could not be read; in an offline game without a connection, that they come
// from the server.
class AwardsDlg : public Window {
    VX_PERSISTABLE(AwardsDlg)

public:
    static constexpr const char* definitionName = "ui/awardsDlg";
    // Said at once in the name's place when an offline game has no connection to ask.
    static constexpr const char* offlineText = "Offline: statistics come from the server";

    template <BinderOf<AwardsDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    AwardsDlg() = default;

    // Sends "GetPlayerStats" for the player through the application's connection; the call holds
    // the dialog until the reply. Only an open dialog (in the window tree) asks: false, traced,
    // before it is added, or when the call cannot be handed over.
    bool requestStats(int playerId);
    bool requestStats(int playerId, TesseraConductor& conductor);

    void onGetPlayerStats(const PlayerStatsRecord& stats) override;
    void onGetPlayerStatsError(int faultCode, const std::string& faultString) override;
    // Fills the dialog: medals where the maps have entries, then every text.
    void showStats(const PlayerStatsRecord& stats);

    // Escape closes the dialog, as "close" does; other keys go on.
    bool onKeyDown(const InputEvent& event) override;
    // "close" closes the dialog; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Finds the medals of the three layouts and the twenty controls by name.
    bool onRestored() override;

    // The texts, as shown. Overall rating: sealed / 3 + constructed / 3 + team / 6 + ffa / 6.
    static int overallRating(const PlayerStatsRecord& stats);
    // "wins-losses"; the totals are summed without wrapping.
    static std::string recordText(int64_t wins, int64_t losses);
    // Minutes (the extra seconds / 60, plus the minute everyone has) and seconds, two digits
    // each at least: 0 gives "01:00", 90 "02:30". A negative extra counts as none.
    static std::string reserveTimeText(int extraSeconds);

    // Entry n - 1 is the medal of mission n.
    std::vector<std::shared_ptr<CompletionLevel>> trainingLevels;
    std::vector<std::shared_ptr<CompletionLevel>> campaignLevels;
    std::vector<std::shared_ptr<CompletionLevel>> coopLevels;

    AwaitedRecord awaited{"statistics"};

    std::shared_ptr<TextControlDr> rankName;
    std::shared_ptr<TextControlDr> playerName;
    std::shared_ptr<RankControl> rank;
    std::shared_ptr<TextControlDr> rating;
    std::shared_ptr<TextControlDr> record;
    std::shared_ptr<TextControlDr> awards;
    std::shared_ptr<TextControlDr> medals;
    std::shared_ptr<TextControlDr> deckSlots;
    std::shared_ptr<TextControlDr> reserveTime;
    std::shared_ptr<TextControlDr> sealedRating;
    std::shared_ptr<TextControlDr> sealedRecord;
    std::shared_ptr<TextControlDr> constructedRating;
    std::shared_ptr<TextControlDr> constructedRecord;
    std::shared_ptr<TextControlDr> teamRating;
    std::shared_ptr<TextControlDr> teamRecord;
    std::shared_ptr<TextControlDr> ffaRating;
    std::shared_ptr<TextControlDr> ffaRecord;
    std::shared_ptr<TextControlDr> tournamentsGold;
    std::shared_ptr<TextControlDr> tournamentsSilver;
    std::shared_ptr<TextControlDr> tournamentsBronze;

private:
    static void showLevels(const std::map<int, int>& levels, const std::vector<std::shared_ptr<CompletionLevel>>& medals);
    void findLevels(const std::string& layoutName, std::vector<std::shared_ptr<CompletionLevel>>& out) const;
};

} // namespace vx
