#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// A text for the players' game log, or a mission dialog that holds the playback until the player
// closes it. The text may name players by "?player=" and their id.
class PlaybackMessage : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackMessage)

public:
    static void bindFields(ObjectBinder<PlaybackMessage>& b);

    PlaybackMessage() = default;
    PlaybackMessage(int32_t tick, int32_t playerId, std::string message, std::string resource, int32_t waitForUnitId)
        : PlaybackEvent(tick), playerId(playerId), message(std::move(message)), resource(std::move(resource)),
          waitForUnitId(waitForUnitId)
    {
    }
    // Copies the keys and both flags; the copy is not connected to the original's dialog.
    PlaybackMessage(const PlaybackMessage& other);
    PlaybackMessage& operator=(const PlaybackMessage&) = delete;

    // A message read from text blocks the playback exactly when it names a dialog.
    bool onRestored() override;

    // Opens the dialog, or logs the text with its markers expanded; nothing while the game log is
    // switched off.
    bool apply(HexState& state) override;
    // At the tick, and once the unit to wait for (if any) is present and idle.
    bool canApply(int32_t now, HexState& state, bool& error) override;
    bool isRunning(HexState& /*state*/) override { return dialogOpen; }
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool waitsForDialog() const override { return blocking; }
    bool refreshesFogOfWar() const override { return false; }

    // The text with every "?player=<digits>" marker replaced by that player's display name, in
    // one pass from left to right; names put in are never scanned again. A marker without digits
    // stays as it is.
    static std::string expandPlayerMarkers(const std::string& text);

    static constexpr const char* dialogFolder = "ui/missiondialogs/";

    int32_t playerId = 0; // 0: every player
    std::string message;
    std::string resource; // mission dialog under dialogFolder; empty: none
    int32_t waitForUnitId = 0;

    // Its dialog is on screen. Not stored.
    bool dialogOpen = false;
    // The answer of waitsForDialog. Not stored.
    bool blocking = false;

private:
    // What a dialog's close notice reaches: the message while it lives. Each message has its own,
    // so a notice for a destroyed message goes nowhere.
    struct DialogLink {
        PlaybackMessage* message;
    };
    std::shared_ptr<DialogLink> link_ = std::make_shared<DialogLink>(DialogLink{this});
};

} // namespace vx
