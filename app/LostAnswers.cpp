/*
 * Finds out what the server did with a call whose answer never came, and tells the player. onLost
 * sorts such a call: buying and opening packs are settled by asking for the inventory, tournament
 * calls and surrenders by the lists a login brings, and the rest are reported and dropped at once.
 * When the connection is back, settle goes through the calls still open. The pack counts to
 * compare with are kept by onFlightsChanged while a call is in flight, and names, boxes and counts
 * are keyed by flight. told closes a case with the verdict.
 */
#include "app/LostAnswers.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionRecords.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/BuyRpc.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "tessera/rpcs/TournamentCheckInRpc.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "world/services/ClientSession.h"

#include <algorithm>

namespace vx {

namespace {

// The result points into the app's list and must not be kept across a change of that list.
const TournamentRecord* myTournament(int tournamentId)
{
    const GameApp* app = GameApp::instance();
    if (!app || !app->myGames)
        return nullptr;
    const auto& listed = app->myGames->tournaments;
    const auto it = std::find_if(listed.begin(), listed.end(),
        [&](const TournamentRecord& t) { return t.tournamentId == tournamentId; });
    return it == listed.end() ? nullptr : &*it;
}

bool inMyGames(int gameId)
{
    const GameApp* app = GameApp::instance();
    if (!app || !app->myGames)
        return false;
    const auto& listed = app->myGames->games;
    return std::any_of(listed.begin(), listed.end(), [&](const MyGameRecord& g) { return g.gameId == gameId; });
}

bool checkedIn(int tournamentId)
{
    const TournamentRecord* tournament = myTournament(tournamentId);
    if (!tournament)
        return false;
    const auto me = static_cast<int>(ClientSession::instance()->playerId);
    return std::any_of(tournament->players.begin(), tournament->players.end(),
        [&](const TournamentPlayer& p) { return p.playerId == me && p.checkedIn; });
}

// Buying raises a pack count and opening lowers one, so comparing two inventories settles either.
bool settledByInventory(const Rpc& call)
{
    return dynamic_cast<const BuyRpc*>(&call) || dynamic_cast<const OpenPackRpc*>(&call);
}

// Settled by the lists a login brings: the player's tournaments and games.
bool settledByLogin(const Rpc& call)
{
    return dynamic_cast<const EnterTournamentRpc*>(&call) || dynamic_cast<const SubscribeToSitngoRpc*>(&call) ||
        dynamic_cast<const LeaveTournamentRpc*>(&call) || dynamic_cast<const TournamentCheckInRpc*>(&call) ||
        dynamic_cast<const SurrenderRpc*>(&call);
}

} // namespace

std::string LostAnswers::lostText(const std::string& what)
{
    return what + ": the answer did not come. The game will ask the server what happened.";
}

std::string LostAnswers::settledText(const std::string& what, bool taken)
{
    return what + (taken ? ": the server took it." : ": the server did not take it. You may try again.");
}

LostAnswers::LostAnswers(TesseraConductor& conductor, ConnectionManager& connection)
    : conductor_(&conductor)
    , connection_(&connection)
{
    conductor.callsInFlight.lost.connect(this, &LostAnswers::onLost);
    conductor.callsInFlight.changed.connect(this, &LostAnswers::onFlightsChanged);
    connection.reconnected.connect(this, &LostAnswers::settle);
}

// Good for one loss: onLost takes the name and empties it, and a second call before that replaces
// it.
void LostAnswers::name(const std::string& what) { nextName_ = what; }

// Lets onLost tell a call that timed out on a live session from one lost with the connection; the
// second kind waits for reconnected.
bool LostAnswers::sessionUp() const
{
    return conductor_->state == TesseraConductor::stateConnected && connection_->state == ConnectionState::connected;
}

void LostAnswers::onFlightsChanged()
{
    // Each held call's packs as they were when it was sent; a flight that ended lets its go.
    const InventoryRecord& inventory = SessionRecords::instance()->inventory;
    const std::vector<CallsInFlight::Flight> held = conductor_->callsInFlight.flights();
    std::erase_if(packsAtSend_, [&](const auto& entry) { return std::find(held.begin(), held.end(), entry.first) == held.end(); });
    std::erase_if(names_, [&](const auto& entry) { return std::find(held.begin(), held.end(), entry.first) == held.end(); });
    std::erase_if(lostBoxes_, [&](const auto& entry) { return std::find(held.begin(), held.end(), entry.first) == held.end(); });
    // try_emplace keeps the count of the first time the flight was seen. With 2 packs at the send
    // and 3 in a later inventory the entry stays 2; overwriting it would compare the new count
    // with itself and hide the purchase.
    for (const CallsInFlight::Flight& flight : held)
        packsAtSend_.try_emplace(flight, inventory.packs);
}

void LostAnswers::onLost(const CallsInFlight::Flight& flight)
{
    const std::string named = std::exchange(nextName_, {});
    const std::string what = named.empty() ? conductor_->callsInFlight.actOf(flight) : named;
    std::shared_ptr<const Rpc> call;
    for (const CallsInFlight::Unsettled& lost : conductor_->callsInFlight.allUnsettled())
        if (lost.flight == flight)
            call = lost.call;
    const bool byInventory = call && settledByInventory(*call);
    if (!call || (!byInventory && !settledByLogin(*call))) {
        // No word of the server tells what became of it (a search, a launch, a submission, a deck
        // saved): said as it is where its page named it, and no longer held. Their pages and the
        // server's pushes have the last word.
        Trace::print("%s: its answer was lost; nothing tells what the server did", what.c_str());
        conductor_->callsInFlight.settle(flight);
        if (!named.empty())
            showMessageDialog(messagekind::ok, named + ": " + LocalFault::answerLostText + ".", true, WindowScope::session());
        return;
    }
    names_[flight] = what;
    // The session's: logging off takes it away with the rest of the session.
    lostBoxes_[flight] = showMessageDialog(messagekind::ok, lostText(what), true, WindowScope::session());
    // With the session down there is nothing to ask yet: the call stays held and settle takes it
    // up on reconnected.
    if (!sessionUp())
        return;
    // Its time ran out on a connection that stays up. The inventory can be asked for at once; the
    // player's tournaments and games come with a login, so the session is renewed to read them
    // (a server that let a paid call's answer go is not relied on for the next one either).
    if (byInventory) {
        askInventory();
    } else {
        Trace::print("%s: the session is renewed to ask the server", what.c_str());
        // The way to the answer is indirect: disconnect ends the session, the reconnection logs in
        // and brings fresh lists, and its reconnected signal runs settle.
        conductor_->disconnect();
    }
}

// The lists came with the login and are read at once; pack counts need a call of their own, so
// those are told when its answer arrives.
void LostAnswers::settle()
{
    for (const CallsInFlight::Unsettled& lost : conductor_->callsInFlight.allUnsettled())
        if (lost.call && settledByLogin(*lost.call))
            settleFromLists(lost);
    askInventory();
}

// Needs a call that is not null. Each kind has its own sign: entered or seated means the
// tournament is listed, left means it is not, surrendered means the game is gone. A kind added to
// settledByLogin needs a branch here too, or it falls to the last return, untold and still held.
bool LostAnswers::settleFromLists(const CallsInFlight::Unsettled& lost)
{
    const Rpc& call = *lost.call;
    bool taken = false;
    if (const auto* entry = dynamic_cast<const EnterTournamentRpc*>(&call))
        taken = myTournament(entry->tournamentId) != nullptr;
    else if (const auto* seat = dynamic_cast<const SubscribeToSitngoRpc*>(&call))
        taken = myTournament(seat->sitngoId) != nullptr;
    else if (const auto* leave = dynamic_cast<const LeaveTournamentRpc*>(&call))
        taken = myTournament(leave->tournamentId) == nullptr;
    else if (const auto* checkIn = dynamic_cast<const TournamentCheckInRpc*>(&call))
        taken = checkedIn(checkIn->tournamentId);
    else if (const auto* surrender = dynamic_cast<const SurrenderRpc*>(&call))
        taken = !inMyGames(surrender->gameId);
    else
        return false;
    told(lost.flight, taken);
    return true;
}

void LostAnswers::askInventory()
{
    // One request serves all: its answer settles each open purchase and pack opening, so a second
    // loss meanwhile sends nothing more.
    if (inventoryAsked_)
        return;
    const auto unsettled = conductor_->callsInFlight.allUnsettled();
    if (std::none_of(unsettled.begin(), unsettled.end(),
            [](const CallsInFlight::Unsettled& lost) { return lost.call && settledByInventory(*lost.call); }))
        return;
    inventoryAsked_ = true;
    // Outside any game: the player's own cards, packs and decks.
    const auto call = std::make_shared<GetPlayerInventoryRpc>(
        shared_from_this(), static_cast<int>(ClientSession::instance()->playerId), 0);
    // Without this a refused send would leave the flag up and no later loss or reconnection could
    // ask again.
    if (!conductor_->send(call, false))
        inventoryAsked_ = false;
}

void LostAnswers::onGetPlayerInventory(int /*playerId*/, const InventoryRecord& inventory)
{
    inventoryAsked_ = false;
    // The server's word: the decks come with the session, not with this answer.
    SessionRecords& records = *SessionRecords::instance();
    InventoryRecord updated = inventory;
    updated.decks = records.inventory.decks;
    settleFromInventory(inventory);
    records.inventory = std::move(updated);
    records.inventoryChanged.emit();
}

void LostAnswers::onGetPlayerInventoryError(int faultCode, const std::string& faultString)
{
    inventoryAsked_ = false;
    // Asked again when the session is back next; the flights stay held meanwhile.
    Trace::print("inventory not read to settle lost answers[%d]: %s", faultCode, faultString.c_str());
}

void LostAnswers::settleFromInventory(const InventoryRecord& inventory)
{
    for (const CallsInFlight::Unsettled& lost : conductor_->callsInFlight.allUnsettled()) {
        if (!lost.call || !settledByInventory(*lost.call))
            continue;
        const auto at = packsAtSend_.find(lost.flight);
        const std::map<std::string, int> before = at == packsAtSend_.end() ? std::map<std::string, int>{} : at->second;
        const auto count = [](const std::map<std::string, int>& packs, const std::string& kind) {
            const auto it = packs.find(kind);
            return it == packs.end() ? 0 : it->second;
        };
        if (const auto* buy = dynamic_cast<const BuyRpc*>(lost.call.get())) {
            // With 2 before and 3 bought, 5 or more now means taken and 4 means not. More than 5
            // still counts, as packs may come from elsewhere meanwhile.
            told(lost.flight, count(inventory.packs, buy->itemCode) >= count(before, buy->itemCode) + buy->quantity);
        } else if (const auto* open = dynamic_cast<const OpenPackRpc*>(lost.call.get())) {
            // With 2 before, 1 now means the pack was opened; still 2 means it was not.
            told(lost.flight, count(inventory.packs, open->packCode) < count(before, open->packCode));
        }
    }
}

void LostAnswers::told(const CallsInFlight::Flight& flight, bool taken)
{
    // Name and box are looked up before settle: once the flight is no longer held,
    // onFlightsChanged erases both entries.
    const auto it = names_.find(flight);
    const std::string what = it == names_.end() ? conductor_->callsInFlight.actOf(flight) : it->second;
    const auto box = lostBoxes_.find(flight);
    const std::shared_ptr<Window> lostBox = box == lostBoxes_.end() ? nullptr : box->second.lock();
    Trace::print("%s settled: %s", what.c_str(), taken ? "taken" : "not taken");
    conductor_->callsInFlight.settle(flight);
    // Closed first, so the notice that the answer did not come is not left open beside the
    // verdict.
    if (lostBox)
        lostBox->close();
    showMessageDialog(messagekind::ok, settledText(what, taken), true, WindowScope::session());
}

void LostAnswers::forget()
{
    nextName_.clear();
    names_.clear();
    lostBoxes_.clear();
    packsAtSend_.clear();
    // An answer still on its way may not come any more; with the flag left up, askInventory would
    // return at its first check from then on.
    inventoryAsked_ = false;
}

} // namespace vx
