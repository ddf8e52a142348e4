#pragma once

#include "app/screens/AppMenu.h"
#include "app/screens/PlayerSummary2.h"
#include "app/screens/WindowCalls.h"
#include "brask/HasSlots.h"
#include "ui/MenuBase.h"
#include "ui/TextWindowButton.h"

#include <array>
#include <memory>
#include <string>

namespace vx {

class CampaignDlg;
class PlayOnline;
class Resume;
class Tournaments;
class TrainingDlg;
struct InventoryRecord;

// The hub of the online client outside a game ("ui/home2/home", pushed by a successful login):
// one of six pages at a time (news, resume, training, campaign, play online, tournaments) chosen
// through the application menu, the player summary, the collection buttons (cards, decks, packs,
// points) and the site's pages. It keeps the session's statistics and inventory from the server's
// pushes, opens the prizes dialog, logs off, asks before the client ends, joins the game of a
// found match, and starts what the launch URL asked for on its first update.
//
// While the play online page is current, a switch to another page waits until its match search
// has ended, or is dropped when the server refuses to end it; logoff and exit never wait.
class Home2 : public MenuBase, public has_slots {
    VX_PERSISTABLE(Home2)

public:
    static constexpr const char* definitionName = "ui/home2/home";
    static constexpr const char* backgroundName = "ui/main/menuBackground";
    static constexpr const char* exitQuestion = "Are you sure you want to exit Vantorix?";
    // The news page's line on the offline missions: it names the campaign only where its button shows.
    static constexpr const char* offlineMissionsNews =
        "Training missions are played offline and earn medals for each mission.";
    static constexpr const char* offlineMissionsWithCampaignNews =
        "Training and campaign missions are played offline and earn medals for each mission.";
    // Deck slots every player has, before the unlocked ones of the statistics.
    static constexpr int baseDeckSlots = 4;

    template <BinderOf<Home2> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    Home2() = default;

    // Finds the panels and pages, hides them, asks for the player's records, connects the menu and
    // the play online page, then asks for the news page.
    bool onRestored() override;
    void onCommand(int type, const std::string& commandName) override;
    // Shown again (a page above it popped): the tournaments page subscribes again when current.
    void onOpenStart() override;
    // Starts a pending launch once, then the ordinary update.
    bool update(float seconds, const platform::Rect& parentRect) override;

    void onPlayerStats(const PlayerStatsRecord& stats) override;
    void onPlayerInventory(const InventoryRecord& inventory) override;
    void onPrizesAwarded(const std::string& awardedFor, const PrizeRecord& prize) override;

    // A menu option: dropped while a switch waits, nothing for the current page, deferred while
    // the play online page is current; logoff and exit at once.
    void selectPage(int option);
    // The play online page's search ended: the waiting switch is carried out.
    void resumePendingPage();
    // The play online page's search goes on after a refused cancel: the waiting switch is dropped,
    // so the menu answers again (and a later choice asks to cancel again).
    void dropPendingPage();
    // The play online page asked for the sit-and-go rooms: the tournaments page with that filter.
    void showSitAndGoTournaments();
    void onMatchFound(int gameId);
    void onReconnected();

    // "Remember password" cleared (deleting the password), "Logoff", the connection closed, the
    // page popped so that the login shows.
    void logoff();
    // The OK/Cancel question; OK ends the client, Cancel opens the page shown before again.
    void confirmExit();

    // The page window of an option 0 to 5; null for any other.
    std::shared_ptr<Window> pageWindow(int option) const;
    // "filled/slots": decks holding a card over 4 + the unlocked slots.
    static std::string deckCountText(const InventoryRecord& inventory, int extraDeckSlots);
    // "count/catalogue size" and a line break.
    static std::string cardCountText(size_t owned, size_t catalogueSize);
    // The number of cards the collection can hold: our catalogue's size (0 without one).
    static size_t catalogueSize();
    // The inventory's cards that the cards page shows: those with a card to show (the card
    // counter counts these, over the catalogue's size).
    static size_t shownCardCount(const InventoryRecord& inventory);

    std::shared_ptr<PlayerSummary2> playerSummary;
    std::shared_ptr<AppMenu> menu;
    std::shared_ptr<PlayOnline> playOnline;
    std::shared_ptr<TrainingDlg> training;
    std::shared_ptr<CampaignDlg> campaign;
    std::shared_ptr<Tournaments> tournaments;
    std::shared_ptr<Resume> resume;
    std::shared_ptr<Window> news;
    std::shared_ptr<TextWindowButton> packsBtn;
    std::shared_ptr<TextWindowButton> noPacksBtn;
    std::shared_ptr<TextWindowButton> pointsBtn;
    std::shared_ptr<TextWindowButton> cardsBtn;
    std::shared_ptr<TextWindowButton> decksBtn;

    int currentPage = AppMenu::news;
    int previousPage = AppMenu::playOnline;
    bool pageShown = false;
    bool pageSwitchPending = false;
    int requestedPage = AppMenu::news;
    bool openSitAndGoFilter = false;

private:
    void showPage(int option);
    void openPage(int option);
    void subscribePlayerPushes();
    void updateDeckCount();
    void startPendingLaunch();
    void returnToPreviousPage();

    // Where each page sat in the tree, to put back a page that closed itself for good.
    std::array<Window*, 6> pageParents_{};
    WindowCalls calls_;
};

} // namespace vx
