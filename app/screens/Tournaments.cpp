/*
 * Lists tournaments and sit-and-go rooms as the server pushes them, filters them by the button
 * pressed, and opens what a chosen row stands for. A push runs through onTournamentsList into
 * refill, which keeps the whole list in allTournaments and the entries of the rows in shown; a
 * row's key is an index into shown, and openEntry turns it back into an entry. Filter clicks run
 * refill again on the stored list, without asking the server. The flags subscribed, subscribing
 * and unsubscribing_ follow calls whose answers come later, so both success replies check again
 * whether the page is still shown.
 */
#include "app/screens/Tournaments.h"

#include "app/ConnectionUp.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/PaidCalls.h"
#include "app/screens/Sitngo.h"
#include "app/screens/SitngoEntryDlg.h"
#include "app/screens/TournamentDetails.h"
#include "app/screens/TournamentsList.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/SubscribeToTournamentsListRpc.h"
#include "tessera/rpcs/TournamentsListPush.h"
#include "tessera/rpcs/UnsubscribeFromTournamentsListRpc.h"
#include "ui/MenuStack.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vx {

VX_DEFINE_PERSISTABLE(Tournaments)
VX_REGISTER_PERSISTABLE(Tournaments)

namespace {

constexpr int shownCostLimit = 9999;
constexpr int white = 0;
constexpr int red = 2;
constexpr int green = 3;

// Each word does three jobs: the command name of a click, the name of the button showFilter looks
// up, and the value kept in filter. A word added here without its own test in isFilteredOut would
// list everything, as "all" does.
const std::array<const char*, 6> filterWords = {"all", "sitAndGo", "2v2Random", "ffa", "1v1", "myTournaments"};

int64_t clampToInt(int64_t value)
{
    return std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// base ^ exponent by repeated squaring in single precision; the reciprocal for a negative exponent.
float floatPower(float base, int exponent)
{
    float result = 1.0f;
    // Widened before the absolute value is taken, since the lowest int has no positive counterpart
    // in int. For 2 to the 5th, left runs 5, 2, 1: result becomes 2, base goes to 4 and then 16,
    // and the last odd step gives 2 x 16 = 32.
    for (uint64_t left = static_cast<uint64_t>(std::llabs(static_cast<long long>(exponent))); left != 0; left >>= 1) {
        if (left & 1u)
            result *= base;
        base *= base;
    }
    return exponent < 0 ? 1.0f / result : result;
}

} // namespace

// The copy points at the same child windows, while has_slots is built afresh and calls_,
// subscribing and unsubscribing_ take their defaults: calls under way stay with the page copied
// from.
Tournaments::Tournaments(const Tournaments& other)
    : MenuBase(other)
    , has_slots()
    , list(other.list)
    , sitAndGoButton(other.sitAndGoButton)
    , allButton(other.allButton)
    , listStatus(other.listStatus)
    , allTournaments(other.allTournaments)
    , shown(other.shown)
    , filter(other.filter)
    , myTournamentIds(other.myTournamentIds)
    , subscribed(other.subscribed)
{
}

bool Tournaments::onRestored()
{
    if (isRestored())
        return true;
    findChild("tournaments", list);
    findChild("sitAndGo", sitAndGoButton);
    findChild("all", allButton);
    findChild("listStatus", listStatus);
    if (list)
        list->selectionChanged.connect(this, &Tournaments::openEntry);
    else
        Trace::print("tournaments page without its list");
    return MenuBase::onRestored();
}

bool Tournaments::update(float seconds, const platform::Rect& parentRect)
{
    calls_.flush(*this);
    return MenuBase::update(seconds, parentRect);
}

void Tournaments::onOpenStart()
{
    // subscribed turns true with the reply, so subscribing is needed as well: without it, a page
    // closed and opened again before the reply would ask twice.
    if (!subscribed && !subscribing)
        subscribe();
}

void Tournaments::onHidden()
{
    MenuBase::onHidden();
    // Before the first subscription reply subscribed is false and this asks for nothing;
    // onSubscribeToTournamentsList then finds the page hidden and unsubscribes.
    unsubscribe();
}

void Tournaments::subscribe()
{
    subscribing = true;
    // The handler goes first, so that a push sent before the reply is heard too.
    calls_.run(*this, [](TesseraConductor& conductor, const std::shared_ptr<TesseraReceiver>& me) {
        conductor.registerPush(std::make_shared<TournamentsListPush>(me));
        conductor.send(std::make_shared<SubscribeToTournamentsListRpc>(me), false);
    });
}

void Tournaments::unsubscribe()
{
    if (!subscribed || unsubscribing_)
        return;
    unsubscribing_ = true;
    dropPushes();
    calls_.run(*this, [](TesseraConductor& conductor, const std::shared_ptr<TesseraReceiver>& me) {
        conductor.send(std::make_shared<UnsubscribeFromTournamentsListRpc>(me), false);
    });
}

void Tournaments::onSubscribeToTournamentsList(const std::vector<TournamentRecord>& tournaments)
{
    subscribing = false;
    subscribed = true;
    // The ids come with this reply and not with the list pushes, so the "myTournaments" filter
    // goes by what was known when the page last subscribed. The rows are not rebuilt here: the
    // next push or filter click applies the new ids.
    myTournamentIds.clear();
    for (const TournamentRecord& tournament : tournaments)
        myTournamentIds.push_back(tournament.tournamentId);
    // Hidden while the answer was on its way: nobody looks at the pushes it starts.
    if (!isShownInTree())
        unsubscribe();
}

void Tournaments::onSubscribeToTournamentsListError(int faultCode, const std::string& faultString)
{
    subscribing = false;
    Trace::print("error subscribing to tournaments list[%d]: %s", faultCode, faultString.c_str());
}

void Tournaments::onUnsubscribeFromTournamentsListError(int faultCode, const std::string& faultString)
{
    unsubscribing_ = false;
    Trace::print("error unsubscribing from tournaments list[%d]: %s", faultCode, faultString.c_str());
}

void Tournaments::onUnsubscribeFromTournamentsList()
{
    unsubscribing_ = false;
    subscribed = false;
    // Opened again while the unsubscription was on its way: that opening found the page
    // subscribed and asked for nothing, but the pushes have stopped.
    if (isShownInTree() && !subscribing)
        subscribe();
}

void Tournaments::onTournamentsList(const std::vector<TournamentSummary>& tournaments)
{
    if (listStatus)
        listStatus->text.clear();
    refill(tournaments);
}

void Tournaments::onPushUnreadable(const std::string& pushName)
{
    if (pushName == "TournamentsList" && listStatus)
        listStatus->text = unreadListText;
}

void Tournaments::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click
        && std::find(filterWords.begin(), filterWords.end(), commandName) != filterWords.end()) {
        filter = commandName;
        showFilter();
        refill(allTournaments);
    }
    Window::onCommand(type, commandName);
}

