#include "app/screens/PlayerFinder.h"

#include "app/GameApp.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/CreateChatRoomRpc.h"
#include "tessera/rpcs/PlayerOnlinePush.h"
#include "tessera/rpcs/SubscribeToPlayerOnlineRpc.h"
#include "tessera/rpcs/UnsubscribeFromPlayerOnlineRpc.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlayerFinder)
VX_REGISTER_PERSISTABLE(PlayerFinder)

namespace {

// The finder lies on the system layer: its word goes there too, where the finder cannot hide it.
// The finder is the session's, and so is what it says.
void say(const std::string& text)
{
    if (const std::shared_ptr<MessageDialog> box = makeMessageDialog(messagekind::ok, text, true)) {
        box->layer = WindowLayer::system;
        WindowManager::instance()->addWindow(false, box, WindowScope::session());
    }
}

} // namespace

PlayerFinder::PlayerFinder(const PlayerFinder& other)
    : Window(other)
    , has_slots()
    , players(other.players)
    , playername(other.playername)
    , message(other.message)
    , stats(other.stats)
    , subscribed(other.subscribed)
{
}

bool PlayerFinder::onRestored()
{
    findChild("players", players);
    findChild("playername", playername);
    findChild("message", message);
    findChild("stats", stats);
    if (message)
        message->setEnabled(false);
    if (stats)
        stats->setEnabled(false);
    if (players) {
        // Signals add a connection at every connect: only the first restore connects.
        if (!isRestored())
            players->selectionChanged.connect(this, &PlayerFinder::onSelectionChanged);
        players->sort = true;
    } else {
        Trace::print("player finder without its players list");
    }
    return Window::onRestored();
}

bool PlayerFinder::sendCall(const std::shared_ptr<Rpc>& call)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection for the player finder");
        return false;
    }
    return app->conductor->send(call, false);
}

void PlayerFinder::onOpenStart()
{
    subscribe();
}

void PlayerFinder::onCloseStart()
{
    unsubscribe();
}

void PlayerFinder::subscribe()
{
    if (subscribed)
        return;
    GameApp* app = GameApp::instance();
    const std::shared_ptr<TesseraReceiver> self = windowReceiver(*this);
    if (!app || !app->conductor || !self) {
        Trace::print("player finder not subscribed: no connection");
        return;
    }
    app->conductor->registerPush(std::make_shared<PlayerOnlinePush>(self));
    app->conductor->send(std::make_shared<SubscribeToPlayerOnlineRpc>(self), false);
    subscribed = true;
}

void PlayerFinder::unsubscribe()
{
    if (!subscribed)
        return;
    sendCall(std::make_shared<UnsubscribeFromPlayerOnlineRpc>(nullptr));
    dropPushes();
    subscribed = false;
}

void PlayerFinder::addPlayerRow(int id, const std::string& playerName)
{
    // A second "online" for a listed id replaces its row: two rows would leave one behind at the
    // player's removal, showing someone online who left.
    players->removeRow(id);
    players->addRow(ListRow{id, {ListCell{playerName, 0}}});
    PlayerNames::instance()->addNameIfAbsent(static_cast<uint32_t>(id), playerName);
}

void PlayerFinder::onPlayerOnline(bool full, const std::vector<ChatMemberEntry>& added, const std::vector<int>& removed)
{
    if (!players)
        return;
    if (full)
        players->clear();
    for (const ChatMemberEntry& entry : added)
        addPlayerRow(entry.id, entry.name);
    for (const int id : removed)
        players->removeRow(id);
    // A full list drops the selection and a removal may take the selected player: the name and
    // the buttons follow the list, so what they show is what they act on.
    onSelectionChanged(0);
}

void PlayerFinder::onSubscribeToPlayerOnlineError(int faultCode, const std::string& faultString)
{
    Trace::print("error subscribing to players online[%d]: %s", faultCode, faultString.c_str());
    // A list kept from an earlier opening would read as who is online now.
    if (players)
        players->clear();
    onSelectionChanged(0);
    dropPushes();
    subscribed = false;
    say("The players online could not be listed (" + faultString + ").");
}

void PlayerFinder::onCreateChatRoomError(int faultCode, const std::string& faultString)
{
    Trace::print("error creating chat room[%d]: %s", faultCode, faultString.c_str());
    say("The chat could not be opened (" + faultString + ").");
}

void PlayerFinder::onSelectionChanged(int /*key*/)
{
    ListRow row;
    const bool selected = players && players->getSelectedRow(row);
    if (playername)
        playername->text = selected && !row.cells.empty() ? row.cells.front().text : std::string();
    if (stats)
        stats->setEnabled(selected);
    if (message)
        message->setEnabled(selected && row.key != static_cast<int>(ClientSession::instance()->playerId));
}

void PlayerFinder::hideFinder()
{
    clearPendingEvents();
    executeEvent("close");
}

void PlayerFinder::onCommand(int type, const std::string& commandName)
{
    if (type != WindowCommandType::click)
        return Window::onCommand(type, commandName);
    ListRow row;
    const bool selected = players && players->getSelectedRow(row);
    if (commandName == "close") {
        hideFinder();
    } else if (commandName == "message") {
        if (!selected)
            return;
        const std::vector<int> members{static_cast<int>(ClientSession::instance()->playerId), row.key};
        sendCall(std::make_shared<CreateChatRoomRpc>(windowReceiver(*this), members));
        hideFinder();
    } else if (commandName == "stats") {
        if (!selected)
            return;
        if (const auto awards = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, WindowScope::session()))
            awards->requestStats(row.key);
    } else {
        Window::onCommand(type, commandName);
    }
}

} // namespace vx
