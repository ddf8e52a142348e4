#pragma once

#include "app/screens/CoopDlg.h"
#include "app/screens/GameOptionsDlg.h"
#include "app/screens/PaidButtons.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

class BattleMatchReqRpc;

// The home screen's page for online play ("ui/home2/playOnline"): a match search, free or pay to
// play or of the ticked co-operative missions, its cancel, the sit-and-go rooms and the private
// game that leads into a lobby. It owns the two game-type dialogs, whose choices it stores in the
// settings, and the co-op page, which asks for its missions as soon as this page is restored.
//
// Two looks: selecting ("playSelection" shown) and searching ("battleMatchSearch" shown, with
// `searching` once the server took the request). Every end of a search, a refusal included,
// returns to the selection and clears searchActive, so a later cancel never waits for a search
// that does not exist. A cancel the server refuses leaves the search on: the page says so and
// tells whoever waited for the search to end (cancelRefused) that it goes on.
//
// The server runs one search at a time: the connection holds every request, free, pay to play or
// co-op, under one flight until its reply, and while one is out every request button is off and
// the title names it, on this page or one made since. A cancel is never held: leaving the page
// must end a search whose request is still out.
class PlayOnline : public Window, public has_slots {
    VX_PERSISTABLE(PlayOnline)

public:
    static constexpr const char* definitionName = "ui/home2/playOnline";
    static constexpr const char* freeToPlayOptionsName = "ui/home2/playOnline/freeToPlayOptions";
    static constexpr const char* payToPlayOptionsName = "ui/home2/playOnline/payToPlayOptions";
    static constexpr int payToPlayPoints = 12;
    // How the player names each request while it is out or when it fails.
    static constexpr const char* freeToPlayWhat = "Requesting a free match";
    static constexpr const char* payToPlayWhat = "Requesting a pay-to-play match";
    static constexpr const char* coopWhat = "Requesting a co-op match";
    static constexpr const char* cancelRefusedMessage =
        "The match search could not be cancelled: it goes on until the server ends it.";

    static void bindFields(ObjectBinder<PlayOnline>& b);

    // Adds `searching`, restores the dialogs and connects the reconnect once, applies the stored
    // game types, and registers the match result push unless it holds one already.
    bool onRestored() override;
    // Registers the match result push as soon as the window tree holds the page.
    bool update(float seconds, const platform::Rect& parentRect) override;
    void onCommand(int type, const std::string& commandName) override;
    // The page's dialogs go with it, as their own Close would take them (what they hold is kept).
    void onHidden() override;

    // Cancels a running search; with none, emits searchEnded at once.
    void cancelSearch();

    void onBattleMatchReq() override;
    void onBattleMatchReqError(int faultCode, const std::string& faultString) override;
    void onCancelBattleMatch() override;
    void onCancelBattleMatchError(int faultCode, const std::string& faultString) override;
    void onBattleMatchResult(MatchResult result, int gameId, MatchGameType gameType) override;

    bool isSearchActive() const { return searchActive; }
    int matchResultPushId() const { return matchResultPushId_; }
    const std::shared_ptr<GameOptionsDlg>& freeToPlayOptions() const { return freeToPlayDlg; }
    const std::shared_ptr<GameOptionsDlg>& payToPlayOptions() const { return payToPlayDlg; }
    const std::shared_ptr<CoopDlg>& coopDialog() const { return coopDlg; }

    std::shared_ptr<TextControlDr> searching;
    signal0 searchEnded;
    signal1<int> matchFound;
    signal0 sitAndGoRequested;
    // A cancel was refused or could not be sent: the search goes on, no searchEnded follows.
    signal0 cancelRefused;

private:
    std::shared_ptr<BattleMatchReqRpc> requestFreeToPlay();
    // Null, after the "not enough points" message, below 12 points.
    std::shared_ptr<BattleMatchReqRpc> requestPayToPlay();
    // Null when no mission is ticked.
    std::shared_ptr<BattleMatchReqRpc> requestCoop();
    void sendMatchRequest(const std::shared_ptr<BattleMatchReqRpc>& request);
    // The BattleMatchResult registration, once the page can be a listener.
    void registerResultPush();
    void openOwnedDialog(const std::shared_ptr<Window>& dialog);
    // The dialog laid over this page (see CoverController).
    void standOver(Window& dialog);
    void openPrivateGame();
    void onLobbyJoined(int chatRoomId, const std::string& lobbyName);
    void onLobbyCreated(int chatRoomId, bool isCoop, const std::string& lobbyName);
    void onReconnected();
    void saveFreeToPlayOptions();
    void savePayToPlayOptions();
    // Selection shown, search panel closed, `searching` hidden, no search.
    void returnToSelection();
    void setCancelEnabled(bool enabled);
    // The search goes on after a cancel that did not happen: the button again, the word, the signal.
    void keepSearching();
    void showSearching(bool shown);

    std::shared_ptr<GameOptionsDlg> freeToPlayDlg;
    std::shared_ptr<GameOptionsDlg> payToPlayDlg;
    std::shared_ptr<CoopDlg> coopDlg;
    std::shared_ptr<Window> playSelection;
    std::shared_ptr<Window> battleMatchSearch;
    std::shared_ptr<Window> cancelButton;
    bool searchActive = false;
    int matchResultPushId_ = 0;
    // The request last sent from this page, as a failure names it.
    std::string requestWhat_;
    PaidButtons paid_;
};

} // namespace vx
