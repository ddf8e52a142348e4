#pragma once

#include "app/game/OrderMaker.h"
#include "brask/InputHandler.h"
#include "brask/io/ObjectBinder.h"
#include "ui/Cursor2D.h"
#include "world/HexRegion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Where the card input stands: before activation, asking for targets, all targets taken, and
// refused (the maker would not start, or could not make its order); a refused input takes no
// more input.
enum class OrderInputState : int32_t {
    Start = 0,
    Collecting = 1,
    Complete = 2,
    Failed = 3,
};

// The input of playing a card, restored from the `input` key of the card's definition: it charges
// the card through its maker, asks for each target the maker needs with the maker's prompt, the
// matching cursor and, for hexes, the allowed hexes on the terrain, and hands the player's clicks
// to the maker. When all targets are taken and the handler leaves the stack, the card's order goes
// into the pending orders with an undo record; leaving it earlier (Escape, right click, a pop
// below it) cancels the card and the maker refunds it.
class OrderInputHandler : public InputHandler, public Persistable {
    VX_PERSISTABLE(OrderInputHandler)

public:
    static constexpr int32_t escapeScanCode = 1;

    template <BinderOf<OrderInputHandler> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("maker", &OrderInputHandler::maker)
            .bind("hexCursor", &OrderInputHandler::hexCursor)
            .bind("unitCursor", &OrderInputHandler::unitCursor)
            .bind("playerCursor", &OrderInputHandler::playerCursor);
    }

    OrderInputHandler() = default;
    // Copies share the maker and cursors but none of the run-time state.
    OrderInputHandler(const OrderInputHandler& other);
    OrderInputHandler& operator=(const OrderInputHandler&) = delete;
    ~OrderInputHandler() override;

    std::string name() const override { return "OrderInputHandler"; }
    // Starts the maker on the current state and map; false (the stack drops the handler) when it
    // refuses the card.
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
        std::string& popLabel) override;
    // Makes the order (input complete) or cancels the card, then removes prompt and cursor.
    void deactivate() override;
    bool choosesOnMap() const override { return true; }

    std::shared_ptr<OrderMaker> maker;
    std::shared_ptr<Cursor2D> hexCursor;
    std::shared_ptr<Cursor2D> unitCursor;
    std::shared_ptr<Cursor2D> playerCursor;

    OrderInputState state = OrderInputState::Start;
    int32_t inputKind = HexInput;
    bool cursorPushed = false;
    bool hexesShown = false;
    HexRegion allowedHexes;
    std::string promptText;
    bool promptShown = false;
    // Overlay ids of the allowed hexes on the terrain.
    std::vector<int> placementOverlay;

private:
    // Asks the maker for the next input and shows its prompt and allowed hexes; false when the
    // maker needs no more.
    bool nextInput();
    void applyCursor();
    // The hex under a left click, offered to the maker; true when taken.
    bool pickHexInput(const InputEvent& event, bool& consumed);
    // A unit under a left click, or the one chosen in the unit popup, offered to the maker.
    bool pickUnitInput(const InputEvent& event, bool& consumed, std::shared_ptr<InputHandler>& pushOut,
        bool& pushFlag);
    bool addUnit(int32_t unitId);
    void clearOverlay();
};

} // namespace vx
