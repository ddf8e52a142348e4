/*
 * Asks the server for one player's statistics and spreads the reply over text controls, a rank and
 * medals. onRestored finds these by name and keeps them in members; requestStats then writes a
 * loading message in the name's place and sends a call that answers through onGetPlayerStats or
 * onGetPlayerStatsError. The shared awaited record tells whether that place may still hold a
 * message, so a fault that comes after a reply does not write over the player's name.
 */
#include "app/screens/AwardsDlg.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameOver.h"
#include "app/screens/GameUi3.h"
#include "app/screens/PlayerSummary2.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "brask/math/Truncate.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetPlayerStats.h"
#include "ui/DialogKeys.h"
#include "ui/StandBelowController.h"
#include "ui/WindowCommandType.h"
#include "world/services/PlayerNames.h"

#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(AwardsDlg)
VX_REGISTER_PERSISTABLE(AwardsDlg)

namespace {

// A control the layout lacks is null here, so callers can write every text without checking first.
void setText(const std::shared_ptr<TextControlDr>& control, const std::string& text)
{
    if (control)
        control->text = text;
}

// Every minute and second count of an int fits in this.
constexpr size_t reserveTextSize = 32;

} // namespace

bool AwardsDlg::requestStats(int playerId)
{
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor) {
        Trace::print("no connection to ask for the statistics of player %d", playerId);
        return false;
    }
    return requestStats(playerId, *app->conductor);
}

bool AwardsDlg::requestStats(int playerId, TesseraConductor& conductor)
{
    // The call holds the dialog: it lives until the reply even when its opener lets go of it.
    auto self = windowReceiver(*this);
    if (!self) {
        Trace::print("the awards dialog asks for statistics only once it is open");
        return false;
    }
    auto call = std::make_shared<GetPlayerStats>(std::move(self), playerId);
    // Started before the send, so that an answer arriving during the send would not be overwritten
    // by the loading message.
    awaited.start();
    setText(playerName, awaited.text());
    if (!conductor.send(call, false)) {
        Trace::print("unable to ask for the statistics of player %d", playerId);
        awaited.fail();
        setText(playerName, awaited.text());
        return false;
    }
    return true;
}

void AwardsDlg::onGetPlayerStats(const PlayerStatsRecord& stats)
{
    // Marked as read before the texts are filled; from here on fail() no longer changes the state.
    awaited.read();
    showStats(stats);
}

void AwardsDlg::onGetPlayerStatsError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting statistics[%d]: %s", faultCode, faultString.c_str());
    awaited.fail();
    // Asked after fail(), which leaves a read record as it is, so the message is written only
    // while no record is shown. A missing connection gets its own text, as waiting longer would
    // not help there.
    if (!awaited.isRead())
        setText(playerName, faultCode == LocalFault::notConnected ? offlineText : awaited.text());
}

// Missions count from 1 and the medals from 0, so mission 3 sets medals[2]. Missions beyond the
// layout and null medals are passed over, and a medal without an entry in the map keeps the look
// it had.
void AwardsDlg::showLevels(const std::map<int, int>& levels, const std::vector<std::shared_ptr<CompletionLevel>>& medals)
{
    for (const auto& [mission, level] : levels) {
        // Mission 0 would pass the size test and then index before the first medal, so numbers
        // below 1 are refused first.
        if (mission < 1 || static_cast<size_t>(mission) > medals.size())
            continue;
        if (const auto& medal = medals[static_cast<size_t>(mission) - 1])
            medal->setLevel(level);
    }
}

// The parts are added as doubles and converted once, so their fractions count: sealed 1600,
// constructed 1500, team 1400 and ffa 1300 sum to 1483.33, while cutting each part first would
// give 1482.
int AwardsDlg::overallRating(const PlayerStatsRecord& stats)
{
    const double overall = static_cast<double>(stats.sealedRating) / 3.0 + static_cast<double>(stats.constructedRating) / 3.0
        + static_cast<double>(stats.randomTeamRating) / 6.0 + static_cast<double>(stats.ffaRating) / 6.0;
    return truncToInt(overall);
}

std::string AwardsDlg::recordText(int64_t wins, int64_t losses)
{
    return std::to_string(wins) + "-" + std::to_string(losses);
}

std::string AwardsDlg::reserveTimeText(int extraSeconds)
{
    const int seconds = extraSeconds < 0 ? 0 : extraSeconds;
    char text[reserveTextSize];
    // Minutes are not folded into hours: 59 extra seconds give "01:59" and 3600 give "61:00". The
    // largest int gives "35791395:07", which fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 + 1, seconds % 60);
    return text;
}

