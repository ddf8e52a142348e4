/*
 * Plays a message event in one of two ways: without a resource its text goes to the game log, with
 * one it opens a dialog. While that dialog is up, dialogOpen keeps the event running, and the
 * dialog's close notice clears the flag through a weak link. Each viewer gets a copy addressed to
 * himself, which waits only for a unit he can see.
 */
#include "world/PlaybackMessage.h"

#include "world/HexState.h"

#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <cstdint>

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackMessage)
VX_REGISTER_PERSISTABLE(PlaybackMessage)

void PlaybackMessage::bindFields(ObjectBinder<PlaybackMessage>& b)
{
    b.bind("playerId", &PlaybackMessage::playerId)
        .bind("message", &PlaybackMessage::message)
        .bind("resource", &PlaybackMessage::resource)
        .bind("waitForUnitId", &PlaybackMessage::waitForUnitId)
        .base<PlaybackEvent>();
}

// Leaving link_ out of the list lets its default initializer run, so the copy's link points at the
// copy. A shared link would lead to the original, even after that was destroyed.
PlaybackMessage::PlaybackMessage(const PlaybackMessage& other)
    : PlaybackEvent(other), playerId(other.playerId), message(other.message), resource(other.resource),
      waitForUnitId(other.waitForUnitId), dialogOpen(other.dialogOpen), blocking(other.blocking)
{
}

bool PlaybackMessage::onRestored()
{
    // Neither flag is bound, so this one is worked out again from the resource.
    blocking = !resource.empty();
    return true;
}

bool PlaybackMessage::apply(HexState&)
{
    if (!GameLogger::instance()->enabled)
        return true;
    if (resource.empty()) {
        GameLogger::instance()->log(expandPlayerMarkers(message));
        return true;
    }
    auto dialog = InGameDialogs::instance()->open(dialogFolder + resource);
    if (dialog) {
        // The dialog may outlive this message, so the callback holds a weak link instead of this;
        // once the message is gone, lock() yields null and nothing is touched.
        std::weak_ptr<DialogLink> link = link_;
        dialog->connectClosed([link] {
            if (auto alive = link.lock())
                alive->message->dialogOpen = false;
        });
        dialogOpen = true;
        blocking = true;
    }
    return true;
}

bool PlaybackMessage::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    // Player 0 addresses everyone; a message for somebody else is left out, which still counts as
    // success.
    if (playerId != 0 && static_cast<uint32_t>(playerId) != viewerId)
        return true;
    auto copy = std::make_shared<PlaybackMessage>(*this);
    copy->tick = viewTick;
    copy->playerId = static_cast<int32_t>(viewerId);
    // A unit the viewer cannot see is not in his view, and a message waiting for it would hold
    // his playback for ever.
    if (waitForUnitId >= 1 && !isUnitIdSeen(state, waitForUnitId, viewerId))
        copy->waitForUnitId = 0;
    view.push_back(copy);
    return true;
}

std::string PlaybackMessage::expandPlayerMarkers(const std::string& text)
{
    static const std::string marker = "?player=";
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t found = text.find(marker, pos);
        if (found == std::string::npos)
            break;
        size_t digits = found + marker.size();
        // For "Hi ?player=7!" found is 3, digits 11 and end 12; "Hi " and the name are appended,
        // and the tail adds "!".
        size_t end = digits;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        out.append(text, pos, found - pos);
        // Digits that name no possible player id stay as they are, like a marker without digits.
        const std::string idText = text.substr(digits, end - digits);
        // The length test comes before stoull, since ten digits always fit 64 bits while longer
        // runs could make it throw. 4294967295 passes as an id; 4294967296 stays as text.
        const bool isId = !idText.empty() && idText.size() <= 10 && std::stoull(idText) <= UINT32_MAX;
        if (isId)
            out += PlayerNames::instance()->getName(static_cast<uint32_t>(std::stoull(idText)));
        else
            out.append(text, found, end - found);
        pos = end;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

bool PlaybackMessage::canApply(int32_t now, HexState& state, bool& error)
{
    // With no unit to wait for, only the tick decides.
    if (waitForUnitId < 1) {
        error = false;
        return now >= tick;
    }
    return readyWhenIdle(now, state, waitForUnitId, error);
}

} // namespace vx
