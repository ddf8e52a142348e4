#pragma once

#include <type_traits>

namespace vx {

// What an action came to: done; refused (by its rule, or by what it asked, such as a connection
// that took no call), the game left exactly as it was; or sent and awaiting its answer (the
// server's reply, or the player's answer to a question), which says later what happened. A
// caller follows it: it is not a truth value, so "if (action.run())" does not compile, and
// dropping it does not either.
enum class [[nodiscard]] ActOutcome { done, refused, awaiting };
static_assert(!std::is_convertible_v<ActOutcome, bool>, "an outcome is read by its name, never as a truth value");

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
    // Does it when can() says so, and says what came of it. A refusal by the rule is traced by the
    // action's name.
    ActOutcome run();

protected:
    GameAction() = default;

    // An act done at once, or one that could not be done (the game as it was).
    static ActOutcome doneOrRefused(bool done) { return done ? ActOutcome::done : ActOutcome::refused; }

private:
    // The name the trace gives the action.
    virtual const char* name() const = 0;
    // Only run() calls it, after can().
    virtual ActOutcome act() = 0;
    // Run by run() when can() refuses: an action whose refusal the player must hear (a call that
    // cannot leave) says it here; the others are traced only.
    virtual void sayRefused() const {}
};

} // namespace vx
