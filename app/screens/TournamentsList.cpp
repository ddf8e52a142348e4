/*
 * Lists the tournaments that are registering or running and leads from a row to the tournament's
 * page or, for a sit-n-go, through a question about its cost to the room. onGetTournaments passes
 * summaries one by one to addTournamentRow, whose row keys are indexes into summaries;
 * onRowSelected turns a key back into a summary and keeps it in selectedIndex for sendJoinSitngo,
 * which runs once the question is confirmed. The room opens when the call has been answered
 * without a failure, not before.
 */
#include "app/screens/TournamentsList.h"

#include "app/PaidCalls.h"
#include "app/screens/Sitngo.h"
#include "app/screens/TournamentDetails.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "ui/MenuStack.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <cstdio>
#include <ctime>

namespace vx {

VX_DEFINE_PERSISTABLE(TournamentsList)
VX_REGISTER_PERSISTABLE(TournamentsList)

void TournamentsList::bindFields(ObjectBinder<TournamentsList>& b)
{
    b.bind("list", &TournamentsList::list).base<Window>();
}

TournamentsList::TournamentsList(const TournamentsList& other)
    : MenuBase(other)
    , has_slots()
    , summaries(other.summaries)
    , list(other.list)
    , selectedIndex(other.selectedIndex)
{
}

bool TournamentsList::onRestored()
{
    if (isRestored())
        return true;
    if (list) {
        addChild(false, list);
        list->selectionChanged.connect(this, &TournamentsList::onRowSelected);
    }
    return MenuBase::onRestored();
}

void TournamentsList::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "back")
        popRequested = true;
    else
        Window::onCommand(type, commandName);
}

void TournamentsList::onGetTournaments(const std::vector<TournamentSummary>& tournaments)
{
    // The rows go but summaries stays: new rows get keys that follow the old ones, so
    // selectedIndex still means the same tournament while a question is open. After three
    // summaries, the first row of the next answer has key 3.
    if (list)
        list->clear();
    for (const TournamentSummary& summary : tournaments)
        if (summary.state == TournamentState::Registering || summary.state == TournamentState::Running)
            addTournamentRow(summary);
}

void TournamentsList::onGetTournamentsError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting tournaments[%d]: %s", faultCode, faultString.c_str());
}

void TournamentsList::addTournamentRow(const TournamentSummary& summary)
{
    summaries.push_back(summary);
    ListRow row;
    row.key = static_cast<int>(summaries.size() - 1);
    row.cells = {{summary.name, 0}, {Sitngo::gameTypeName(summary.type), 0},
        {summary.sitngo ? "SIT-N-GO" : formatDate(summary.start), 0}};
    if (list)
        list->addRow(row);
}

void TournamentsList::onRowSelected(int key)
{
    if (key < 0 || static_cast<size_t>(key) >= summaries.size())
        return;
    // The question's okSignal brings no summary along, so the choice is kept here until
    // sendJoinSitngo reads it.
    selectedIndex = key;
    const TournamentSummary& chosen = summaries[static_cast<size_t>(key)];
    if (chosen.sitngo && paidcalls::underWay(paidcalls::joinSitngo(chosen.tournamentId))) {
        paidcalls::sayUnderWay("Entering " + chosen.name);
        return;
    }
    if (chosen.sitngo) {
        if (const auto question = makeMessageDialog(messagekind::okCancel,
                "Enter this sit-n-go tournament for " + costText(chosen), true)) {
            question->okSignal.connect(this, &TournamentsList::sendJoinSitngo);
            WindowManager::instance()->addWindow(false, question, WindowScope::session());
        }
        return;
    }
    std::shared_ptr<MenuBase> page;
    if (!restoreDefinedObject(TournamentDetails::definitionName, page))
        return;
    if (const auto details = std::dynamic_pointer_cast<TournamentDetails>(page)) {
        details->setTournament(chosen.tournamentId);
        MenuStack::instance()->push(details, WindowScope::session());
    }
}

void TournamentsList::sendJoinSitngo()
{
    // A negative index turns into a huge size_t, so this one test covers both ends of the range.
    if (static_cast<size_t>(selectedIndex) >= summaries.size())
        return;
    // Copied and captured by value, without this: the answer may come when the page is gone. For
    // the same reason the call gets no receiver, and its answer goes to the function passed along.
    const TournamentSummary chosen = summaries[static_cast<size_t>(selectedIndex)];
    // Two questions answered in a row ask for one seat: the second finds the first under way.
    const bool sent = paidcalls::send(std::make_shared<SubscribeToSitngoRpc>(nullptr, chosen.tournamentId),
        [chosen](const Rpc& answered) {
            if (answered.failed) {
                Trace::print("error joining sitngo %d[%d]: %s", chosen.tournamentId, answered.faultCode,
                    answered.faultString.c_str());
                // The entry costs points: a player must know his seat was not taken.
                paidcalls::sayNotTaken("Entering " + chosen.name, answered.faultCode, answered.faultString);
                return;
            }
            std::shared_ptr<MenuBase> page;
            if (!restoreDefinedObject(Sitngo::definitionName, page))
                return;
            if (const auto room = std::dynamic_pointer_cast<Sitngo>(page)) {
                // The room holds the seat, so that leaving it gives the seat back.
                room->seated(chosen);
                MenuStack::instance()->push(room, WindowScope::session());
            }
        });
    if (!sent)
        Trace::print("no seat asked for in sitngo %d", chosen.tournamentId);
}

std::string TournamentsList::costText(int pointCost, int packCost)
{
    // A cost of 0 is left out: 150 and 2 give "150 points and 2 packs", 0 and 2 give "2 packs",
    // and two zeros leave the text empty, which reads "free".
    std::string text;
    if (pointCost != 0)
        text = std::to_string(pointCost) + " points";
    if (packCost != 0) {
        if (!text.empty())
            text += " and ";
        text += std::to_string(packCost) + " packs";
    }
    return text.empty() ? "free" : text;
}

std::string TournamentsList::costText(const TournamentSummary& summary)
{
    return costText(summary.pointCost, summary.packCost);
}

std::string TournamentsList::formatDate(int64_t time)
{
    const auto when = static_cast<time_t>(time);
    tm local{};
    // The first test catches a time_t too narrow for the value, the second a time localtime_r
    // cannot turn into a calendar date.
    if (static_cast<int64_t>(when) != time || !localtime_r(&when, &local))
        return "-";
    // Far out of range the calendar wraps without failing: only a time that comes back is one. The
    // check is kept to times beyond some thirty thousand years, as mktime reads the time zone's file
    // again on each call (a list of a thousand dates spent most of its time there).
    constexpr int64_t plainRange = int64_t{1} << 40;
    if (time < -plainRange || time > plainRange) {
        // mktime may rewrite the tm it is given, so it works on a copy and local stays as it will
        // be printed.
        tm back = local;
        if (mktime(&back) != when)
            return "-";
    }
    // tm_mon counts from 0 and tm_year from 1900: a tm_mon of 2 prints as 03, a tm_year of 124 as
    // 24. The longest year takes 11 characters and the whole text 23, well within the buffer.
    char buffer[64];
    // Years from 1900 fill the whole of an int: the two-digit year is taken wider.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02lld %02d:%02d", local.tm_mon + 1, local.tm_mday,
        static_cast<long long>(local.tm_year) - 100, local.tm_hour, local.tm_min);
    return buffer;
}

} // namespace vx
