#include "app/screens/ChatControl.h"

#include "app/screens/AwardsDlg.h"
#include "brask/Trace.h"
#include "ui/ChatDispatcher.h"
#include "ui/PlayerColorRgb.h"
#include "ui/WindowOpening.h"
#include "world/services/ClientSession.h"

#include <utility>
#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(ChatControl)
VX_REGISTER_PERSISTABLE(ChatControl)

void ChatControl::bindFields(ObjectBinder<ChatControl>& b)
{
    b.bind("edit", &ChatControl::edit)
        .bind("chatLog", &ChatControl::chatLog)
        .bind("players", &ChatControl::players)
        .base<Window>();
}

ChatControl::ChatControl(const ChatControl& other)
    : Window(other)
    , ChatClient(other)
    , has_slots()
    , edit(other.edit)
    , chatLog(other.chatLog)
    , players(other.players)
{
}

bool ChatControl::onRestored()
{
    // Set up once: a second restore of the same panel leaves its children and signals as they are.
    if (isRestored())
        return true;
    for (const auto& [key, missing] :
        {std::pair{"edit", !edit}, std::pair{"chatLog", !chatLog}, std::pair{"players", !players}}) {
        if (missing) {
            Trace::print("chat panel %s has no %s", name.c_str(), key);
            return false;
        }
    }
    addChild(false, edit);
    addChild(true, chatLog);
    addChild(false, players);
    edit->enterPressed.connect(this, &ChatControl::sendLine);
    edit->escapePressed.connect(this, &ChatControl::dropEditFocus);
    players->selectionChanged.connect(this, &ChatControl::showAwards);
    return Window::onRestored();
}

void ChatControl::onChatMessage(int playerId, ChatTarget kind, const std::string& text)
{
    std::string sender;
    if (findMemberName(playerId, sender) && chatLog) {
        int colour = 0;
        if (kind == ChatTarget::Team)
            colour = 1;
        else if (kind == ChatTarget::Player)
            colour = 2;
        const Vector3i rgb = playerColorRgb(colour);
        chatLog->addLine(rgb.x, rgb.y, rgb.z, sender + ": " + text);
    }
    attention.emit();
}

void ChatControl::onSystemLine(const std::string& text)
{
    if (chatLog)
        chatLog->addLine(255, 255, 0, text);
}

void ChatControl::setRoomId(int id)
{
    // The dispatcher drops the panel's earlier room and the room's earlier view.
    if (const auto& dispatcher = ChatDispatcher::instance())
        dispatcher->addClient(id, this);
    ChatClient::setRoomId(id);
}

void ChatControl::rebuildPlayerList()
{
    if (players) {
        std::vector<ListRow> rows;
        rows.reserve(members.size());
        for (const auto& [id, memberName] : members)
            rows.push_back({id, {{memberName, 0}}});
        players->setRows(rows);
    }
    const auto localId = static_cast<int>(ClientSession::instance()->playerId);
    for (const auto& [id, memberName] : members) {
        if (id != localId) {
            // A copy: a slot may change the members while the signal runs.
            const std::string partner = memberName;
            partnerName.emit(partner);
            break;
        }
    }
    attention.emit();
}

void ChatControl::showAwards(int playerId)
{
    if (playerId <= 0)
        return;
    // The chat is the session's, and so is a player's statistics opened from it.
    const std::shared_ptr<AwardsDlg> dialog = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, WindowScope::session());
    if (!dialog) {
        Trace::print("awards of player %d not shown: no awards dialog", playerId);
        return;
    }
    dialog->requestStats(playerId);
}

void ChatControl::sendLine()
{
    if (!edit)
        return;
    // The text is taken first: emptying the box must not depend on what the command does.
    const std::string line = edit->text;
    runCommand(line, false);
    edit->setText("");
}

void ChatControl::dropEditFocus()
{
    if (edit)
        edit->onFocusLost();
}

} // namespace vx
