#pragma once

#include "app/screens/WindowCalls.h"
#include "brask/HasSlots.h"
#include "tessera/TournamentRecord.h"
#include "tessera/TournamentSummary.h"
#include "ui/ListRow.h"
#include "ui/ListView.h"
#include "ui/MenuBase.h"
#include "ui/TextControlDr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The home screen's tournaments page ("ui/home2/tournaments"): the tournaments and sit-and-go
// rooms on offer, one row each in "tournaments", with the filter buttons "all", "sitAndGo",
// "2v2Random", "ffa", "1v1" and "myTournaments". A tournament row opens its tournament page, a
// sit-and-go row the entry dialog, whose confirmation opens the sit-and-go room.
//
// While shown, the page is subscribed to the list: the server pushes it whole at every change and
// the rows are rebuilt from each push. The player's own tournaments that the push leaves out are
// merged into the stored list and shown from the next filter click on.
class Tournaments : public MenuBase, public has_slots {
    VX_PERSISTABLE(Tournaments)

public:
    static constexpr const char* definitionName = "ui/home2/tournaments";
    static constexpr const char* unreadListText = "The tournament list could not be read: the rows shown may be old";

    template <BinderOf<Tournaments> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    Tournaments() = default;
    Tournaments(const Tournaments& other);

    // Finds the list and the two buttons the home screen presses, and connects the row choice.
    bool onRestored() override;
    // Subscribes unless subscribed or asking.
    void onOpenStart() override;
    // Unsubscribes.
    void onHidden() override;
    // Filter clicks rebuild the rows; every command then goes on to the parent.
    void onCommand(int type, const std::string& commandName) override;
    bool update(float seconds, const platform::Rect& parentRect) override;

    void onSubscribeToTournamentsList(const std::vector<TournamentRecord>& tournaments) override;
    void onSubscribeToTournamentsListError(int faultCode, const std::string& faultString) override;
    void onUnsubscribeFromTournamentsList() override;
    void onUnsubscribeFromTournamentsListError(int faultCode, const std::string& faultString) override;
    void onTournamentsList(const std::vector<TournamentSummary>& tournaments) override;
    // A list that could not be read leaves the rows as they were and says they may be old.
    void onPushUnreadable(const std::string& pushName) override;

    // Registers the list push, then asks for the subscription (the home screen also calls it after
    // a reconnection).
    void subscribe();
    // When subscribed: gives the push up and asks, once, to end the subscription.
    void unsubscribe();
    // A row chosen, by its key: its place among the rows shown.
    void openEntry(int key);
    // The entry of a sit-and-go confirmed: opens its room.
    void enterSitngo(int tournamentId);

    // The button of the current filter pressed, every other filter button let go.
    void showFilter();
    // The list merged with the player's tournaments it lacks, then the shown rows of that list.
    void refill(const std::vector<TournamentSummary>& tournaments);
    bool isFilteredOut(const TournamentSummary& entry) const;
    std::vector<TournamentSummary> mergeMyTournaments(const std::vector<TournamentSummary>& tournaments) const;

    // The six cells of an entry's row.
    static ListRow rowOf(const TournamentSummary& entry, int key);
    // "1" to "5" for "T-LEVEL1" to "T-LEVEL5", else "C".
    static std::string levelName(const std::string& prizeCode);
    // playersPerTeam x teamsPerGame ^ maxRounds, the power in single precision as the server
    // reckons it; held at the int range rather than overflowing.
    static int64_t capacity(const TournamentSummary& entry);

    std::shared_ptr<ListView> list;
    std::shared_ptr<Window> sitAndGoButton;
    std::shared_ptr<Window> allButton;
    // Above the list: why it may not be the server's latest.
    std::shared_ptr<TextControlDr> listStatus;
    std::vector<TournamentSummary> allTournaments;
    std::vector<TournamentSummary> shown;
    std::string filter;
    std::vector<int> myTournamentIds;
    // The subscription reply came and no unsubscription reply since.
    bool subscribed = false;
    // A subscription was asked for and not answered yet.
    bool subscribing = false;

private:
    WindowCalls calls_;
    // An unsubscription is on its way: a second hiding asks for nothing.
    bool unsubscribing_ = false;
};

} // namespace vx
