/*
 * Holds buttons off while one of their paid calls is under way or the connection is down, and says
 * the reason on a text line. An owner binds each button to its calls and offers it when its own
 * conditions allow. Every change ends in refresh, which works out all buttons and the line anew
 * from the current state. Buttons and line are held weakly, so a window that is gone is simply
 * skipped.
 */
#include "app/screens/PaidButtons.h"

#include "app/ConnectionUp.h"
#include "app/PaidCalls.h"
#include "tessera/FaultResponse.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"

#include <utility>

namespace vx {

namespace {

// Handles two kinds of text control and ignores any other window. The second kind is set only when
// its text differs, as refresh comes here often with the same words.
void writeLine(Window& line, const std::string& text)
{
    if (auto* plain = dynamic_cast<TextControlDr*>(&line)) {
        plain->text = text;
    } else if (auto* fitted = dynamic_cast<TextControl*>(&line)) {
        if (fitted->text != text)
            fitted->setText(text);
    }
}

std::string lineText(Window& line)
{
    if (const auto* plain = dynamic_cast<TextControlDr*>(&line))
        return plain->text;
    if (const auto* fitted = dynamic_cast<TextControl*>(&line))
        return fitted->text;
    return {};
}

} // namespace

void PaidButtons::follow()
{
    if (following_)
        return;
    // While there are no flights yet, following_ stays false and the next refresh tries again;
    // once set, it prevents a second connection.
    if (CallsInFlight* flights = paidcalls::flights()) {
        flights->changed.connect(this, &PaidButtons::refresh);
        followConnection(*this, [this] { refresh(); });
        following_ = true;
    }
}

void PaidButtons::sayOn(std::shared_ptr<Window> line)
{
    line_ = line;
    // The line's own text becomes the resting text, unless show has already supplied one.
    if (line && !textShown_)
        text_ = lineText(*line);
    refresh();
}

PaidButtons::Bound* PaidButtons::find(const std::shared_ptr<Window>& button)
{
    // An expired entry locks to null and would match a null button, so callers rule out null
    // first.
    for (Bound& entry : bound_)
        if (entry.button.lock() == button)
            return &entry;
    return nullptr;
}

const PaidButtons::Bound* PaidButtons::find(const std::shared_ptr<Window>& button) const
{
    for (const Bound& entry : bound_)
        if (entry.button.lock() == button)
            return &entry;
    return nullptr;
}

void PaidButtons::bind(const std::shared_ptr<Window>& button, std::vector<Call> calls)
{
    if (!button)
        return;
    follow();
    // Binding a button again replaces its calls but keeps what was offered and whether it is held
    // off.
    if (Bound* entry = find(button))
        entry->calls = std::move(calls);
    else
        bound_.push_back({button, std::move(calls)});
    refresh();
}

void PaidButtons::offer(const std::shared_ptr<Window>& button, bool offered)
{
    if (Bound* entry = button ? find(button) : nullptr) {
        entry->offered = offered;
        entry->told = true;
        refresh();
    } else if (button) {
        // A button that was never bound has no calls to wait for and takes the offer directly.
        button->setEnabled(offered);
    }
}

void PaidButtons::show(std::string text)
{
    // Kept even while a call or a lost connection occupies the line, and written once neither
    // does.
    text_ = std::move(text);
    textShown_ = true;
    refresh();
}

const PaidButtons::Call* PaidButtons::firstUnderWay(const std::vector<Call>& calls)
{
    for (const Call& call : calls)
        if (paidcalls::underWay(call.kind))
            return &call;
    return nullptr;
}

const PaidButtons::Call* PaidButtons::underWay() const
{
    // The line names the call that is out, not another one of its flight.
    for (const Bound& entry : bound_)
        for (const Call& call : entry.calls)
            if (paidcalls::underWayItself(call.kind))
                return &call;
    // Reached when no bound call is itself out but one counts as under way through its flight; the
    // first such call is named.
    for (const Bound& entry : bound_)
        if (const Call* call = firstUnderWay(entry.calls))
            return call;
    return nullptr;
}

bool PaidButtons::underWay(const std::shared_ptr<Window>& button) const
{
    const Bound* entry = button ? find(button) : nullptr;
    return entry && firstUnderWay(entry->calls);
}

void PaidButtons::apply(Bound& entry)
{
    const std::shared_ptr<Window> button = entry.button.lock();
    if (!button)
        return;
    // A paid act needs the connection: while it is down, no button sends one.
    const bool off = firstUnderWay(entry.calls) != nullptr || connectionDown();
    if (entry.told) {
        button->setEnabled(entry.offered && !off);
    } else if (off || entry.heldOff) {
        // For a button its owner never offered: it is switched off once held and switched on again
        // at the release. After that heldOff is false and refresh leaves it alone, so a state set
        // elsewhere survives.
        button->setEnabled(!off);
        entry.heldOff = off;
    }
}

void PaidButtons::refresh()
{
    // A page restored before the connection was made follows the flights from its first refresh.
    follow();
    for (Bound& entry : bound_)
        apply(entry);
    const std::shared_ptr<Window> line = line_.lock();
    if (!line)
        return;
    const Call* out = underWay();
    // A call under way takes precedence over a lost connection, and both over the resting text.
    writeLine(*line, out ? paidcalls::heldText(out->kind, out->what) : connectionDown() ? LocalFault::notConnectedText : text_);
}

} // namespace vx
