/*
 * Runs the home screen: one page shows at a time, button clicks open dialogs, web pages or
 * missions, and server pushes refresh the player's figures. A menu choice goes through selectPage,
 * showPage and openPage. Leaving the online play page is deferred: the choice waits in
 * requestedPage and pageSwitchPending until the search has ended. Pushed records are stored in
 * SessionRecords first, and the button texts are then built from them. onRestored has to find the
 * pages and note their parents before the first switch, because openPage relies on both.
 */
#include "app/screens/Home2.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "app/LaunchState.h"
#include "app/LocalServer.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionRecords.h"
#include "app/WebPages.h"
#include "app/game/CardDefinition.h"
#include "app/game/GameFlowState.h"
#include "app/screens/CampaignDlg.h"
#include "app/screens/CollectionDialogs.h"
#include "app/screens/DeckManager.h"
#include "app/screens/GameUi3.h"
#include "app/screens/PlayOnline.h"
#include "app/screens/PrizesDlg.h"
#include "app/screens/Resume.h"
#include "app/screens/Tournaments.h"
#include "app/screens/TrainingDlg.h"
#include "app/screens/WindowReceiver.h"
#include "app/screens/WindowText.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "platform/FlashMainWindow.h"
#include "tessera/SocketConductor.h"
#include "tessera/rpcs/LogoffRpc.h"
#include "tessera/rpcs/PlayerInventoryPush.h"
#include "tessera/rpcs/PlayerStatsPush.h"
#include "tessera/rpcs/PrizesAwardedPush.h"
#include "tessera/rpcs/PushPlayerInventoryRpc.h"
#include "tessera/rpcs/PushPlayerStatsRpc.h"
#include "ui/ShowMessageDialog.h"
#include "ui/TextControlDr.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/cards/CardCatalogue.h"
#include "world/services/ClientSession.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(Home2)
VX_REGISTER_PERSISTABLE(Home2)

namespace {

// The page options must stay consecutive from news to tournaments, as this test and the loop in
// onRestored both run over that range. Logoff and exit have to lie outside it, or showPage would
// try to open them as pages.
bool isPage(int option) { return option >= AppMenu::news && option <= AppMenu::tournaments; }

// Null without an application or without its conductor, so the result has to be tested before use.
TesseraConductor* conductor()
{
    GameApp* app = GameApp::instance();
    return app ? app->conductor.get() : nullptr;
}

void hideAtOnce(Window& page)
{
    page.clearPendingEvents();
    page.setShown(false, true);
}

void closePage(Window& page)
{
    page.clearPendingEvents();
    page.setShown(false, false);
}

// The session's records asked for: the server answers with the two pushes.
void requestPlayerRecords(TesseraConductor& to, const std::shared_ptr<TesseraReceiver>& receiver)
{
    to.send(std::make_shared<PushPlayerStatsRpc>(receiver), false);
    to.send(std::make_shared<PushPlayerInventoryRpc>(receiver), false);
}

} // namespace