void Tournaments::showFilter()
{
    // The chosen filter stays pressed and the others are let go, so the page says what it lists.
    for (const char* word : filterWords) {
        std::shared_ptr<WindowButton> button;
        if (!findChild(word, button) || !button)
            continue;
        if (filter == word)
            button->setState(WindowButtonState::selected);
        else if (button->getState() == WindowButtonState::selected)
            button->setState(WindowButtonState::enabled);
    }
}

void Tournaments::refill(const std::vector<TournamentSummary>& tournaments)
{
    Trace::print("got tournaments list");
    // The argument may be allTournaments itself: it is replaced only after the rows are read.
    std::vector<TournamentSummary> merged = mergeMyTournaments(tournaments);
    shown.clear();
    std::vector<ListRow> rows;
    rows.reserve(tournaments.size());
    for (const TournamentSummary& entry : tournaments) {
        if (isFilteredOut(entry))
            continue;
        // The key is read before the entry is stored, so it equals the entry's index in shown.
        // With the second of three entries filtered out, the first gets key 0 and the third key 1.
        // Rows and shown must grow together, or a click would open another tournament.
        rows.push_back(rowOf(entry, static_cast<int>(shown.size())));
        shown.push_back(entry);
    }
    allTournaments = std::move(merged);
    Trace::print("setting tournaments list");
    if (list)
        list->setRows(rows);
}

