#pragma once

#include "brask/HasSlots.h"
#include "tessera/TournamentSummary.h"
#include "ui/ListView.h"
#include "ui/MenuBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A menu page with one list, "list", of the registering and running tournaments and sit-and-gos
// handed to onGetTournaments. A tournament row opens its tournament page; a sit-and-go row asks
// for the entry cost, then for a seat, and the seated player goes on to the sit-and-go room.
// "back" leaves the page. Every summary shown stays stored: a row's key is its summary's place
// among all shown so far.
class TournamentsList : public MenuBase, public has_slots {
    VX_PERSISTABLE(TournamentsList)

public:
    static void bindFields(ObjectBinder<TournamentsList>& b);

    TournamentsList() = default;
    TournamentsList(const TournamentsList& other);

    // Adds the list and connects its row choice.
    bool onRestored() override;
    void onCommand(int type, const std::string& commandName) override;

    void onGetTournaments(const std::vector<TournamentSummary>& tournaments) override;
    void onGetTournamentsError(int faultCode, const std::string& faultString) override;

    // A row chosen. A sit-and-go whose seat is already asked for (from this list, the tournaments
    // page or a list closed since) is said to be under way rather than asked for again.
    void onRowSelected(int key);
    // The entry confirmed: asks for a seat in the chosen sit-and-go. The seat's answer is its own:
    // a seat got opens the room of the sit-and-go it was asked for, a refused or lost one is said
    // by name, whatever else was asked since and whether or not the list is still open.
    void sendJoinSitngo();
    void addTournamentRow(const TournamentSummary& summary);

    // "100 points", "3 packs", "100 points and 3 packs", "free".
    static std::string costText(int pointCost, int packCost);
    static std::string costText(const TournamentSummary& summary);
    // Local time as "MM/DD/YY hh:mm"; "-" for a time the calendar cannot hold.
    static std::string formatDate(int64_t time);

    std::vector<TournamentSummary> summaries;
    std::shared_ptr<ListView> list;
    int selectedIndex = 0;
};

} // namespace vx
