#pragma once

#include "app/Application.h"
#include "brask/ui/HasSlots.h"
#include "brask/ui/Signal.h"
#include "tessera/TesseraReceiver.h"

#include <memory>
#include <string>

namespace vx {

class TesseraConductor;

// The game's application: the engine's application object with the client's session on top. One
// exists while the client runs; the game-state flow and the screens reach it through instance().
// Always held by a shared pointer, since it is the receiver of the calls it sends.
class GameApp : public Application, public TesseraReceiver, public has_slots {
public:
    // The calls of the session go through the conductor (empty: every send is dropped).
    explicit GameApp(std::shared_ptr<TesseraConductor> conductor);
    ~GameApp() override;

    // The one GameApp of the process; null while none exists.
    static GameApp* instance();

    bool addInputHandlers() override;

    // Sends the turn's orders for the open game and turn.
    void submitOrders(const std::string& orders);
    // Leaves the open game: unsubscribes from its pushes and closes its page.
    void leaveGame();

    // The server started processing the turn (the TurnProcessingStarted push).
    signal0 turnProcessingStarted;

    std::shared_ptr<TesseraConductor> conductor;

private:
    // The receiver handed to the calls: this application when it is held by a shared pointer.
    std::shared_ptr<TesseraReceiver> receiver();
};

} // namespace vx
