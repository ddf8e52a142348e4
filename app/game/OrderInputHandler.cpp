/*
 * Collects the targets of one card play and turns them into an order when the handler leaves the
 * stack. Activation starts the maker and asks for the first target; each accepted click asks for
 * the next, until the maker wants no more and the state becomes Complete. The state then decides
 * the ending in deactivate: Complete makes the order, Failed does nothing more with the maker, and
 * anything else cancels the card. Flags record whether this handler has a prompt and a cursor
 * pushed, so that each push is matched by one pop.
 */
#include "app/game/GameFlowState.h"

#include "app/game/GamePicker.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/UndoCard.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameUi3.h"
#include "brask/Trace.h"
#include "game/HexTerrain.h"
#include "game/PickPredicateAll.h"
#include "game/UnitPopupHandler.h"
#include "game/World.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OrderInputHandler)
VX_REGISTER_PERSISTABLE(OrderInputHandler)

namespace {

HexTerrain* worldTerrain()
{
    // Null when the world has no terrain or one of another type, so callers test the result.
    return dynamic_cast<HexTerrain*>(World::instance()->terrain.get());
}

// A refusal or failure: to the trace and to the player's game log.
void report(const std::string& text)
{
    Trace::print("%s", text.c_str());
    GameLogger::instance()->log(text);
}

} // namespace

// Fields not listed take their defaults, so the copy begins in Start with no overlay ids, and its
// destructor cannot remove hexes the original is showing.
OrderInputHandler::OrderInputHandler(const OrderInputHandler& other)
    : InputHandler()
    , Persistable(other)
    , maker(other.maker)
    , hexCursor(other.hexCursor)
    , unitCursor(other.unitCursor)
    , playerCursor(other.playerCursor)
{
}

OrderInputHandler::~OrderInputHandler()
{
    // Covers a handler destroyed without deactivate; after a normal exit the id list is empty and
    // this does nothing.
    clearOverlay();
}

void OrderInputHandler::clearOverlay()
{
    if (placementOverlay.empty())
        return;
    if (HexTerrain* terrain = worldTerrain())
        terrain->clearPlacementHexes(placementOverlay);
    // The ids are dropped even when there is no terrain to clear them from.
    placementOverlay.clear();
}

bool OrderInputHandler::activate()
{
    cursorPushed = false;
    // A missing maker counts as a refusal. The Failed state keeps deactivate from cancelling a
    // maker that never started.
    if (!maker || !maker->start(GameContext::instance()->currentState, currentMap())) {
        state = OrderInputState::Failed;
        return false;
    }
    if (nextInput()) {
        applyCursor();
        state = OrderInputState::Collecting;
    } else {
        state = OrderInputState::Complete;
        // A card that needs no targets is finished here. True is still returned, since its order
        // is only made in deactivate.
        done = true;
    }
    return true;
}

bool OrderInputHandler::nextInput()
{
    int32_t kind = HexInput;
    std::string prompt;
    // Returns before the members are touched, so the last prompt and input kind stay as they were
    // when the maker is satisfied.
    if (!maker || !maker->nextInput(kind, prompt))
        return false;
    inputKind = kind;
    promptText = prompt;

    const auto& screen = GameFlowState::instance()->rootScreen;
    if (screen) {
        // The old prompt goes before the new one comes: for a heal card of two units, the text
        // ending in (1/2) is replaced by the one ending in (2/2).
        if (promptShown)
            screen->popPrompt();
        screen->pushPrompt(promptText);
        promptShown = true;
    }

    // Uses the ids of the previous request, so it must run before the list is filled again below.
    clearOverlay();
    hexesShown = false;
    allowedHexes.hexes.clear();
    if (inputKind == HexInput && maker->getAllowedHexes(allowedHexes)) {
        hexesShown = true;
        if (HexTerrain* terrain = worldTerrain())
            terrain->showPlacementHexes(placementOverlay, allowedHexes.hexes);
    }
    return true;
}

void OrderInputHandler::applyCursor()
{
    WindowManager* windows = WindowManager::instance();
    // Takes off the previous target's cursor first, so at most one cursor of this handler is on
    // the stack. If the card has no cursor for the new kind, none is pushed.
    if (cursorPushed) {
        windows->popCursor();
        cursorPushed = false;
    }
    const std::shared_ptr<Cursor2D>& cursor =
        inputKind == HexInput ? hexCursor : (inputKind == UnitInput ? unitCursor : playerCursor);
    if (cursor) {
        windows->pushCursor(*cursor);
        cursorPushed = true;
    }
}

