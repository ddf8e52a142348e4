#pragma once

#include "app/screens/WindowCalls.h"
#include "tessera/PrizeRecord.h"
#include "tessera/TournamentSummary.h"
#include "tessera/ValueTables.h"
#include "ui/MenuBase.h"
#include "ui/TextControlDr.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The waiting room of one sit-and-go ("ui/sitngo"): its name, game type and first three prizes,
// and a status line with the players seated so far. The room registers the server's "SitngoState"
// and "SitngoLaunch" pushes (they name no room: every one is taken as this room's); at the launch
// the tournament page takes its place. "cancel" leaves the room, and the server is told when the
// player holds a seat.
//
// Openers restore it, then either join (the room asks for the seat) or seated (the opener got the
// seat), then push it on the menu stack.
class Sitngo : public MenuBase {
    VX_PERSISTABLE(Sitngo)

public:
    static constexpr const char* definitionName = "ui/sitngo";
    // The room size shown until an opener names the sit-and-go's.
    static constexpr int defaultRoomSize = 20;

    // Where the player's seat stands.
    enum class Seat { none, joining, joined, refused };

    static void bindFields(ObjectBinder<Sitngo>& b);

    Sitngo() = default;
    Sitngo(const Sitngo& other);

    // Adds the texts, shows "status:" and registers the two pushes.
    bool onRestored() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // "cancel" leaves the room; anything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // Asks the server for a seat in the sit-and-go and shows it.
    void join(int id, const TournamentSummary& summary);
    // The seat was got by the opener: shows the sit-and-go, counting to its size.
    void seated(const TournamentSummary& summary);
    // Name, type and prizes of the sit-and-go; the status line is left to the seat's state.
    void setSitngo(const TournamentSummary& summary);
    // "status: 5 of 8 players in room".
    void showPlayerCount(int players);

    void onSubscribeToSitngo() override;
    void onSubscribeToSitngoError(int faultCode, const std::string& faultString) override;
    void onSitngoState(int players) override;
    void onSitngoLaunch(int tournamentId) override;

    // How a tournament's game format reads: "free for all", "2v2 random teams", "1v1 sealed",
    // "1v1 constructed"; "custom" for any other.
    static std::string gameTypeName(TournamentType type);
    // "Prizes:" and the lines of the first three places, each "none" without a prize.
    static std::string prizeLines(const std::vector<PrizeRecord>& prizes);

    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> type;
    std::shared_ptr<TextControlDr> count;
    std::shared_ptr<TextControlDr> prizes;
    // The child "waiting": shown unless the seat was refused.
    std::shared_ptr<Window> waiting;

    int sitngoId = 0;
    int roomSize = 0;
    // Joined: the server seated the player, and leaving tells it.
    Seat seat = Seat::none;

private:
    void showStatus(const std::string& text);
    void sendUnsubscribe();

    WindowCalls calls_;
    // Left before the seating reply: a late seat is given back at once, a late failure is said.
    bool left_ = false;
    // The sit-and-go's name, as a late failure names it.
    std::string name_;
};

} // namespace vx
