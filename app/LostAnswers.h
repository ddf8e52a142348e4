#pragma once

#include "brask/Signal.h"
#include "tessera/CallsInFlight.h"
#include "tessera/TesseraReceiver.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

class ConnectionManager;
class TesseraConductor;
class Window;

// The paid calls of the session whose answer was lost (written, then the connection ended or the
// call's time ran out): the server may have taken them, so they are never said as failed. Each is
// said once as an answer that did not come, its flight stays held meanwhile (nothing is offered,
// paid or entered twice), and once the session is back the server is asked what it did: the
// renewed login's lists of the player's games and tournaments (a surrender, an entry, a
// withdrawal, a check-in, a sit-and-go seat), or the player's inventory (packs bought or opened).
// Then the player is told what the server did, in place of the box that said the answer did not
// come, and the flight ends. A time-out on a connection that
// stays up asks for the inventory at once, and renews the session for the lists. A call whose
// effect nothing of the server shows (a search, a launch, a submission, a deck saved) is said as
// lost where its page named it, and ends. The session's end forgets them all: nothing of it is
// settled under another login.
class LostAnswers : public TesseraReceiver, public has_slots {
public:
    // "Entering Spring Cup: the answer did not come. The game will ask the server what happened."
    static std::string lostText(const std::string& what);
    // "Entering Spring Cup: the server took it." or "...: the server did not take it. You may try again."
    static std::string settledText(const std::string& what, bool taken);

    LostAnswers(TesseraConductor& conductor, ConnectionManager& connection);

    // The name the page gave the call whose lost answer the calls in flight hear next ("Entering
    // Spring Cup"); its page is told first.
    void name(const std::string& what);
    // The session is back (logged in anew): each unsettled call is settled by the server's word.
    void settle();
    // The session ended: nothing of it is said or settled any more.
    void forget();

    void onGetPlayerInventory(int playerId, const InventoryRecord& inventory) override;
    void onGetPlayerInventoryError(int faultCode, const std::string& faultString) override;

private:
    void onLost(const CallsInFlight::Flight& flight);
    void onFlightsChanged();
    // Settles the flight by its call and the login's lists; false for a call they do not settle.
    bool settleFromLists(const CallsInFlight::Unsettled& lost);
    void settleFromInventory(const InventoryRecord& inventory);
    void told(const CallsInFlight::Flight& flight, bool taken);
    // Asks for the inventory once while a purchase or an opening is unsettled.
    void askInventory();
    bool sessionUp() const;

    TesseraConductor* conductor_;
    ConnectionManager* connection_;
    std::string nextName_;
    std::map<CallsInFlight::Flight, std::string> names_;
    // The box that says the answer did not come: the server's word takes its place.
    std::map<CallsInFlight::Flight, std::weak_ptr<Window>> lostBoxes_;
    // The player's packs when each held call was sent: a purchase or an opening is settled by how
    // they changed since.
    std::map<CallsInFlight::Flight, std::map<std::string, int>> packsAtSend_;
    bool inventoryAsked_ = false;
};

} // namespace vx
