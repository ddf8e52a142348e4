/*
 * Runs the window in which players gather before a private game, keeping its controls in step with
 * the server. Changes made by the player go out as calls, and the lobby's state and launch come
 * back as pushes through a shared listener, which is set up at restore. isLeader decides the
 * direction of the settings: a leader's controls are sent, a member's controls are overwritten by
 * each state push. Whatever bears on launching ends in updateLaunchButton, which takes its answer
 * from launchRefusal. open must set the name and the co-operative flag before it sets the leader,
 * since setLeader uses both.
 */
#include "app/screens/Lobby.h"

#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "app/screens/EnableWindow.h"
#include "app/screens/LobbyListener.h"
#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/ValueTables.h"
#include "tessera/rpcs/ChangeLobbyPlayerSettingsRpc.h"
#include "tessera/rpcs/ChangeLobbySettingsRpc.h"
#include "tessera/rpcs/ExitLobbyRpc.h"
#include "tessera/rpcs/GetMapListRpc.h"
#include "tessera/rpcs/LaunchLobbyPush.h"
#include "tessera/rpcs/LaunchLobbyRpc.h"
#include "tessera/rpcs/LobbyStatePush.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"
#include "world/ServerErrorLog.h"
#include "world/Teams.h"
#include "world/services/ClientSession.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <set>

namespace vx {

VX_DEFINE_PERSISTABLE(Lobby)
VX_REGISTER_PERSISTABLE(Lobby)

namespace {

// Does nothing for a combo box the window's definition lacks, so onLobbyState can pass its members
// unchecked.
void selectChoice(const std::shared_ptr<ComboBox>& combo, const std::string& text)
{
    if (combo)
        combo->selectChoice(text);
}

} // namespace

void Lobby::bindFields(ObjectBinder<Lobby>& b)
{
    b.bind("gameName", &Lobby::gameName)
        .bind("mapSelector", &Lobby::mapSelector)
        .bind("quit", &Lobby::quit)
        .bind("launch", &Lobby::launch)
        .bind("slots", &Lobby::slots)
        .base<Window>();
}

// settingsSentFor is left empty as well: a copy has sent no settings of its own, so launchRefusal
// turns it down until it does.
Lobby::Lobby(const Lobby& other)
    : MenuBase(other)
    , has_slots()
    , lobbyName(other.lobbyName)
    , isLeader(other.isLeader)
    , sealedDeckOn(other.sealedDeckOn)
    , isCoop(other.isCoop)
    , gameName(other.gameName)
    , mapSelector(other.mapSelector)
    , quit(other.quit)
    , launch(other.launch)
    , slots(other.slots)
    , minutes(other.minutes)
    , reserve(other.reserve)
    , team(other.team)
    , turnLimit(other.turnLimit)
    , sealedPacks(other.sealedPacks)
    , sealedDeck(other.sealedDeck)
    , chat(other.chat)
{
}

Lobby::~Lobby()
{
    // The listener was made with a plain pointer to this lobby and is shared with pushes and calls
    // that can outlive it. It is told to forget the lobby before its pushes are dropped.
    if (listener) {
        listener->forget();
        listener->dropPushes();
    }
}

std::shared_ptr<Lobby> Lobby::open(const std::string& lobbyName, int chatRoomId, bool leader, bool coop,
    WindowLayer layer)
{
    const std::shared_ptr<Lobby> lobby = openDialog<Lobby>(definitionName, WindowScope::session(), layer);
    if (!lobby) {
        Trace::print("the lobby %s cannot be shown", lobbyName.c_str());
        return nullptr;
    }
    // Both values must be in place before setLeader below: the co-operative flag decides which
    // controls are enabled and which kind of map list is asked for, and the name identifies the
    // launch that the button is bound to.
    lobby->isCoop = coop;
    lobby->lobbyName = lobbyName;
    // The listener was made during the restore, before the name was known, so it gets the name
    // here. It is null when there was no connection then.
    if (lobby->listener)
        lobby->listener->lobbyName = lobbyName;
    lobby->setLeader(leader);
    if (lobby->gameName)
        lobby->gameName->setText("Game: " + lobbyName);
    if (lobby->chat)
        lobby->chat->setRoomId(chatRoomId);
    return lobby;
}

bool Lobby::onRestored()
{
    // Set up once: a second restore of the same lobby leaves its pushes and signals as they are.
    if (isRestored())
        return true;
    // A missing child is traced and does not fail the restore, which is why the rest of the class
    // tests these pointers before use.
    const std::pair<const char*, std::shared_ptr<Window>> keyed[] = {
        {"gameName", gameName}, {"mapSelector", mapSelector}, {"quit", quit}, {"launch", launch}};
    for (const auto& [key, child] : keyed) {
        if (child)
            addChild(false, child);
        else
            Trace::print("lobby %s has no %s", name.c_str(), key);
    }
    findChild("minutes", minutes);
    findChild("reserve", reserve);
    findChild("team", team);
    findChild("turnLimit", turnLimit);
    findChild("sealedPacks", sealedPacks);
    findChild("sealedDeck", sealedDeck);
    findChild("chat", chat);
    findChild("launchReason", launchReason);
    for (const auto& slot : slots)
        if (slot)
            addChild(false, slot);
    if (chat)
        addChild(false, chat);

    registerPushes();

    // launchRefusal counts a row as occupied when its name text is not empty, so text left over
    // from the definition would count as a player until the first state push.
    for (const auto& slot : slots)
        if (slot && slot->playername)
            slot->playername->setText("");

    if (mapSelector)
        mapSelector->mapChanged.connect(this, &Lobby::sendSettings);
    // A change in one of these boxes sends the whole set of settings. The team box is connected
    // apart from them because a team is each player's own choice and goes out in a different call.
    for (const auto& combo : {minutes, reserve, turnLimit, sealedPacks})
        if (combo)
            combo->selectionChanged.connect(this, &Lobby::sendSettings);
    if (team)
        team->selectionChanged.connect(this, &Lobby::sendPlayerSettings);
    // A launch may be under way from this lobby opened before: the button and its line follow it.
    paidLaunch.sayOn(launchReason);

    // Run even though isLeader is already false: it brings the controls and the launch button into
    // a member's state.
    setLeader(false);
    return Window::onRestored();
}

void Lobby::registerPushes()
{
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor) {
        Trace::print("lobby %s hears no pushes: no connection", name.c_str());
        return;
    }
    // One listener serves both pushes and is also handed to the calls whose answers the lobby
    // wants. Without a connection none is made, and the lobby still opens.
    if (!listener)
        listener = std::make_shared<LobbyListener>(this);
    app->conductor->registerPush(std::make_shared<LobbyStatePush>(listener));
    app->conductor->registerPush(std::make_shared<LaunchLobbyPush>(listener));
}