bool Home2::onRestored()
{
    // A repeated call ends here, before children are looked up and signals connected a second
    // time.
    if (isRestored())
        return true;
    if (GameUi3* root = GameFlowState::instance()->rootScreen.get())
        root->setBackground(createWindow(backgroundName, WindowLayer::background, WindowScope::program()));

    findChild("playerSummary", playerSummary);
    findChild("menu", menu);
    findChild("playOnline", playOnline);
    findChild("training", training);
    findChild("campaign", campaign);
    findChild("tournaments", tournaments);
    findChild("resume", resume);
    findDescendant("news", news);
    std::shared_ptr<TextControlDr> missionsNews;
    if (news && news->findChild("newsLine3", missionsNews))
        missionsNews->text = LaunchState::instance()->campaignEnabled ? offlineMissionsWithCampaignNews : offlineMissionsNews;
    for (int option = AppMenu::news; option <= AppMenu::tournaments; ++option) {
        const std::shared_ptr<Window> page = pageWindow(option);
        if (!page) {
            Trace::print("home screen without its page %d", option);
            continue;
        }
        // The parent each page has in the definition is noted while the page is still in place.
        // openPage uses it to put back a page that has left the tree; a missing page only costs a
        // trace line.
        pageParents_[static_cast<size_t>(option)] = page->getParent();
    }

    // No page shows before the first switch.
    if (tournaments)
        hideAtOnce(*tournaments);
    for (const std::shared_ptr<Window>& page : {pageWindow(AppMenu::training), pageWindow(AppMenu::campaign),
             pageWindow(AppMenu::resume), news})
        if (page)
            closePage(*page);

    // Comes after findChild has filled playerSummary, though the push handlers test each control
    // before they use it.
    subscribePlayerPushes();

    if (menu) {
        menu->optionSelected.connect(this, &Home2::selectPage);
        menu->refreshMyGames();
    }
    // These signals complete what selectPage starts when the player leaves this page: searchEnded
    // carries out the waiting switch, cancelRefused gives it up. The page is hidden only after
    // they are connected.
    if (playOnline) {
        playOnline->searchEnded.connect(this, &Home2::resumePendingPage);
        playOnline->cancelRefused.connect(this, &Home2::dropPendingPage);
        playOnline->matchFound.connect(this, &Home2::onMatchFound);
        playOnline->sitAndGoRequested.connect(this, &Home2::showSitAndGoTournaments);
        closePage(*playOnline);
    }

    findChild("packsBtn", packsBtn);
    findChild("noPacksBtn", noPacksBtn);
    findChild("pointsBtn", pointsBtn);
    findChild("decksBtn", decksBtn);
    findChild("cardsBtn", cardsBtn);

    const bool restored = MenuBase::onRestored();
    // The first page opens only once the base class has restored; after a failure no page is
    // selected and pageShown is left alone.
    if (restored)
        selectPage(AppMenu::news);
    if (GameApp* app = GameApp::instance(); app && app->connectionManager)
        app->connectionManager->reconnected.connect(this, &Home2::onReconnected);
    return restored;
}

void Home2::subscribePlayerPushes()
{
    calls_.run(*this, [](TesseraConductor& to, const std::shared_ptr<TesseraReceiver>& me) {
        // The pushes are registered before the records are requested, so that the answers, which
        // arrive as pushes, find their receivers.
        to.registerPush(std::make_shared<PlayerStatsPush>(me));
        to.registerPush(std::make_shared<PlayerInventoryPush>(me));
        to.registerPush(std::make_shared<PrizesAwardedPush>(me));
        requestPlayerRecords(to, me);
    });
}

// The single mapping from option to window. Null means either that the option is not a page or
// that the page was not found, so callers test the result.
std::shared_ptr<Window> Home2::pageWindow(int option) const
{
    switch (option) {
    case AppMenu::news:
        return news;
    case AppMenu::resume:
        return std::static_pointer_cast<Window>(resume);
    case AppMenu::training:
        return std::static_pointer_cast<Window>(training);
    case AppMenu::campaign:
        return std::static_pointer_cast<Window>(campaign);
    case AppMenu::playOnline:
        return std::static_pointer_cast<Window>(playOnline);
    case AppMenu::tournaments:
        return std::static_pointer_cast<Window>(tournaments);
    default:
        return nullptr;
    }
}

void Home2::onCommand(int type, const std::string& commandName)
{
    // Names are matched for clicks only. Other command types, and clicks with a name not listed
    // here, go on to MenuBase.
    if (type != WindowCommandType::click) {
        MenuBase::onCommand(type, commandName);
        return;
    }
    if (commandName == "cardsBtn") {
        createWindow("ui/home2/cardsPage", WindowLayer::dialog, WindowScope::session());
    } else if (commandName == "decksBtn") {
        if (const auto manager = openDialog<DeckManager>(DeckManager::definitionName, WindowScope::session()))
            manager->updatePackButton();
    } else if (commandName == "packsBtn") {
        showOpenedPack();
    } else if (commandName == "noPacksBtn" || commandName == "buyPacksBtn") {
        showBuyPacks();
    } else if (commandName == "pointsBtn" || commandName == "points") {
        openBuyPage();
    } else if (commandName == "replays") {
        openGamesPage();
    } else if (commandName == "bootCampBtn") {
        LocalServer::instance()->startMission(0, ClientSession::instance()->bootCampMapId, false);
    } else if (commandName == "learningCenterBtn") {
        openLearningCenterPage();
    } else if (commandName == "starterPackBtn") {
        openStarterShopPage();
    } else if (commandName == "userGuideBtn") {
        openHowToPlayPage();
    } else if (commandName == "zenithBtn") {
        openCircuitPage();
    } else {
        MenuBase::onCommand(type, commandName);
    }
}

