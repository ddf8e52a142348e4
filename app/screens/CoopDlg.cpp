/*
 * Runs the co-operative mission page from the request for its missions to the launch of a game.
 * requestMissions sends a request with the page as receiver; the answer reaches onGetCoopMissions,
 * which keeps the records, fills the list and restores the stored ticks. The kept records then
 * serve the detail when a mission is selected and a redraw when the statistics change. A private
 * game goes through a dialog whose signals open a lobby, and the lobby's launch closes the page.
 */
#include "app/screens/CoopDlg.h"

#include "app/GameApp.h"
#include "app/SessionRecords.h"
#include "app/WebPages.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/Lobby.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetCoopMissionsRpc.h"
#include "ui/BrowserDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CoopDlg)
VX_REGISTER_PERSISTABLE(CoopDlg)

std::shared_ptr<CoopDlg> CoopDlg::restoreDialog()
{
    std::shared_ptr<CoopDlg> page;
    if (!PersistableFactory::instance()->restore(definitionName, page) || !page) {
        Trace::print("unable to restore %s", definitionName);
        return nullptr;
    }
    page->layer = WindowLayer::dialog;
    // A page knows its own shared pointer only through this field, which requestMissions uses as
    // the fallback receiver. It is a weak reference, so the page does not keep itself alive.
    page->holder = page;
    return page;
}

bool CoopDlg::requestMissions()
{
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor) {
        Trace::print("no connection to ask for the coop missions");
        return false;
    }
    // The request takes a shared pointer to its receiver, so a page that nothing holds cannot ask.
    std::shared_ptr<TesseraReceiver> self = windowReceiver(*this);
    // A copy of a page shares its holder's pointer, which is not its own.
    if (auto held = holder.lock(); !self && held.get() == this)
        self = held;
    if (!self) {
        Trace::print("the coop page asks for its missions only once something holds it");
        return false;
    }
    if (!app->conductor->send(std::make_shared<GetCoopMissionsRpc>(std::move(self)), false)) {
        Trace::print("unable to ask for the coop missions");
        return false;
    }
    // True means that the request was sent; the missions or an error arrive later through the two
    // handlers.
    return true;
}

std::vector<int> CoopDlg::getSelectedMissions() const
{
    return coopList ? coopList->getSelectedMissions() : std::vector<int>{};
}

void CoopDlg::onGetCoopMissions(const std::vector<CoopMissionRecord>& list)
{
    // onStatsChanged passes the page's own list to have it redrawn, and then there is nothing to
    // copy.
    if (&list != &missions)
        missions = list;
    if (coopList) {
        coopList->setMissions(missions);
        // The ticks are applied after the missions, since they select among the missions just set.
        // Without a stored choice the list is left as setMissions made it.
        std::vector<int> stored;
        Registry* registry = Registry::instance();
        if (registry != nullptr && registry->getCoopMissions(stored))
            coopList->setSelectedMissions(stored);
    }
    // The mission shown may be missing from the new list or have changed, so the detail waits for
    // the next selection.
    if (coopDetail)
        coopDetail->clear();
}

void CoopDlg::onGetCoopMissionsError(int faultCode, const std::string& faultString)
{
    Trace::print("error receiving coop missions[%d]: %s", faultCode, faultString.c_str());
}

void CoopDlg::onMissionSelected(int number)
{
    // The list reports a mission's number, not its position, hence the search. An unknown number
    // leaves the detail as it was.
    const auto found = std::find_if(
        missions.begin(), missions.end(), [&](const CoopMissionRecord& mission) { return mission.number == number; });
    if (found != missions.end() && coopDetail)
        coopDetail->showMission(*found);
}

void CoopDlg::onStatsChanged()
{
    onGetCoopMissions(missions);
}

void CoopDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "highScores") {
            inputAbove(openCoopLeaderboardPage());
            return;
        }
        if (commandName == "privateGame") {
            openPrivateGame();
            return;
        }
        if (commandName == "close") {
            // The ticks are read and stored while the page is still open. A failure is only
            // traced, so it cannot keep the player on the page.
            Registry* registry = Registry::instance();
            if (registry == nullptr || !registry->setCoopMissions(getSelectedMissions()))
                Trace::print("unable to store the ticked coop missions");
            close();
            return;
        }
    }
    Window::onCommand(type, commandName);
}

void CoopDlg::openPrivateGame()
{
    auto dialog = openDialog<CreateLobbyDlg>(CreateLobbyDlg::coopDefinitionName, WindowScope::session());
    if (!dialog) {
        Trace::print("unable to open the co-operative game dialog");
        return;
    }
    // The dialog reports a joined or a created lobby through separate signals, and both handlers
    // end in followLobby.
    dialog->lobbyJoined.connect(this, &CoopDlg::onCoopLobbyJoined);
    dialog->lobbyCreated.connect(this, &CoopDlg::onCoopLobbyCreated);
}

void CoopDlg::onCoopLobbyCreated(int chatRoomId, bool isCoop, const std::string& lobbyName)
{
    followLobby(Lobby::open(lobbyName, chatRoomId, true, isCoop, WindowLayer::dialog));
}

void CoopDlg::onCoopLobbyJoined(int chatRoomId, const std::string& lobbyName)
{
    followLobby(Lobby::open(lobbyName, chatRoomId, false, false, WindowLayer::dialog));
}

void CoopDlg::followLobby(const std::shared_ptr<Lobby>& lobby)
{
    // The page stays open under the lobby until the game starts.
    inputAbove(lobby);
    if (lobby)
        lobby->launched.connect(this, &CoopDlg::onLobbyLaunched);
}

void CoopDlg::inputAbove(const std::shared_ptr<Window>& window)
{
    // A modal page takes every click: a window it opens must take them above it until it closes,
    // or the player could not reach its buttons.
    if (window && wantsModal && !window->wantsModal)
        WindowManager::instance()->pushModal(window);
}

void CoopDlg::onLobbyLaunched()
{
    close();
}

bool CoopDlg::onRestored()
{
    findChild("coopList", coopList);
    findChild("coopDetail", coopDetail);
    // A missing child is traced but does not fail the restore, which is why the other methods test
    // both pointers before use.
    if (!coopList || !coopDetail)
        Trace::print("coop page %s lacks its coopList or coopDetail", name.c_str());
    // Tested before the base onRestored runs, so the signals are connected on the first restore
    // only and a later one does not add the handlers again.
    if (!isRestored()) {
        if (coopList)
            coopList->missionSelected.connect(this, &CoopDlg::onMissionSelected);
        SessionRecords::instance()->statsChanged.connect(this, &CoopDlg::onStatsChanged);
    }
    return Window::onRestored();
}

} // namespace vx
