#pragma once

#include "brask/HasSlots.h"
#include "tessera/CallKind.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The buttons of a page that send paid or committing calls, each bound to its calls' flights in
// this one place. While a call of a bound flight is under way, sent from this page or from one left
// since, its button is off and the page's line says which call it is ("Withdrawing from Spring Cup
// is under way."): a page binds every call that shares a flight, so that it can name the one out. Once none
// is, the line shows the page's own text again and each button is as the page offers it. The page
// says what it offers (offer, show); a call under way has the last word. While the connection is
// down (connectionDown) every bound button is off too, and the line says the page is not connected.
//
// A copy starts with nothing bound, as pages are copied from their definitions.
class PaidButtons : public has_slots {
public:
    struct Call {
        CallKind kind;
        // How the player names it: "Entering Spring Cup".
        std::string what;
    };

    PaidButtons() = default;
    PaidButtons(const PaidButtons&) : has_slots() {}
    PaidButtons& operator=(const PaidButtons&) { return *this; }

    // The line on which a call under way is said; without one only the buttons go off.
    void sayOn(std::shared_ptr<Window> line);
    // Binds the button to the calls that keep it off while one of them is under way: its own, and
    // any other that rules it out. Binding a button again replaces its calls (a page shown anew
    // for another subject). Until the page says whether it offers the button, only a call under
    // way changes it.
    void bind(const std::shared_ptr<Window>& button, std::vector<Call> calls);
    // Whether the page offers the button, calls aside.
    void offer(const std::shared_ptr<Window>& button, bool offered);
    // The line's text while no bound call is under way.
    void show(std::string text);
    // The bound call under way itself, else the first whose flight another call holds; or null.
    const Call* underWay() const;
    // Whether a call of this button is under way.
    bool underWay(const std::shared_ptr<Window>& button) const;
    // The buttons and the line as the flights and the page have them; runs whenever a flight begins
    // or ends.
    void refresh();

private:
    struct Bound {
        std::weak_ptr<Window> button;
        std::vector<Call> calls;
        bool offered = true;
        // The page has said whether it offers the button.
        bool told = false;
        // Turned off here for a call under way, before the page said.
        bool heldOff = false;
    };
    Bound* find(const std::shared_ptr<Window>& button);
    const Bound* find(const std::shared_ptr<Window>& button) const;
    static const Call* firstUnderWay(const std::vector<Call>& calls);
    void follow();
    static void apply(Bound& entry);

    std::vector<Bound> bound_;
    std::weak_ptr<Window> line_;
    std::string text_;
    // Until the page shows a text of its own, the line keeps what its definition holds.
    bool textShown_ = false;
    bool following_ = false;
};

} // namespace vx