void Lobby::dropPushes()
{
    if (listener)
        listener->dropPushes();
    MenuBase::dropPushes();
}

// True means only that the connection took the call. What the server makes of it comes later,
// through the listener if the call was given one.
bool Lobby::send(const std::shared_ptr<Rpc>& call)
{
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor || !app->conductor->send(call, false)) {
        Trace::print("unable to send the lobby's %s", call->methodName().c_str());
        return false;
    }
    return true;
}

void Lobby::onCommand(int type, const std::string& commandName)
{
    if ((type == WindowCommandType::toggledOn || type == WindowCommandType::toggledOff) &&
        commandName == "sealedDeck") {
        if (!isLeader) {
            // Only the leader sets the game up: a member's toggle is undone at once.
            if (sealedDeck)
                sealedDeck->setState(sealedDeckOn ? ButtonState::selected : ButtonState::enabled);
            return;
        }
        // Stored before sendSettings, which reads the flag and not the button.
        sealedDeckOn = type == WindowCommandType::toggledOn;
        sendSettings();
        return;
    }
    if (type == WindowCommandType::click && commandName == "quit") {
        // The pushes are dropped first, so that a late state or launch does not act on a lobby the
        // player has left. The exit call has no listener, and the window closes even when the call
        // cannot be sent.
        dropPushes();
        send(std::make_shared<ExitLobbyRpc>(nullptr));
        close();
        return;
    }
    if (type == WindowCommandType::click && commandName == "launch") {
        // The launch is identified by the lobby's name, the same key updateLaunchButton binds the
        // button to. The update follows in either case, so the button shows a launch under way or
        // stays on offer after a failed send.
        if (!paidcalls::send(std::make_shared<LaunchLobbyRpc>(listener, lobbyName), paidcalls::launchLobby(lobbyName)))
            Trace::print("unable to send the lobby's launch");
        updateLaunchButton();
        return;
    }
    MenuBase::onCommand(type, commandName);
}