bool OrderInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
    std::string&)
{
    pushFlag = false;
    if (state == OrderInputState::Failed || state == OrderInputState::Complete)
        return false;

    // Only done is set; the state stays short of Complete, and that is what makes deactivate
    // cancel the card.
    if (event.type == InputEvent::rightDown || (event.type == InputEvent::keyDown && event.a == escapeScanCode)) {
        Trace::print("order input cancelled ");
        done = true;
        return true;
    }

    if (state == OrderInputState::Start) {
        if (!nextInput()) {
            state = OrderInputState::Complete;
            done = true;
            return false;
        }
        applyCursor();
        state = OrderInputState::Collecting;
    }

    // Kept apart because a click can be used up without giving a target: a refused hex is consumed
    // but not accepted, and the same target is still being asked for.
    bool consumed = false;
    bool accepted = false;
    switch (inputKind) {
    case HexInput:
        accepted = pickHexInput(event, consumed);
        break;
    case UnitInput:
        accepted = pickUnitInput(event, consumed, pushOut, pushFlag);
        break;
    default:
        // Nothing asks for a player: the input waits until it is cancelled.
        break;
    }

    // With two targets to give, the first accepted one brings up the next request and the state
    // stays Collecting; after the second, nextInput returns false and the input is Complete.
    if (accepted) {
        if (nextInput())
            applyCursor();
        else
            state = OrderInputState::Complete;
    }
    if (state == OrderInputState::Complete)
        done = true;
    return consumed;
}

bool OrderInputHandler::pickHexInput(const InputEvent& event, bool& consumed)
{
    if (event.type != InputEvent::leftDown)
        return false;
    consumed = true;
    HexCoord hex;
    if (!GamePicker::pickHex(event.a, event.b, hex)) {
        Trace::print("pickhex failed");
        return false;
    }
    std::string error;
    // Validation supplies the reason shown to the player; addHex runs only after it passes and can
    // still refuse.
    if (!maker->validateHex(hex, error)) {
        report(error);
        return false;
    }
    if (!maker->addHex(hex)) {
        Trace::print("failed adding hex");
        GameLogger::instance()->log("error adding hex");
        return false;
    }
    Trace::print("hex accepted");
    return true;
}

bool OrderInputHandler::pickUnitInput(const InputEvent& event, bool& consumed,
    std::shared_ptr<InputHandler>& pushOut, bool& pushFlag)
{
    // The answer to the popup opened below, arriving as a later event; the click that opened it
    // returned false, so the target was still open.
    if (event.type == InputEvent::unitChosen) {
        consumed = true;
        return addUnit(event.a);
    }
    if (event.type != InputEvent::leftDown)
        return false;
    consumed = true;
    if (GameFlowState::instance()->clientState != ClientState::EditTurn) {
        GameLogger::instance()->log("not in edit turn mode");
        return false;
    }
    std::vector<int32_t> ids;
    if (!GamePicker::pickUnit(ids, event.a, event.b, PickPredicateAll()))
        return false;
    // A single unit is taken without asking; several under the cursor go to the popup.
    if (ids.size() == 1)
        return addUnit(ids.front());
    const HexState* shown = GameContext::instance()->currentState;
    if (!shown)
        return false;
    // The number passed is 0 because the choice is recognised above by its event type alone.
    pushOut = std::make_shared<UnitPopupHandler>(ids, 0, *shown, *World::instance(), *WindowManager::instance());
    pushFlag = true;
    return false;
}

bool OrderInputHandler::addUnit(int32_t unitId)
{
    std::string error;
    if (!maker->validateUnit(unitId, error)) {
        report(error);
        return false;
    }
    if (!maker->addUnit(unitId)) {
        report("failed adding unit");
        return false;
    }
    Trace::print("unit accepted for card");
    return true;
}

void OrderInputHandler::deactivate()
{
    // A complete card is written into the turn only while the turn takes cards (asked here, where
    // it is written): ended by a submission, a surrender or the turn's processing, it is given back.
    if (state == OrderInputState::Complete && !canPlayCard()) {
        Trace::print("exiting orderinputhandler with valid state -- the turn takes no card now");
        if (maker)
            maker->cancel();
        state = OrderInputState::Failed;
    } else if (state == OrderInputState::Complete) {
        Trace::print("exiting orderinputhandler with valid state -- creating order");
        std::shared_ptr<Order> order;
        // Success needs both a true result and an order; a true result with an empty order is
        // handled as a failure and the card is cancelled.
        if (maker && maker->makeOrder(order) && order) {
            Trace::print("order created");
            GameFlowState::instance()->pendingOrders.push_back(order);
            // Undo is given the maker itself, since the maker holds what the play did, as
            // HealMaker does with its healed units.
            UndoStack::instance()->push(std::make_shared<UndoCard>(maker));
        } else {
            if (maker)
                maker->cancel();
            Trace::print("failed making order -- canceling card");
            state = OrderInputState::Failed;
        }
    } else if (state != OrderInputState::Failed) {
        Trace::print("exiting orderinputhandler with invalid state -- canceling order");
        if (maker)
            maker->cancel();
        // Marks the card as already given back, so a repeated deactivate would not cancel it
        // twice.
        state = OrderInputState::Failed;
    }

    // Runs for every outcome, including a failed one, because prompt, cursor and overlay may be
    // showing whichever branch was taken.
    if (cursorPushed) {
        WindowManager::instance()->popCursor();
        cursorPushed = false;
    }
    const auto& screen = GameFlowState::instance()->rootScreen;
    if (promptShown) {
        if (screen)
            screen->popPrompt();
        promptShown = false;
    }
    clearOverlay();
}

} // namespace vx