ListRow Tournaments::rowOf(const TournamentSummary& entry, int key)
{
    ListRow row;
    row.key = key;
    // One cost out of range hides both: 150 points and 2 packs read "150/2", while 10000 points
    // and 2 packs read "-/-".
    const bool costShown = entry.pointCost >= 0 && entry.pointCost <= shownCostLimit && entry.packCost >= 0
        && entry.packCost <= shownCostLimit;
    // Two players a team, two teams a game and three rounds make 2 x 8 = 16 seats: a tournament
    // with 5 entered reads "5/16" in green, and 16 or more turn it red.
    const int64_t seats = capacity(entry);
    const std::string players = std::to_string(entry.playersEntered) + "/"
        + (entry.sitngo ? std::to_string(entry.sitngoCount) + "[sitngo]" : std::to_string(seats));
    row.cells = {
        {entry.name, white},
        {levelName(entry.prizeCode), white},
        {costShown ? std::to_string(entry.pointCost) + "/" + std::to_string(entry.packCost) : "-/-", white},
        {TournamentsList::formatDate(entry.start), white},
        {tournamentStateText(static_cast<int>(entry.state)), white},
        {players, entry.playersEntered < seats ? green : red},
    };
    return row;
}

std::string Tournaments::levelName(const std::string& prizeCode)
{
    static const std::array<const char*, 5> codes = {"T-LEVEL1", "T-LEVEL2", "T-LEVEL3", "T-LEVEL4", "T-LEVEL5"};
    for (size_t i = 0; i < codes.size(); ++i)
        if (prizeCode == codes[i])
            return std::to_string(i + 1);
    return "C";
}

int64_t Tournaments::capacity(const TournamentSummary& entry)
{
    const float power = floatPower(static_cast<float>(entry.teamsPerGame), entry.maxRounds);
    // Server values may be anything: a power beyond the int range is held at its end, never
    // converted out of range.
    int64_t whole = 0;
    // NaN is tested first because it fails both comparisons and would reach the cast, where
    // converting it is undefined. As a float the highest int rounds up to 2147483648, so the test
    // with >= catches whatever lies above the int range; the next float below, 2147483520,
    // converts exactly.
    if (std::isnan(power))
        whole = 0;
    else if (power >= static_cast<float>(std::numeric_limits<int>::max()))
        whole = std::numeric_limits<int>::max();
    else if (power <= static_cast<float>(std::numeric_limits<int>::min()))
        whole = std::numeric_limits<int>::min();
    else
        whole = static_cast<int64_t>(power);
    // The product is formed in 64 bits and then held: 2147483647 x 2 comes back as 2147483647, not
    // as a negative number.
    return clampToInt(whole * entry.playersPerTeam);
}

bool Tournaments::isFilteredOut(const TournamentSummary& entry) const
{
    // True means the entry is dropped. The type filters do not look at sitngo, so a sit-and-go of
    // type Ffa is listed under both "sitAndGo" and "ffa".
    if (filter == "sitAndGo")
        return !entry.sitngo;
    if (filter == "2v2Random")
        return entry.type != TournamentType::Random2v2;
    if (filter == "ffa")
        return entry.type != TournamentType::Ffa;
    if (filter == "1v1")
        return entry.type != TournamentType::Sealed1v1 && entry.type != TournamentType::Constructed1v1;
    if (filter == "myTournaments")
        return std::find(myTournamentIds.begin(), myTournamentIds.end(), entry.tournamentId) == myTournamentIds.end();
    return false;
}

