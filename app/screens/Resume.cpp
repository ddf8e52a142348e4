/*
 * Builds the page's rows from the player's tournament and game records. onRestored() subscribes
 * refresh() to the list's changes and runs it once; refresh() empties the page and adds rows
 * through addRow(), with texts from the static formatting methods. Each row carries its kind and
 * id, which come back through its activated signal to onRowClicked(). The rows vector mirrors the
 * current rows among the children, so both have to change together.
 */
#include "app/screens/Resume.h"

#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/screens/TournamentDetails.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "ui/GameStatusName.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace vx {

VX_DEFINE_PERSISTABLE(Resume)
VX_REGISTER_PERSISTABLE(Resume)

namespace {

// Null without an application or without its list, so callers check the result.
MyGamesAndTournaments* myGames()
{
    GameApp* app = GameApp::instance();
    return app ? app->myGames.get() : nullptr;
}

// English whatever the process locale says.
const std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

bool Resume::onRestored()
{
    // A repeated call stops here, before it would connect refresh() and build the rows a second
    // time.
    if (isRestored())
        return true;
    if (MyGamesAndTournaments* games = myGames())
        games->changed.connect(this, &Resume::refresh);
    refresh();
    return MenuBase::onRestored();
}

void Resume::refresh()
{
    clearRows();
    const MyGamesAndTournaments* games = myGames();
    if (!games)
        return;
    for (const TournamentRecord& tournament : games->tournaments) {
        if (rows.size() >= maxRows)
            break;
        // Rows share one definition, so a failed restore ends the whole refresh instead of being
        // tried again for the next record; rows already added stay.
        if (!addRow("tournament", true, tournament.tournamentId, tournament.name, "status"))
            return;
    }
    // Five tournaments leave two rows for games; six leave the seventh row empty, although maxRows
    // would allow it.
    if (rows.size() >= tournamentRowsBeforeGames)
        return;
    for (const MyGameRecord& game : games->games) {
        if (rows.size() >= maxRows)
            break;
        if (!addRow(gameTitle(game), false, game.gameId, gameDescription(game), gameStatus(game)))
            return;
    }
}

void Resume::clearRows()
{
    for (const std::shared_ptr<ResumeBtn>& row : rows) {
        row->clearPendingEvents();
        row->close();
    }
    // A hidden page runs no close of its children: its old rows would pile up at every change of
    // the list until it shows again, so they go at once.
    if (!isShownInTree())
        children.remove_if([&](const std::shared_ptr<Window>& child) {
            return std::find(rows.begin(), rows.end(), child) != rows.end();
        });
    // Emptied last, because the removal above recognises the old children by this list.
    rows.clear();
}

bool Resume::addRow(const std::string& description, bool isTournament, int id, const std::string& title,
    const std::string& status)
{
    std::shared_ptr<ResumeBtn> row;
    if (!PersistableFactory::instance()->restore(ResumeBtn::definitionName, row) || !row) {
        Trace::print("unable to restore %s", ResumeBtn::definitionName);
        return false;
    }
    row->layer = WindowLayer::game;
    row->isTournament = isTournament;
    row->id = id;
    if (row->description)
        row->description->text = description;
    if (row->title)
        row->title->text = title;
    if (row->status)
        row->status->text = status;
    row->activated.connect(this, &Resume::onRowClicked);
    // The row is not in rows yet, so the size is its index from 0: with a row height of 40, the
    // third row lies at 2 * 40 + 4 = 84. Adding it to rows earlier would shift it down by one
    // height.
    row->position = {0, static_cast<int32_t>(rows.size()) * row->size.y + 4};
    row->resetTransform();
    row->justification = Justification::center;
    addChild(false, row);
    rows.push_back(row);
    return true;
}

void Resume::onRowClicked(bool isTournament, int id)
{
    if (!isTournament) {
        if (GameApp* app = GameApp::instance())
            app->joinGame(id);
        return;
    }
    std::shared_ptr<MenuBase> page;
    if (!restoreDefinedObject(TournamentDetails::definitionName, page))
        return;
    if (const auto details = std::dynamic_pointer_cast<TournamentDetails>(page)) {
        // The page gets its tournament before it is pushed; a restored page of another type is not
        // opened at all.
        details->setTournament(id);
        MenuStack::instance()->push(details, WindowScope::session());
    }
}

std::string Resume::gameTitle(const MyGameRecord& game)
{
    std::string text = game.isPrivate ? "Private " : "";
    // Any inventorySource other than 0 and 2 adds no word, so a private game then reads "Private
    // Game: " and its name.
    if (game.inventorySource == 0)
        text += "Constructed ";
    else if (game.inventorySource == 2)
        text += "Sealed ";
    return text + "Game: " + game.gameName;
}

std::string Resume::gameDescription(const MyGameRecord& game)
{
    return " Created: " + formatCreated(game.created) + " Map: " + game.mapName;
}

std::string Resume::gameStatus(const MyGameRecord& game)
{
    const int state = static_cast<int>(game.state);
    std::string text = "status: " + stateName(state);
    if (state == 0)
        text += " current turn: " + std::to_string(game.turnNumber);
    return text;
}

std::string Resume::stateName(int state)
{
    // A running game always shows "running" here, whatever its turn.
    return gameStatusName(state, 1);
}

std::string Resume::formatCreated(int64_t time)
{
    const auto seconds = static_cast<std::time_t>(time);
    // Where time_t is narrower than 64 bits the cast can change the value; comparing it with the
    // original catches that.
    if (static_cast<int64_t>(seconds) != time)
        return "-";
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return "-";
    // Four-digit years only: the form has no room for more.
    if (local.tm_year < 0 - 1900 || local.tm_year > 9999 - 1900 || local.tm_wday < 0 || local.tm_wday > 6
        || local.tm_mon < 0 || local.tm_mon > 11)
        return "-";
    char rest[32];
    // The longest result, such as "10 21:43:43 2026", has 16 characters and fits the buffer. %e
    // pads a one-digit day with a space, which keeps the columns aligned.
    if (std::strftime(rest, sizeof rest, "%e %H:%M:%S %Y", &local) == 0)
        return "-";
    return std::string(weekdays[static_cast<size_t>(local.tm_wday)]) + " " + months[static_cast<size_t>(local.tm_mon)]
        + " " + rest;
}

} // namespace vx
