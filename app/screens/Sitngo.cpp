#include "app/screens/Sitngo.h"

#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "app/screens/TournamentDetails.h"
#include "brask/Trace.h"
#include "tessera/PrizeText.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/SitngoLaunchPush.h"
#include "tessera/rpcs/SitngoStatePush.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "tessera/rpcs/UnsubscribeFromSitngoRpc.h"
#include "ui/MenuStack.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

#include <initializer_list>

namespace vx {

VX_DEFINE_PERSISTABLE(Sitngo)
VX_REGISTER_PERSISTABLE(Sitngo)

void Sitngo::bindFields(ObjectBinder<Sitngo>& b)
{
    b.bind("title", &Sitngo::title)
        .bind("type", &Sitngo::type)
        .bind("count", &Sitngo::count)
        .bind("prizes", &Sitngo::prizes)
        .base<Window>();
}

Sitngo::Sitngo(const Sitngo& other)
    : MenuBase(other)
    , title(other.title)
    , type(other.type)
    , count(other.count)
    , prizes(other.prizes)
    , waiting(other.waiting)
    , sitngoId(other.sitngoId)
    , roomSize(other.roomSize)
    , seat(other.seat)
{
}

bool Sitngo::onRestored()
{
    if (isRestored())
        return true;
    for (const std::shared_ptr<TextControlDr>& child : {title, type, count, prizes})
        if (child)
            addChild(false, child);
    findChild("waiting", waiting);
    roomSize = defaultRoomSize;
    // No count is known yet: a made-up one would read as the room's.
    showStatus("status:");
    calls_.run(*this, [](TesseraConductor& conductor, const std::shared_ptr<TesseraReceiver>& me) {
        conductor.registerPush(std::make_shared<SitngoStatePush>(me));
        conductor.registerPush(std::make_shared<SitngoLaunchPush>(me));
    });
    return MenuBase::onRestored();
}

bool Sitngo::update(float seconds, const platform::Rect& parentRect)
{
    calls_.flush(*this);
    return MenuBase::update(seconds, parentRect);
}

void Sitngo::showStatus(const std::string& text)
{
    if (count)
        count->text = text;
}

void Sitngo::join(int id, const TournamentSummary& summary)
{
    roomSize = summary.sitngoCount;
    setSitngo(summary);
    sitngoId = summary.tournamentId;
    seat = Seat::joining;
    showStatus("status: joining sitngo room...");
    calls_.run(*this, [this, id](TesseraConductor&, const std::shared_ptr<TesseraReceiver>& me) {
        // A seat already asked for elsewhere is not asked for twice.
        if (!paidcalls::send(std::make_shared<SubscribeToSitngoRpc>(me, id), paidcalls::joinSitngo(id)))
            onSubscribeToSitngoError(0, "not sent");
    });
}

void Sitngo::seated(const TournamentSummary& summary)
{
    roomSize = summary.sitngoCount;
    setSitngo(summary);
    seat = Seat::joined;
    showStatus("status: joined sitngo room");
}

void Sitngo::setSitngo(const TournamentSummary& summary)
{
    sitngoId = summary.tournamentId;
    name_ = summary.name;
    if (title)
        title->text = summary.name;
    if (type)
        type->text = gameTypeName(summary.type);
    // A seat asked for or got keeps its line.
    if (seat == Seat::none)
        showStatus("status:");
    if (prizes)
        prizes->text = prizeLines(summary.prizes);
}

void Sitngo::showPlayerCount(int players)
{
    showStatus("status: " + std::to_string(players) + " of " + std::to_string(roomSize) + " players in room");
}

void Sitngo::onCommand(int type, const std::string& commandName)
{
    if (type != WindowCommandType::click || commandName != "cancel") {
        Window::onCommand(type, commandName);
        return;
    }
    calls_.clear();
    dropPushes();
    if (seat == Seat::joined)
        sendUnsubscribe();
    else if (seat == Seat::joining)
        left_ = true;
    seat = Seat::none;
    popRequested = true;
}

void Sitngo::sendUnsubscribe()
{
    // Its replies are of no use to a room that is leaving, which may be out of the tree by then.
    GameApp* app = GameApp::instance();
    if (app && app->conductor)
        app->conductor->send(std::make_shared<UnsubscribeFromSitngoRpc>(nullptr, sitngoId), false);
    else
        Trace::print("no connection to leave sitngo %d", sitngoId);
}

void Sitngo::onSubscribeToSitngo()
{
    if (left_) {
        // The player left while the seat was on its way: give it back.
        left_ = false;
        Trace::print("giving back the seat in sitngo %d", sitngoId);
        sendUnsubscribe();
        return;
    }
    seat = Seat::joined;
    showStatus("status: joined sitngo room");
}

void Sitngo::onSubscribeToSitngoError(int faultCode, const std::string& faultString)
{
    if (left_) {
        // The room is gone from the screen, and the entry may have cost points: the failure is
        // said by name, as every late failure of a paid call is.
        left_ = false;
        Trace::print("error joining sitngo %d after its room was left[%d]: %s", sitngoId, faultCode,
            faultString.c_str());
        paidcalls::sayNotTaken("Entering " + name_, faultCode, faultString);
        return;
    }
    if (paidcalls::answerLost(faultCode)) {
        // No refusal: the seat may be the player's. The server is asked once the session is back.
        Trace::print("seat in sitngo %d: its answer was lost", sitngoId);
        paidcalls::sayNotTaken("Entering " + name_, faultCode, faultString);
        showStatus("status: the answer did not come");
        return;
    }
    if (seat == Seat::joining)
        seat = Seat::refused;
    Trace::print("error joining sitngo[%d]: %s", faultCode, faultString.c_str());
    showStatus("status: unable to join sitngo at this time");
    // Nobody waits in a room that refused the seat.
    if (waiting && seat == Seat::refused)
        waiting->setShown(false, true);
}

void Sitngo::onSitngoState(int players)
{
    showPlayerCount(players);
}

void Sitngo::onSitngoLaunch(int tournamentId)
{
    calls_.clear();
    dropPushes();
    popRequested = true;
    std::shared_ptr<MenuBase> page;
    if (!restoreDefinedObject(TournamentDetails::definitionName, page))
        return;
    if (const auto details = std::dynamic_pointer_cast<TournamentDetails>(page)) {
        details->setTournament(tournamentId);
        MenuStack::instance()->push(details, WindowScope::session());
    }
}

std::string Sitngo::gameTypeName(TournamentType type)
{
    switch (type) {
    case TournamentType::Ffa:
        return "free for all";
    case TournamentType::Random2v2:
        return "2v2 random teams";
    case TournamentType::Sealed1v1:
        return "1v1 sealed";
    case TournamentType::Constructed1v1:
        return "1v1 constructed";
    }
    return "custom";
}

std::string Sitngo::prizeLines(const std::vector<PrizeRecord>& prizes)
{
    std::string text = "Prizes:\n";
    const char* places[] = {"1st: ", "2nd: ", "3rd: "};
    for (size_t i = 0; i < std::size(places); ++i)
        text += places[i] + (i < prizes.size() ? prizeText(prizes[i], false) : std::string("none")) + "\n";
    return text;
}

} // namespace vx