// Subscribes when the home screen opens with the tournaments page current. The subscribing test
// keeps a second request from going out while the first is still under way.
void Home2::onOpenStart()
{
    if (pageShown && currentPage == AppMenu::tournaments && tournaments && !tournaments->subscribed
        && !tournaments->subscribing)
        tournaments->subscribe();
}

bool Home2::update(float seconds, const platform::Rect& parentRect)
{
    startPendingLaunch();
    calls_.flush(*this);
    return MenuBase::update(seconds, parentRect);
}

void Home2::startPendingLaunch()
{
    std::optional<PendingLaunchAction>& pending = LaunchState::instance()->pendingAction;
    if (!pending)
        return;
    // The action is copied and cleared before it starts. This runs on every update, so an action
    // left in place would launch again on the next one, and the reset ends the original that the
    // reference names.
    const PendingLaunchAction action = *pending;
    pending.reset();
    // A local action starts a map by name; any other one plays back a game from the given player's
    // view and turn. Without an application the latter is dropped, as it has already been cleared.
    if (action.isLocal)
        LocalServer::instance()->startMap(action.mapName);
    else if (GameApp* app = GameApp::instance())
        app->viewPlayback(static_cast<uint32_t>(action.playerId), action.gameId, action.turn);
}

// ---- pages ----

void Home2::selectPage(int option)
{
    // Logoff and exit skip the checks below, so they act at once even while a page switch is
    // waiting for a search to end.
    if (option != AppMenu::logoff && option != AppMenu::exit) {
        if (pageSwitchPending)
            return;
        if (pageShown) {
            // A page that closed itself (its own "close") opens again from its button.
            const std::shared_ptr<Window> current = pageWindow(currentPage);
            // Choosing the current page again does nothing while it is in view. The last test
            // covers a hidden home screen: its page is then out of view without having been
            // closed, so that alone is no reason to open it again.
            if (option == currentPage && (!current || current->isShownInTree() || !isShownInTree()))
                return;
            if (currentPage == AppMenu::playOnline && option != currentPage && playOnline) {
                // Choosing training from the online play page stores training here and returns;
                // resumePendingPage shows it later. Both fields are set before cancelSearch, so
                // that a searchEnded raised inside that call already finds the request.
                requestedPage = option;
                pageSwitchPending = true;
                playOnline->cancelSearch();
                return;
            }
        }
    }
    showPage(option);
}

void Home2::resumePendingPage()
{
    // A search can also end with no switch waiting, for which there is nothing to do.
    if (!pageSwitchPending)
        return;
    showPage(requestedPage);
    // Cleared after showPage, so a page choice made from inside the switch is turned away by
    // selectPage.
    pageSwitchPending = false;
}

void Home2::dropPendingPage()
{
    // The player stays on the online play page. The filter request goes too, or the next visit to
    // the tournaments page would open with the sit-and-go filter.
    pageSwitchPending = false;
    openSitAndGoFilter = false;
}

void Home2::showSitAndGoTournaments()
{
    // Set before the switch because openPage may run inside selectPage or, when a search has to
    // end first, only later. The flag outlasts that wait.
    openSitAndGoFilter = true;
    selectPage(AppMenu::tournaments);
}

void Home2::showPage(int option)
{
    if (option == AppMenu::awards) {
        openAccountPage();
        selectPage(previousPage);
        return;
    }
    // The old page closes for logoff and exit as well, which is why a cancelled exit has to open a
    // page again.
    if (pageShown && isPage(currentPage))
        if (const std::shared_ptr<Window> page = pageWindow(currentPage))
            closePage(*page);
    if (isPage(option))
        openPage(option);
    else if (option == AppMenu::logoff)
        logoff();
    else if (option == AppMenu::exit)
        confirmExit();
    // Before the first switch there is no page to come back to but the one set at construction;
    // logoff and exit are none either (awards after a cancelled exit must not ask again).
    if (pageShown && isPage(currentPage))
        previousPage = currentPage;
    // Exit chosen on the training page leaves previousPage at training and currentPage at exit.
    // Cancelling then selects training, and since exit is not a page, previousPage stays at
    // training.
    currentPage = option;
    pageShown = true;
}