void AwardsDlg::showStats(const PlayerStatsRecord& stats)
{
    showLevels(stats.trainingLevels, trainingLevels);
    showLevels(stats.campaignLevels, campaignLevels);
    showLevels(stats.coopLevels, coopLevels);

    setText(rankName, PlayerSummary2::rankName(stats.rank));
    if (rank)
        rank->setRank(stats.rank);
    setText(playerName, PlayerNames::instance()->getName(static_cast<uint32_t>(stats.playerId)));
    setText(rating, std::to_string(overallRating(stats)));
    // Widening the first operand makes the whole sum 64-bit, as it is added from left to right.
    const int64_t wins = int64_t{stats.sealedWins} + stats.constructedWins + stats.ffaWins + stats.randomTeamWins;
    const int64_t losses
        = int64_t{stats.sealedLosses} + stats.constructedLosses + stats.ffaLosses + stats.randomTeamLosses;
    setText(record, recordText(wins, losses));
    setText(awards, std::to_string(stats.awards) + "/" + std::to_string(stats.awardsMax));
    setText(medals, std::to_string(stats.medals) + "/" + std::to_string(stats.medalsMax));
    // The extra slots come on top of four: 2 extra show as "6". Widened first, so that adding 4
    // cannot overflow an int.
    setText(deckSlots, std::to_string(int64_t{stats.extraDeckSlots} + 4));
    setText(reserveTime, reserveTimeText(stats.extraReserveTime));

    setText(sealedRating, std::to_string(truncToInt(stats.sealedRating)));
    setText(sealedRecord, recordText(stats.sealedWins, stats.sealedLosses));
    setText(constructedRating, std::to_string(truncToInt(stats.constructedRating)));
    setText(constructedRecord, recordText(stats.constructedWins, stats.constructedLosses));
    // The team controls show the random-team figures, the same that enter the overall rating and
    // record above.
    setText(teamRating, std::to_string(truncToInt(stats.randomTeamRating)));
    setText(teamRecord, recordText(stats.randomTeamWins, stats.randomTeamLosses));
    setText(ffaRating, std::to_string(truncToInt(stats.ffaRating)));
    setText(ffaRecord, recordText(stats.ffaWins, stats.ffaLosses));

    setText(tournamentsGold, std::to_string(stats.tournamentsGold));
    setText(tournamentsSilver, std::to_string(stats.tournamentsSilver));
    setText(tournamentsBronze, std::to_string(stats.tournamentsBronze));
}

bool AwardsDlg::onKeyDown(const InputEvent& event)
{
    if (event.a != dialogkeys::escape)
        return false;
    close();
    return true;
}

void AwardsDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "close") {
        close();
        return;
    }
    Window::onCommand(type, commandName);
}

// Collects the medals of one layout in the order findAllByName gives them; that order is what ties
// an entry to its mission. The list is emptied first, so a repeated call does not double it, and a
// missing layout leaves it empty.
void AwardsDlg::findLevels(const std::string& layoutName, std::vector<std::shared_ptr<CompletionLevel>>& out) const
{
    out.clear();
    std::shared_ptr<Window> layout;
    if (!findDescendant(layoutName, layout))
        return;
    // A found window of another type is stored as null and not left out, since dropping it would
    // shift every later medal to the wrong mission.
    for (const auto& found : layout->findAllByName("completionLevel"))
        out.push_back(std::dynamic_pointer_cast<CompletionLevel>(found));
}

bool AwardsDlg::onRestored()
{
    findLevels("trainingLayout", trainingLevels);
    findLevels("campaignLayout", campaignLevels);
    findLevels("coopLayout", coopLevels);

    // Pairs each name with the address of its member, so one loop can look up and report all the
    // texts. A new text control needs a line here, or its member stays null and its text is
    // silently skipped.
    const std::pair<const char*, std::shared_ptr<TextControlDr>*> texts[] = {{"rankName", &rankName},
        {"playerName", &playerName}, {"rating", &rating}, {"record", &record}, {"awards", &awards},
        {"medals", &medals}, {"deckSlots", &deckSlots}, {"reserveTime", &reserveTime},
        {"sealedRating", &sealedRating}, {"sealedRecord", &sealedRecord}, {"constructedRating", &constructedRating},
        {"constructedRecord", &constructedRecord}, {"teamRating", &teamRating}, {"teamRecord", &teamRecord},
        {"ffaRating", &ffaRating}, {"ffaRecord", &ffaRecord}, {"tournamentsGold", &tournamentsGold},
        {"tournamentsSilver", &tournamentsSilver}, {"tournamentsBronze", &tournamentsBronze}};
    for (const auto& [controlName, member] : texts) {
        findChild(controlName, *member);
        if (!*member)
            Trace::print("awards dialog: no text control %s", controlName);
    }
    // Sought apart from the table, as its type differs from that of the texts.
    findChild("rank", rank);
    if (!rank)
        Trace::print("awards dialog: no rank control");
    // A game's result stays in sight: while the game-over window is up, the statistics stand below
    // its VICTORY or DEFEAT; they take the keys first, so that Escape closes them.
    wantsFocus = true;
    // Both the root screen and its game-over window can be null; the dialog is then not placed
    // below anything.
    if (const GameUi3* root = GameFlowState::instance()->rootScreen.get(); root && root->gameOver)
        StandBelowController::standBelow(*this, {root->gameOver->victory, root->gameOver->defeat});
    return Window::onRestored();
}

} // namespace vx