void Lobby::setLeader(bool leader)
{
    if (mapSelector)
        mapSelector->enableSteps(leader);
    // The minutes stay open to the leader of a co-operative lobby; the other settings do not. The
    // team box depends on the kind of lobby alone, so members can use it too.
    enableWindow(minutes, leader);
    for (const auto& combo : {reserve, turnLimit, sealedPacks})
        enableWindow(combo, leader && !isCoop);
    enableWindow(team, !isCoop);
    // Settings count only for the leadership under which they were sent: a player who gains or
    // loses it starts with none sent. A repeated call with the same role keeps the record.
    if (leader != isLeader)
        settingsSentFor.reset();
    isLeader = leader;
    updateLaunchButton();

    // Each call with true asks for the list again; the answer arrives in onGetMapList or
    // onGetMapListError.
    if (leader) {
        const GameKind kind = isCoop ? GameKind::Coop : GameKind::Public;
        send(std::make_shared<GetMapListRpc>(listener, static_cast<int>(kind)));
    }
}

void Lobby::onLobbyState(const MapRecord& map, int /*victoryPoints*/, int secondsPerTurn, int overclock,
    int turnLimitValue, bool sealedDeckValue, int sealedPackCount, const std::vector<LobbyPlayerRecord>& records,
    bool isCoopValue)
{
    // Set before the rows are read, because setLeader in the loop below decides by it.
    isCoop = isCoopValue;
    const std::string& username = ClientSession::instance()->username;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::shared_ptr<LobbySlot>& slot = slots[i];
        if (!slot)
            continue;
        // The push should carry a record per row; rows beyond its records are free.
        const LobbyPlayerRecord* record = i < records.size() ? &records[i] : nullptr;
        if (slot->playername)
            slot->playername->setText(record ? record->name : std::string());
        // A free row names no team: the server may send one with nobody in it.
        const bool occupied = record != nullptr && !record->name.empty();
        if (slot->team)
            slot->team->setText(occupied ? Teams::teamName(record->team) : std::string());
        if (slot->leader)
            slot->leader->setShown(record != nullptr && record->leader, true);
        if (record && !record->name.empty() && record->name == username) {
            // The player's own choice shows the team the server has him on.
            selectChoice(team, Teams::teamName(record->team));
            // For a member this runs at every push, so the controls follow a changed co-operative
            // flag or a promotion. Once the player leads it is skipped, which spares a new map
            // list request with each push.
            if (!isLeader)
                setLeader(record->leader);
        }
    }

    // A leader's controls hold his own choices and must not be overwritten by the server's echo of
    // them. For a member, should these changes come back through sendSettings, it sends nothing
    // because isLeader is false.
    if (!isLeader && mapSelector) {
        // A member sees just the lobby's map, at index 0. Later pushes replace that entry, so the
        // list does not grow.
        if (mapSelector->maps.empty())
            mapSelector->maps.push_back(map);
        else
            mapSelector->maps.front() = map;
        mapSelector->currentIndex = 0;
        mapSelector->showMap();
        // The numbers are turned into the wording of the choices: 120 seconds selects "2 minutes",
        // and below, 1 and 6 packs select "1 pack" and "6 packs".
        selectChoice(minutes, formatDuration(secondsPerTurn));
        selectChoice(reserve, formatDuration(overclock));
        selectChoice(turnLimit, std::to_string(turnLimitValue));
        selectChoice(sealedPacks, sealedPackCount == 1 ? "1 pack" : std::to_string(sealedPackCount) + " packs");
        if (sealedDeck)
            sealedDeck->setState(sealedDeckValue ? ButtonState::selected : ButtonState::enabled);
        // Kept with the button, so that undoing a member's toggle and the first settings sent
        // after becoming leader agree with what the server holds.
        sealedDeckOn = sealedDeckValue;
    }

    updateLaunchButton();
}

