#pragma once

#include "app/screens/CoopDetail.h"
#include "app/screens/CoopList.h"
#include "brask/HasSlots.h"
#include "tessera/CoopMissionRecord.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class Lobby;

// The co-operative missions page of online play ("ui/coop/coop"): the missions of the server in
// `coopList` with medals, unlock marks, costs and tick boxes, the pressed one in `coopDetail`. The
// ticks are stored by "close" (`coopMissions` in the settings) and set again from there after every
// reply; the play online page sends them with a co-op match search. "highScores" opens the
// leaderboard, "privateGame" a co-operative lobby, whose launch closes the page.
class CoopDlg : public Window, public has_slots {
    VX_PERSISTABLE(CoopDlg)

public:
    static constexpr const char* definitionName = "ui/coop/coop";

    template <BinderOf<CoopDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    CoopDlg() = default;

    // The page restored on the dialog layer, not opened; it can ask for its missions at once, before
    // the window tree holds it. Null, traced, when the definition cannot be restored.
    static std::shared_ptr<CoopDlg> restoreDialog();

    // Asks the server for the missions; every call sends a new request, which holds the page until
    // its reply. False, traced, when there is no connection or nothing holds the page yet.
    bool requestMissions();
    std::vector<int> getSelectedMissions() const;

    void onGetCoopMissions(const std::vector<CoopMissionRecord>& list) override;
    void onGetCoopMissionsError(int faultCode, const std::string& faultString) override;
    void onMissionSelected(int number);
    // New medals and unlock marks: the last reply shown again, ticks from the settings.
    void onStatsChanged();
    void onCommand(int type, const std::string& commandName) override;
    void openPrivateGame();
    void onCoopLobbyCreated(int chatRoomId, bool isCoop, const std::string& lobbyName);
    void onCoopLobbyJoined(int chatRoomId, const std::string& lobbyName);
    void onLobbyLaunched();
    // Finds the list and the detail and follows the picks and the statistics (once).
    bool onRestored() override;

    std::shared_ptr<CoopList> coopList;
    std::shared_ptr<CoopDetail> coopDetail;
    std::vector<CoopMissionRecord> missions;

private:
    // Closes the page when the lobby's game is launched.
    void followLobby(const std::shared_ptr<Lobby>& lobby);
    // Lets a window the page opened take the input while the page is modal.
    void inputAbove(const std::shared_ptr<Window>& window);

    // Who holds a page restored by restoreDialog, for the calls it makes before the tree holds it.
    std::weak_ptr<CoopDlg> holder;
};

} // namespace vx
