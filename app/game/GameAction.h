#pragma once

namespace vx {

// One thing the player does to the open game (buy and place, order a unit, play a card, submit,
// surrender, undo, redo, submit a deck, replay): its rule and its act in one object. Whoever
// calls it (a button, a key, a menu entry, the card tray, the deck page, a dialog's answer) goes
// through run(), which asks the rule first; a button or key only mirrors can(). The act itself is
// private to each action, so nothing can do it without asking.
class GameAction {
public:
    virtual ~GameAction() = default;
    GameAction(const GameAction&) = delete;
    GameAction& operator=(const GameAction&) = delete;

    // Whether the action may be done now.
    virtual bool can() const = 0;
    // Does it when can() says so; true when it was done. A refusal is traced by the action's name.
    bool run();

protected:
    GameAction() = default;

private:
    // The name the trace gives the action.
    virtual const char* name() const = 0;
    // Only run() calls it, after can().
    virtual bool act() = 0;
};

} // namespace vx