void Home2::openPage(int option)
{
    const std::shared_ptr<Window> page = pageWindow(option);
    if (!page)
        return;
    // A page's own "close" takes it out of the tree for good: it goes back where it was.
    Window* home = pageParents_[static_cast<size_t>(option)];
    if (page->removeOnClose || page->removed || (home && page->getParent() != home)) {
        // The removal marks are cleared in either case, but the page is added only if its parent
        // has changed; one that was merely marked still hangs in its place and must not be added
        // twice.
        page->resetRemoval();
        if (home && page->getParent() != home)
            home->addChild(false, page);
    }
    // The training page asks for its missions itself whenever it opens; the campaign page is asked.
    if (option == AppMenu::campaign && campaign)
        campaign->requestMissions();
    page->clearPendingEvents();
    page->setShown(true, false);
    page->moveToFront = true;
    if (option == AppMenu::tournaments && tournaments) {
        // The filter is applied by pressing its button from code, the same way a mouse press
        // would. The request is cleared first, so it serves one opening; later ones press the
        // "all" button. The two flags only satisfy the call and are not read.
        const std::shared_ptr<Window>& button = openSitAndGoFilter ? tournaments->sitAndGoButton : tournaments->allButton;
        openSitAndGoFilter = false;
        bool capture = false;
        bool takeFocus = false;
        if (button)
            button->onMouseDown(capture, takeFocus);
    }
}

void Home2::logoff()
{
    Registry::instance()->setRememberPassword(false);
    ClientSession::instance()->password.clear();
    // Fetched once and used again after endSession to close the connection, so ending the session
    // must leave the application's conductor alive. It may be null, in which case only the local
    // part of the logoff runs.
    TesseraConductor* const to = conductor();
    if (to) {
        to->send(std::make_shared<LogoffRpc>(nullptr), false);
        // Handed to the connection before it closes, so that the server hears of it.
        if (auto* socketConductor = dynamic_cast<SocketConductor*>(to))
            socketConductor->flushOutgoing();
    }
    // The session's windows close together, this page and a reconnection under way with them, and
    // its calls end unheard before the connection closes: none is said over the login page.
    if (GameApp* app = GameApp::instance())
        app->endSession("logged off");
    else
        popRequested = true;
    if (to)
        to->close();
}

void Home2::confirmExit()
{
    // Nothing is asked and nothing quits if the dialog cannot be made. The OK handler looks the
    // application up when it runs instead of keeping a pointer.
    const auto dialog = makeMessageDialog(messagekind::okCancel, exitQuestion, true);
    if (!dialog)
        return;
    dialog->okSignal.connect([] {
        if (GameApp* app = GameApp::instance())
            app->requestQuit();
    });
    dialog->cancelSignal.connect(this, &Home2::returnToPreviousPage);
    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
}

// Reads previousPage at the moment of the cancel. showPage updates it only after confirmExit has
// returned, so a value taken while the dialog was being built would be too old.
void Home2::returnToPreviousPage() { selectPage(previousPage); }

// ---- server pushes ----

void Home2::onPlayerStats(const PlayerStatsRecord& stats)
{
    SessionRecords& records = *SessionRecords::instance();
    // Stored before the signal goes out, so that listeners reading SessionRecords see the new
    // values.
    records.stats = stats;
    records.statsChanged.emit();
    if (playerSummary) {
        if (playerSummary->playerName)
            playerSummary->playerName->setText(ClientSession::instance()->username);
        playerSummary->setRank(stats.rank, stats.xp, stats.rankXp, stats.nextRankXp);
        playerSummary->setRating(stats.constructedRating, stats.sealedRating, stats.ffaRating, stats.randomTeamRating);
    }
    // The stats carry extraDeckSlots, which is part of the deck total, so this push changes that
    // text as well as the inventory push.
    updateDeckCount();
}