std::vector<TournamentSummary> Tournaments::mergeMyTournaments(const std::vector<TournamentSummary>& tournaments) const
{
    std::vector<TournamentSummary> merged = tournaments;
    const GameApp* app = GameApp::instance();
    if (!app || !app->myGames)
        return merged;
    for (const TournamentRecord& mine : app->myGames->tournaments) {
        // Matching by id keeps the pushed entry over the player's own record, and keeps a filter
        // click from adding again what an earlier merge already put into allTournaments.
        const bool listed = std::any_of(tournaments.begin(), tournaments.end(),
            [&](const TournamentSummary& entry) { return entry.tournamentId == mine.tournamentId; });
        if (listed)
            continue;
        TournamentSummary entry;
        entry.tournamentId = mine.tournamentId;
        entry.name = mine.name;
        entry.type = mine.type;
        entry.state = mine.state;
        entry.start = mine.start;
        entry.playersPerTeam = mine.playersPerTeam;
        entry.maxRounds = mine.maxRounds;
        entry.pointCost = mine.pointCost;
        entry.packCost = mine.packCost;
        // The record knows these too: the players column then reads as for a listed tournament.
        entry.round = mine.round;
        entry.teamsPerGame = mine.teamsPerGame;
        entry.playersEntered = static_cast<int>(std::min<size_t>(mine.players.size(), std::numeric_limits<int>::max()));
        merged.push_back(std::move(entry));
    }
    return merged;
}

void Tournaments::openEntry(int key)
{
    // A key is good for the rows of the last refill; the test keeps one from a longer, older list
    // from reading past shown.
    if (key < 0 || static_cast<size_t>(key) >= shown.size())
        return;
    // Copied, so that a push refilling shown while the dialog or page is being opened cannot take
    // the entry away.
    const TournamentSummary entry = shown[static_cast<size_t>(key)];
    // A seat asked for from a room or a list left since is not offered again until its answer.
    if (entry.sitngo && paidcalls::underWay(paidcalls::joinSitngo(entry.tournamentId))) {
        paidcalls::sayUnderWay("Entering " + entry.name);
        return;
    }
    if (entry.sitngo) {
        if (const auto dialog = openDialog<SitngoEntryDlg>(SitngoEntryDlg::definitionName, WindowScope::session(), WindowLayer::game)) {
            dialog->setSitngo(entry);
            dialog->entered.connect(this, &Tournaments::enterSitngo);
        }
        return;
    }
    std::shared_ptr<MenuBase> page;
    if (!restoreDefinedObject(TournamentDetails::definitionName, page))
        return;
    if (const auto details = std::dynamic_pointer_cast<TournamentDetails>(page)) {
        details->setTournament(entry.tournamentId);
        MenuStack::instance()->push(details, WindowScope::session());
    }
}

void Tournaments::enterSitngo(int tournamentId)
{
    // Searched in allTournaments and not in shown, because a filter change while the dialog is
    // open may have taken the row away. If a newer list has dropped the room, the confirmation
    // ends here.
    const auto found = std::find_if(allTournaments.begin(), allTournaments.end(),
        [&](const TournamentSummary& entry) { return entry.sitngo && entry.tournamentId == tournamentId; });
    if (found == allTournaments.end())
        return;
    const TournamentSummary entry = *found;
    // No room opens for a seat that cannot be asked for.
    if (connectionDown()) {
        paidcalls::sayNotTaken("Entering " + entry.name, LocalFault::unableToConnect, LocalFault::notConnectedText);
        return;
    }
    // The seat may have been asked for meanwhile, from a list.
    if (paidcalls::underWay(paidcalls::joinSitngo(tournamentId))) {
        paidcalls::sayUnderWay("Entering " + entry.name);
        return;
    }
    std::shared_ptr<MenuBase> page;
    if (!restoreDefinedObject(Sitngo::definitionName, page))
        return;
    if (const auto room = std::dynamic_pointer_cast<Sitngo>(page)) {
        room->join(tournamentId, entry);
        room->setSitngo(entry);
        MenuStack::instance()->push(room, WindowScope::session());
    }
}

} // namespace vx