void Lobby::onLaunchLobbyPush(int gameId)
{
    dropPushes();
    close();
    launched.emit();
    if (GameApp* app = GameApp::instance())
        app->joinGame(gameId);
    else
        Trace::print("no application to join game %d", gameId);
}

void Lobby::onLaunchLobbyError(int faultCode, const std::string& faultString)
{
    // The launch is over, so the button and its line are brought up to date before the player is
    // told.
    updateLaunchButton();
    tellLaunchFailed(lobbyName, faultCode, faultString);
}

void Lobby::tellLaunchFailed(const std::string& lobbyName, int faultCode, const std::string& faultString)
{
    logServerError(__FILE__, __LINE__, "launch lobby error[%d]: %s", faultCode, faultString.c_str());
    // The player who launched may have left the lobby by now: the box names it.
    paidcalls::sayNotTaken("Launching " + lobbyName, faultCode, faultString);
}

void Lobby::onGetMapList(const std::vector<MapRecord>& maps)
{
    if (!mapSelector)
        return;
    mapSelector->maps = maps;
    // An index kept from the former list could lie beyond the end of a shorter new one.
    mapSelector->currentIndex = 0;
    if (maps.empty())
        mapSelector->showNoMaps(mapsUnreadText);
    else
        mapSelector->showMap();
    mapSelector->enableSteps(isLeader);
    updateLaunchButton();
}

void Lobby::onGetMapListError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting maps[%d]: %s", faultCode, faultString.c_str());
    if (!mapSelector)
        return;
    // Without maps no settings can be sent: the leader is told so, and nothing offers to step.
    mapSelector->maps.clear();
    mapSelector->currentIndex = 0;
    mapSelector->showNoMaps(mapsUnreadText);
    mapSelector->enableSteps(isLeader);
    updateLaunchButton();
}

void Lobby::sendSettings()
{
    // Without a current map there is nothing to send, but the button's line must still say that no
    // map is chosen.
    const MapRecord* current = mapSelector ? mapSelector->currentMap() : nullptr;
    if (current == nullptr) {
        updateLaunchButton();
        return;
    }
    // Copied, so that the call and the id noted afterwards do not depend on the selector keeping
    // its record unchanged.
    const MapRecord map = *current;
    if (isLeader) {
        // Cleared before the attempt and set again only when the connection takes the call. After
        // a failed send launchRefusal therefore answers that the settings have not been sent.
        settingsSentFor.reset();
        if (send(std::make_shared<ChangeLobbySettingsRpc>(nullptr, map, victoryPointsSent,
                parseDuration(choiceText(minutes)), parseDuration(choiceText(reserve)),
                leadingInteger(choiceText(turnLimit)), sealedDeckOn, selectedPackCount())))
            settingsSentFor = map.mapId;
    }
    updateLaunchButton();
}

void Lobby::sendPlayerSettings()
{
    const int32_t chosen = Teams::teamFromName(choiceText(team));
    // A negative number stands for a text that names no team, such as the empty text of a box
    // without a choice.
    if (chosen < 0)
        return;
    send(std::make_shared<ChangeLobbyPlayerSettingsRpc>(nullptr, chosen, true));
    updateLaunchButton();
}

