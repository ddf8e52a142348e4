/*
 * Runs the confirmation step before a sit-and-go entry. setSitngo fills the texts from a summary
 * and builds the cost question; each update then swaps that question for the no-connection text
 * and back as the connection goes and returns. OK, Enter and cancel end in confirm or dismiss,
 * which share one answered flag, so at most one answer goes out through the signals before the
 * dialog closes.
 */
#include "app/screens/SitngoEntryDlg.h"

#include "app/ConnectionUp.h"
#include "app/screens/Sitngo.h"
#include "app/screens/TournamentsList.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "ui/DialogKeys.h"
#include "ui/WindowCommandType.h"

#include <initializer_list>

namespace vx {

VX_DEFINE_PERSISTABLE(SitngoEntryDlg)
VX_REGISTER_PERSISTABLE(SitngoEntryDlg)

void SitngoEntryDlg::bindFields(ObjectBinder<SitngoEntryDlg>& b)
{
    b.bind("title", &SitngoEntryDlg::title)
        .bind("type", &SitngoEntryDlg::type)
        .bind("cost", &SitngoEntryDlg::cost)
        .bind("prizes", &SitngoEntryDlg::prizes)
        .base<Window>();
}

// A copy starts unanswered, since answered_ is not carried over.
SitngoEntryDlg::SitngoEntryDlg(const SitngoEntryDlg& other)
    : Window(other)
    , title(other.title)
    , type(other.type)
    , cost(other.cost)
    , prizes(other.prizes)
    , tournamentId(other.tournamentId)
    , question_(other.question_)
    , okOffered_(other.okOffered_)
{
}

bool SitngoEntryDlg::onRestored()
{
    // A second call must not add the texts as children again.
    if (isRestored())
        return true;
    for (const std::shared_ptr<TextControlDr>& child : {title, type, cost, prizes})
        if (child)
            addChild(false, child);
    return Window::onRestored();
}

std::string SitngoEntryDlg::question(int pointCost, int packCost)
{
    return "Enter this Sit And Go Tournament for " + TournamentsList::costText(pointCost, packCost) + "?";
}

void SitngoEntryDlg::setSitngo(const TournamentSummary& summary)
{
    tournamentId = summary.tournamentId;
    if (title)
        title->text = summary.name;
    if (type)
        type->text = Sitngo::gameTypeName(summary.type);
    // Kept apart from the control: followTheConnection overwrites the cost line and needs the
    // question to put back.
    question_ = question(summary.pointCost, summary.packCost);
    if (cost)
        cost->text = question_;
    followTheConnection();
    if (prizes)
        prizes->text = Sitngo::prizeLines(summary.prizes);
}

bool SitngoEntryDlg::update(float seconds, const platform::Rect& parentRect)
{
    followTheConnection();
    return Window::update(seconds, parentRect);
}

void SitngoEntryDlg::followTheConnection()
{
    // The seat is a paid call: while the connection is down OK is off and the cost line says why,
    // as every paid button's page does.
    const bool down = connectionDown();
    if (cost)
        cost->text = down ? std::string(LocalFault::notConnectedText) : question_;
    // Set only when it changes: a window button keeps its own state, and a hovered one its look.
    std::shared_ptr<Window> ok;
    // Equal flags mean OK is out of step: offered while down, or off while up. If no "ok" is
    // found, okOffered_ stays as it was and the next update tries again.
    if (okOffered_ == down && findDescendant("ok", ok)) {
        okOffered_ = !down;
        ok->setEnabled(okOffered_);
    }
}

void SitngoEntryDlg::confirm()
{
    if (answered_)
        return;
    // Enter gets here without the button, so a disabled OK is not enough. answered_ stays false,
    // and the player can still confirm later.
    if (connectionDown()) {
        Trace::print("sitngo %d not entered: not connected", tournamentId);
        return;
    }
    // Set before the signal, so a handler that leads back here finds the dialog answered.
    answered_ = true;
    entered.emit(tournamentId);
    close();
}

void SitngoEntryDlg::dismiss()
{
    if (answered_)
        return;
    answered_ = true;
    cancelled.emit();
    close();
}

void SitngoEntryDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "ok")
        confirm();
    else if (type == WindowCommandType::click && commandName == "cancel")
        dismiss();
    else
        Window::onCommand(type, commandName);
}

bool SitngoEntryDlg::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter)
        confirm();
    return true;
}

} // namespace vx