void Home2::onPlayerInventory(const InventoryRecord& inventory)
{
    SessionRecords& records = *SessionRecords::instance();
    records.inventory = inventory;
    records.inventoryChanged.emit();
    // Packs of all kinds are added up: 2 of one kind and 3 of another show "5" on packsBtn. With a
    // total of 0 that button is hidden and disabled, and noPacksBtn takes over.
    long long packs = 0;
    for (const auto& [kind, count] : inventory.packs)
        packs += count;
    if (packsBtn) {
        packsBtn->setText(std::to_string(packs));
        packsBtn->setEnabled(packs > 0);
        packsBtn->setShown(packs > 0, true);
    }
    if (noPacksBtn) {
        noPacksBtn->setText("0");
        noPacksBtn->setShown(packs == 0, true);
        noPacksBtn->setEnabled(packs == 0);
    }
    if (pointsBtn)
        pointsBtn->setText(std::to_string(inventory.points));
    updateDeckCount();
    if (cardsBtn)
        cardsBtn->setText(cardCountText(shownCardCount(inventory), catalogueSize()));
}

void Home2::updateDeckCount()
{
    // Reads both stored records rather than taking them as arguments, because either push can
    // arrive first; the other half of the text then comes from what is already stored.
    if (decksBtn)
        decksBtn->setText(deckCountText(SessionRecords::instance()->inventory, SessionRecords::instance()->stats.extraDeckSlots));
}

std::string Home2::deckCountText(const InventoryRecord& inventory, int extraDeckSlots)
{
    // With 3 filled decks and 2 extra slots the text is "3/" followed by baseDeckSlots plus 2.
    return std::to_string(inventory.countFilledDecks()) + "/" + std::to_string(baseDeckSlots + extraDeckSlots);
}

std::string Home2::cardCountText(size_t owned, size_t catalogueSize)
{
    // 120 owned out of 300 gives "120/300" with a line break at the end.
    return std::to_string(owned) + "/" + std::to_string(catalogueSize) + "\n";
}

size_t Home2::catalogueSize()
{
    std::shared_ptr<CardCatalogue> catalogue;
    // A catalogue that cannot be restored counts as 0, so the button still gets a text, such as
    // "120/0".
    if (!PersistableFactory::instance()->restore("cards/catalogue", catalogue) || !catalogue)
        return 0;
    return catalogue->cards.size();
}

size_t Home2::shownCardCount(const InventoryRecord& inventory)
{
    // A code without a card takes no place on the cards page, so it is not counted here either.
    return static_cast<size_t>(std::count_if(inventory.cards.begin(), inventory.cards.end(), [](const auto& entry) {
        // An entry counts once whatever number is stored with it, and only if its code restores to
        // a definition. The definition itself is dropped again; only the success matters.
        std::shared_ptr<CardDefinition> definition;
        return CardDefinition::restore(entry.first, definition);
    }));
}

// The dialog is opened first and filled afterwards. If it cannot be opened, the award leaves a
// trace line and is not shown again from here; no stored record changes either way.
void Home2::onPrizesAwarded(const std::string& awardedFor, const PrizeRecord& prize)
{
    // A prize is the session's news: a game on screen, and its end, leave it for the player to read.
    if (const auto dialog = openDialog<PrizesDlg>(PrizesDlg::definitionName, WindowScope::session()))
        dialog->setPrizes(prize, awardedFor);
    else
        Trace::print("prizes awarded for %s not shown", awardedFor.c_str());
}

void Home2::onMatchFound(int gameId)
{
    Trace::print("match found! game %d created", gameId);
    // The window flashes because a search can take a while and the player may be in another
    // program when the match is found.
    platform::flashMainWindow();
    if (GameApp* app = GameApp::instance())
        app->joinGame(gameId);
}

void Home2::onReconnected()
{
    // Only the records are requested again; the push registrations made in onRestored are not
    // repeated here.
    calls_.run(*this, requestPlayerRecords);
    if (!tournaments)
        return;
    // The subscription belonged to the lost connection. If the page is in view it subscribes again
    // at once; otherwise the cleared flag lets onOpenStart do so when the home screen next opens
    // on that page.
    tournaments->subscribed = false;
    if (tournaments->isShownInTree())
        tournaments->subscribe();
}

} // namespace vx