// The checks run in order and the first that fails gives the text, so a member is told about
// leadership and not about the map. The rows are read from the controls as onLobbyState last
// filled them.
std::string Lobby::launchRefusal(const MapRecord* map) const
{
    if (!isLeader)
        return "Only the lobby's leader can launch the game";
    if (map == nullptr)
        return "No map is chosen";
    // An empty optional equals no id, so this covers both settings never sent and settings sent
    // for another map.
    if (settingsSentFor != map->mapId)
        return "The map's settings have not been sent";
    int occupied = 0;
    std::set<int32_t> teams;
    for (const auto& slot : slots) {
        if (!slot || !slot->playername || slot->playername->text.empty())
            continue;
        ++occupied;
        // Rows without a team control share the value -1 and add one team at most between them.
        // Three players on teams 1, 1 and 2 make a set of two, enough for a map with minTeams 2.
        teams.insert(slot->team ? Teams::teamFromName(slot->team->text) : -1);
    }
    if (occupied == 0)
        return "Nobody is in the lobby yet";
    if (occupied > map->maxPlayers)
        return "The map takes at most " + std::to_string(map->maxPlayers) + " players";
    if (static_cast<int>(teams.size()) < map->minTeams)
        return "The map needs at least " + std::to_string(map->minTeams) + " teams";
    // More players than the map takes were refused above, so this catches too few: three players
    // on a map for four are refused only if it requires all four.
    if (map->maxPlayersRequired && occupied != map->maxPlayers)
        return "The map needs exactly " + std::to_string(map->maxPlayers) + " players";
    return {};
}

void Lobby::updateLaunchButton()
{
    const std::string refusal = launchRefusal(mapSelector ? mapSelector->currentMap() : nullptr);
    // Bound anew at each update because the name can change: the first update runs during the
    // restore, before open has set lobbyName.
    paidLaunch.bind(launch, {{paidcalls::launchLobby(lobbyName), "Launching " + lobbyName}});
    paidLaunch.offer(launch, refusal.empty());
    paidLaunch.show(refusal);
}

int Lobby::selectedPackCount() const { return leadingInteger(choiceText(sealedPacks)); }

std::string Lobby::choiceText(const std::shared_ptr<ComboBox>& combo)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. The empty text
    // returned here becomes 0 in parseDuration.
    if (!combo || combo->currentIndex < 0 || static_cast<size_t>(combo->currentIndex) >= combo->choices.size())
        return {};
    return combo->choices[static_cast<size_t>(combo->currentIndex)];
}

// Larger units are tested first and the remainder is dropped: 7200 gives "2 hours", 150 gives "2
// minutes" and 45 gives "45 seconds". Reading "2 minutes" back with parseDuration gives 120, not
// 150.
std::string Lobby::formatDuration(int seconds)
{
    if (seconds == 3600)
        return "1 hour";
    if (seconds > 3600)
        return std::to_string(seconds / 3600) + " hours";
    if (seconds == 60)
        return "1 minute";
    if (seconds > 60)
        return std::to_string(seconds / 60) + " minutes";
    if (seconds == 1)
        return "1 second";
    return std::to_string(seconds) + " seconds";
}

// For "2 minutes" the scan takes "2", skips the space, takes "minutes" with its unit of 60 and
// returns 120. The space may be missing, and whatever follows the word is ignored.
int Lobby::parseDuration(const std::string& text)
{
    // A number, then a word: read with bounds, as many digits and letters as there are.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const size_t numberStart = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const size_t digitsStart = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    // A sign without digits, or a text that starts with a word, ends here.
    if (at == digitsStart)
        return 0;
    const int64_t number = leadingInteger(std::string_view(text).substr(numberStart, at - numberStart));
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    size_t wordEnd = at;
    while (wordEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[wordEnd])))
        ++wordEnd;
    const std::string_view word = std::string_view(text).substr(at, wordEnd - at);
    // Stays 0 for a missing or unknown word, which makes the result 0. The comparison is exact, so
    // "2 Minutes" gives 0 too.
    int64_t unit = 0;
    if (word == "seconds" || word == "second")
        unit = 1;
    else if (word == "minutes" || word == "minute")
        unit = 60;
    else if (word == "hours" || word == "hour")
        unit = 3600;
    // Worked out in 64 bits so that the range can be tested afterwards: "1000000 hours" is
    // 3600000000 seconds, more than a 32-bit int holds, and is returned as 2147483647.
    const int64_t seconds = number * unit;
    // Held at the int range rather than wrapping.
    if (seconds > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

} // namespace vx
