#pragma once

#include "game/GameObject.h"
#include "game/GameObjectStateDelegate.h"
#include "world/EffectDisplay.h"

#include <memory>

namespace vx {

// A one-off effect on a hex (a card's explosion): a game object in the World that the turn's
// playback waits on until it fires. The object tells the display its states; on reaching fire the
// effect has done what the playback waits for, and the object leaves the World at its next update.
class ClientEffectDisplay : public EffectDisplay, public GameObjectStateDelegate {
public:
    ClientEffectDisplay() = default;
    ClientEffectDisplay(const ClientEffectDisplay&) = delete;
    ClientEffectDisplay& operator=(const ClientEffectDisplay&) = delete;
    // No longer told the object's states: the object may outlive the display in the World.
    ~ClientEffectDisplay() override;

    // Becomes the object's state delegate and takes its current state.
    void setObject(std::shared_ptr<GameObject> effect);
    // Without an object (its visual did not load) there is nothing to wait for.
    void setFailed() { finished = true; }

    bool isFinished() override { return finished; }
    void onStateChanged(GameObjectState state) override;

    std::shared_ptr<GameObject> object;
    bool finished = false;
};

} // namespace vx
