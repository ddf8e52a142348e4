#pragma once

#include "app/screens/ResumeBtn.h"
#include "brask/HasSlots.h"
#include "tessera/MyGameRecord.h"
#include "ui/MenuBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The home screen's "MY GAMES" page (its child "resume"): the player's tournaments, then games,
// one row each and at most seven rows; games only while tournaments fill fewer than six. A game
// row joins the game, a tournament row opens the tournament's page. The rows are built anew at
// every change of the player's games and tournaments, shown or not.
class Resume : public MenuBase, public has_slots {
    VX_PERSISTABLE(Resume)

public:
    static constexpr size_t maxRows = 7;
    // Games follow only while the tournaments fill fewer rows than this.
    static constexpr size_t tournamentRowsBeforeGames = 6;

    template <BinderOf<Resume> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    Resume() = default;

    // Follows the player's games and tournaments and builds the rows once.
    bool onRestored() override;

    void refresh();
    void onRowClicked(bool isTournament, int id);

    // "Private " and "Constructed " or "Sealed " before "Game: " and the name.
    static std::string gameTitle(const MyGameRecord& game);
    // " Created: ", the local time as "Thu Dec 10 21:43:43 2026" ("-" for a time no calendar
    // holds), " Map: " and the map.
    static std::string gameDescription(const MyGameRecord& game);
    // "status: " and the state; a running game adds " current turn: " and its turn.
    static std::string gameStatus(const MyGameRecord& game);
    static std::string stateName(int state);
    // The local time in that form; "-" when it cannot be had.
    static std::string formatCreated(int64_t time);

    std::vector<std::shared_ptr<ResumeBtn>> rows;

private:
    void clearRows();
    // False when the row definition cannot be restored.
    bool addRow(const std::string& description, bool isTournament, int id, const std::string& title,
        const std::string& status);
};

} // namespace vx
