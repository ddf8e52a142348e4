/*
 * Checks how the root screen is restored from its definition and how a change of mode shows, hides
 * and enables its children. modeTable() states the expected outcome per child and mode, and the
 * parameterised test runs each mode against it from a shown and from a hidden start. The other
 * tests cover what depends on the order of calls: setMode() runs the old mode's leaving step
 * before the new mode's entering step, and the briefing's state is carried across both. They also
 * cover windows the screen refers to without being their parent, commands passed up to a parent,
 * and the frame drawn for the loading screen. Most read their results after settle(), which lets
 * pending window changes take effect.
 */
#include "support/PackedArchive.h"
#include "RootScreenTest.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "ui/Control.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAreArray;

namespace {

// The bound keys in the order the screen's binder holds them.
const std::vector<std::string> boundKeys = {"orderMenu", "cardTray", "unitOrders", "unitDetails", "purchaseMenu", "log",
    "goldClock", "info", "inputPrompt", "waitingToStart", "gameEventText", "loading", "briefing", "briefingBtn", "help",
    "replayGame", "gameOver"};

// Returns the windows' own names in child order. These can differ from the keys: the window under
// "log" is named "chatlog" and the one under "help" is named "helpPanel".
std::vector<std::string> childNames(const Window& window)
{
    std::vector<std::string> names;
    for (const auto& child : window.getChildren())
        names.push_back(child->name);
    return names;
}

std::string shippedScreenText()
{
    // Falls back to the working directory when the variable is not set. A file that cannot be
    // opened gives an empty text, which the caller notices when its search string is not found.
    const char* source = std::getenv("VX_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/data/definitions/ui/main/ui.bp2");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A null window and one that is no Control count as not enabled, so only a true result proves that
// the button is there.
bool controlEnabled(const std::shared_ptr<Window>& window)
{
    auto control = std::dynamic_pointer_cast<Control>(window);
    return control && control->enabled;
}

} // namespace

// ---- restoring the screen ----

TEST_F(RootScreenTest, TheShippedScreenRestoresFromTheArchiveWithItsPanelsHiddenAndTheTrayConnected)
{
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    std::shared_ptr<GameUi3> packed;
    const bool loaded = GameUi3::load(packed);
    // The document is taken while the archive is still open, and only after a successful load,
    // since packed is null otherwise.
    const std::string document = loaded ? documentOf(*packed) : std::string();
    // The archive is a shared singleton. It is put back to an empty one before the assertion, so
    // that a failed load cannot leave it open for later tests.
    ArchiveManager::instance()->archive() = BarArchive();
    ASSERT_TRUE(loaded) << windows.trace();

    // The binder writes its keys in its own order.
    size_t previous = 0;
    for (const auto& key : boundKeys) {
        // The tab and the " = " keep a key from matching inside a longer one: "briefing" does not
        // find "briefingBtn".
        const size_t at = document.find("\t" + key + " = ");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    // Child order is not key order: the purchase menu comes after the input prompt here but before
    // the log in the keys. Later children lie further to the front, which puts the briefing and
    // its button on top.
    EXPECT_THAT(childNames(*packed),
        ElementsAreArray({"orderMenu", "cardTray", "unitOrders", "unitDetails", "chatlog", "inputPrompt",
            "purchaseMenu", "goldClock", "info", "waitingToStart", "loading", "gameEventText", "helpPanel",
            "replayGame", "gameOver", "briefing", "briefingBtn"}));

    WindowManager::instance()->addWindow(false, packed, WindowScope::session());
    settle();
    for (const Window* hidden : std::initializer_list<const Window*>{packed->inputPrompt.get(),
             packed->unitDetails.get(), packed->unitOrders.get(), packed->purchaseMenu.get(),
             packed->waitingToStart.get(), packed->briefing.get(), packed->briefingBtn.get()})
        EXPECT_FALSE(hidden->show) << hidden->name;
    EXPECT_TRUE(packed->orderMenu->show);
    EXPECT_TRUE(packed->loading->show);
    // Exactly one connection: with none a click on a card would do nothing, and with two it would
    // be handled twice.
    EXPECT_EQ(packed->cardTray->cardClicked.connectionCount(), 1u);
    EXPECT_EQ(packed->getClassName(), std::string("GameUi3"));
}

TEST_F(RootScreenTest, ADefinitionWithoutAPanelOrWithOneOfAnotherClassIsRefusedNamingTheKey)
{
    const std::string shipped = shippedScreenText();
    // Each case changes one place in the shipped text: two remove a key, one refers to a panel of
    // another class and one writes the panel inline. An empty traced text marks the case that has
    // to load.
    const struct {
        std::string from;
        std::string to;
        std::string traced;
    } cases[] = {
        {"\thelp = defined ui/main/help;\n", "", "root screen gameUi has no help panel"},
        {"\tgameOver = defined ui/main/gameOver;\n", "", "root screen gameUi has no gameOver panel"},
        {"briefing = defined ui/main/briefing;", "briefing = defined ui/main/help;", "key briefing"},
        {"loading = defined ui/main/loading;", "loading = object Window { name = \"loading\"; }", ""},
    };
    for (const auto& c : cases) {
        std::string text = shipped;
        const size_t at = text.find(c.from);
        // Stops if the shipped definition no longer contains the line to be changed. Without this,
        // replace() would be called with npos and throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        windows.data.write("definitions/ui/main/ui.bp2", text);
        std::shared_ptr<GameUi3> restored;
        const bool loaded = GameUi3::load(restored);
        if (c.traced.empty()) {
            // An inline panel of the right class serves as well as a reference.
            EXPECT_TRUE(loaded) << windows.trace();
            continue;
        }
        EXPECT_FALSE(loaded) << c.traced;
        // A refused definition leaves the output pointer empty, so the caller gets no partly built
        // screen.
        EXPECT_FALSE(restored);
        EXPECT_NE(windows.trace().find(c.traced), std::string::npos) << windows.trace();
    }
}

// ---- modes ----

namespace {

// What each mode does to each child, one letter per mode from Menus to Loading: S shows, H hides,
// '.' leaves the child as it was.
std::vector<std::pair<std::string, std::string>> modeTable(bool replayMode)
{
    // The position in a string is the mode's number. "HH.H.HHH" for unitOrders means hidden in all
    // modes but 2 and 4, which leave it alone. Replay changes two rows only: in mode 2 the replay
    // panel takes the place of the order menu, while mode 4 shows the order menu either way.
    return {
        {"missionDialog", ".S......"},
        {"players", "HHSSSHHH"},
        {"log", "HSSSSHHH"},
        {"orderMenu", replayMode ? "HHHHSHHH" : "HHSHSHHH"},
        {"unitOrders", "HH.H.HHH"},
        {"unitDetails", "HH.H.HHH"},
        {"cardTray", "HHSHSHHH"},
        {"goldClock", "HHSSSHHH"},
        {"info", "HHSSSHHH"},
        {"waitingToStart", "HHHHHHSH"},
        {"background", "SHHHHHHH"},
        {"loading", "HHHHHHHS"},
        {"briefing", "HH...H.H"},
        {"briefingBtn", "HH...H.H"},
        {"help", "HH...H.H"},
        {"replayGame", replayMode ? "HHSHHHHH" : "HHHHHHHH"},
        {"gameOver", "HHHHSHHH"},
        {"inputPrompt", "HH......"},
    };
}

Window* childByName(const GameUi3& screen, const std::string& name)
{
    // Maps the names in modeTable() to the screen's members. The test uses the result without a
    // null check, so a new row in the table needs an entry here as well.
    const std::pair<const char*, Window*> children[] = {{"missionDialog", screen.missionDialog.get()},
        {"players", screen.players.get()}, {"log", screen.log.get()}, {"orderMenu", screen.orderMenu.get()},
        {"unitOrders", screen.unitOrders.get()}, {"unitDetails", screen.unitDetails.get()},
        {"cardTray", screen.cardTray.get()}, {"goldClock", screen.goldClock.get()}, {"info", screen.info.get()},
        {"waitingToStart", screen.waitingToStart.get()}, {"background", screen.background.get()},
        {"loading", screen.loading.get()}, {"briefing", screen.briefing.get()},
        {"briefingBtn", screen.briefingBtn.get()}, {"help", screen.help.get()},
        {"replayGame", screen.replayGame.get()}, {"gameOver", screen.gameOver.get()},
        {"inputPrompt", screen.inputPrompt.get()}};
    for (const auto& [childName, window] : children)
        if (childName == name)
            return window;
    return nullptr;
}

// The first parameter is the mode's number, which also serves as the index into a row of
// modeTable(); the second turns replay on.
class RootScreenModeTest : public RootScreenTest, public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    // A screen with every one of its twenty children: background, mission dialog and an empty
    // players panel besides the bound seventeen.
    std::shared_ptr<GameUi3> completeScreen(bool replayMode)
    {
        std::shared_ptr<GameUi3> made;
        if (!GameUi3::load(made))
            return nullptr;
        WindowManager::instance()->addWindow(false, made, WindowScope::session());
        // Set before the first setMode(), because the mode's entering step depends on it.
        made->replayMode = replayMode;
        for (const char* topLevel : {"background", "missionDialog"}) {
            auto window = std::make_shared<Window>();
            window->name = topLevel;
            // These two are top-level windows beside the screen, which only gets a reference to
            // them. Closing the screen is therefore not relied on to close them, and the test does
            // it itself.
            WindowManager::instance()->addWindow(false, window, WindowScope::session());
            if (window->name == "background")
                made->setBackground(window);
            else
                made->setMissionDialog(window);
        }
        made->loadPlayersWindow({});
        settle();
        return made;
    }
};

} // namespace

TEST_P(RootScreenModeTest, EachModeShowsHidesAndLeavesItsChildrenAsTheTableSays)
{
    const auto [modeNumber, replayMode] = GetParam();
    const auto mode = static_cast<GameUiMode>(modeNumber);
    // The client edits its turn: Submit is the turn's to offer, as far as its rule goes.
    const ClientState stateBefore = GameFlowState::instance()->clientState;
    // The submit button is enabled only if the client's state allows it too. Fixing that state
    // leaves the mode as the one thing that varies; the old value is put back at the end.
    GameFlowState::instance()->clientState = ClientState::EditTurn;
    // Both starts are needed: S proves itself only on a hidden child, H only on a shown one, and
    // '.' only if the child keeps whichever state it had.
    for (const bool shownBefore : {true, false}) {
        // A fresh screen for each round has no mode to leave, so what is seen afterwards comes
        // from the entering step alone.
        auto made = completeScreen(replayMode);
        ASSERT_TRUE(made);
        ASSERT_TRUE(made->players);
        // Any value other than 0 would do: it has to be distinguishable from a reset countdown.
        made->waitingToStart->setTimeRemaining(90);
        for (const auto& [childName, modes] : modeTable(replayMode))
            childByName(*made, childName)->setShown(shownBefore, true);

        made->setMode(mode);
        settle();
        EXPECT_EQ(made->currentMode(), mode);
        for (const auto& [childName, modes] : modeTable(replayMode)) {
            const char action = modes[modeNumber];
            // For example, the briefing in mode 2 is '.', so it has to be shown in the first round
            // and hidden in the second.
            const bool expected = action == '.' ? shownBefore : action == 'S';
            EXPECT_EQ(childByName(*made, childName)->show, expected)
                << childName << " in mode " << modeNumber << (replayMode ? " (replay)" : "")
                << (shownBefore ? ", shown before" : ", hidden before");
        }
        // The countdown is reset where the waiting panel is hidden for the menus and processing.
        const bool reset = mode == GameUiMode::Menus || mode == GameUiMode::MissionDialog || mode == GameUiMode::Processing;
        // Hiding the panel does not by itself reset the countdown: in Loading, for one, the panel
        // is hidden and the 90 seconds remain.
        EXPECT_EQ(made->waitingToStart->shownSeconds, std::optional<int32_t>(reset ? 0 : 90)) << modeNumber;
        // The order menu is disabled only in GameEnded.
        EXPECT_EQ(made->orderMenu->disabled, mode == GameUiMode::GameEnded) << modeNumber;
        EXPECT_EQ(controlEnabled(made->orderMenu->submit), mode != GameUiMode::GameEnded) << modeNumber;
        // All three windows are closed and settled before the next round, so that it does not run
        // beside the windows of this one.
        made->close();
        made->background->close();
        made->missionDialog->close();
        settle();
    }
    GameFlowState::instance()->clientState = stateBefore;
}

// Eight modes with and without replay make sixteen tests, named for example "mode4" and
// "mode4Replay". The range ends before 8; another mode needs a wider range and one more letter in
// each row of the table.
INSTANTIATE_TEST_SUITE_P(EightModes, RootScreenModeTest,
    testing::Combine(testing::Range(0, 8), testing::Bool()), [](const auto& info) {
        return "mode" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Replay" : "");
    });

// The order menu's Surrender follows the game's rule at the menu's next frame, whatever set it last:
// on while a surrender can be made, off while one is pending or the game is over.
TEST_F(RootScreenTest, TheSurrenderButtonFollowsTheGamesRuleWhateverSetItLast)
{
    GameContext::instance()->gameId = 7;
    // An offline game: its surrender needs no connection, so only the game's own state decides.
    GameContext::instance()->localGame = true;
    GameContext::instance()->editState = std::make_unique<HexState>();
    screen->setMode(GameUiMode::EditTurn);
    // The last false shows that the button comes back once the pending surrender is gone, not only
    // that it goes off.
    for (const bool pending : {false, true, false}) {
        GameFlowState::instance()->surrenderPending = pending;
        // Sets the button to the opposite of what the rule demands, so the check passes only if
        // the frame run by settle() overrides it.
        screen->orderMenu->surrender->setEnabled(pending);
        settle();
        EXPECT_EQ(controlEnabled(screen->orderMenu->surrender), !pending) << pending;
    }
    // No surrender is pending after the loop and the button is on, so only the end of the game can
    // turn it off here.
    GameContext::instance()->editState->gameOver = true;
    settle();
    EXPECT_FALSE(controlEnabled(screen->orderMenu->surrender)) << "on in a game that is over";
    GameContext::instance()->localGame = false;
}

TEST_F(RootScreenTest, LeavingGameEndedEnablesTheOrderMenuAgain)
{
    const ClientState stateBefore = GameFlowState::instance()->clientState;
    GameFlowState::instance()->clientState = ClientState::EditTurn;
    screen->setMode(GameUiMode::GameEnded);
    ASSERT_TRUE(screen->orderMenu->disabled);
    // Disabling the menu reaches its buttons too, so the checks below have to see both the menu
    // and its buttons come back.
    ASSERT_FALSE(controlEnabled(screen->orderMenu->undo));
    screen->setMode(GameUiMode::ViewTurn);
    // Read without settle(): leaving GameEnded enables the menu within setMode() itself.
    EXPECT_FALSE(screen->orderMenu->disabled);
    EXPECT_TRUE(controlEnabled(screen->orderMenu->undo));
    EXPECT_TRUE(controlEnabled(screen->orderMenu->submit));
    GameFlowState::instance()->clientState = stateBefore;
}

TEST_F(RootScreenTest, TheFirstModeRunsNoLeavingStepAndTheSameModeTwiceRunsBoth)
{
    // Leaving Menus, Processing or Loading enables the order menu: the first call leaves nothing.
    screen->orderMenu->setEnabled(false);
    screen->setMode(GameUiMode::AwaitingStart);
    // Still disabled, which also shows that entering AwaitingStart does not enable the menu on its
    // own account.
    EXPECT_TRUE(screen->orderMenu->disabled);

    screen->setMode(GameUiMode::Loading);
    // Each step gets something to repair: leaving has to enable the menu and entering has to show
    // the loading panel, so one cannot pass for the other.
    screen->orderMenu->setEnabled(false);
    screen->loading->setShown(false, true);
    screen->setMode(GameUiMode::Loading);
    settle();
    EXPECT_FALSE(screen->orderMenu->disabled); // left Loading
    EXPECT_TRUE(screen->loading->show);        // entered it again

    // Loading twice with the briefing open: restored on leaving, hidden again on entering.
    screen->openBriefing();
    screen->setMode(GameUiMode::Loading);
    settle();
    EXPECT_FALSE(screen->briefing->show);
    // The state records what the player should see again later, not what is visible now, so hiding
    // by a mode must not change it.
    EXPECT_EQ(screen->briefingState, BriefingState::Open);
}

TEST_F(RootScreenTest, TheBriefingIsKeptAcrossModesAndRestoredWhenMenusProcessingOrLoadingIsLeft)
{
    // Each of the three hiding modes occurs with an open or minimized briefing. The last case
    // makes sure that a briefing that was hidden before does not appear on leaving.
    const struct {
        BriefingState state;
        GameUiMode hidingMode;
        bool briefingShown;
        bool buttonShown;
    } cases[] = {
        {BriefingState::Open, GameUiMode::Menus, true, false},
        {BriefingState::Minimized, GameUiMode::Processing, false, true},
        {BriefingState::Open, GameUiMode::Loading, true, false},
        {BriefingState::Hidden, GameUiMode::Menus, false, false},
    };
    for (const auto& c : cases) {
        // Starts each round in a mode that leaves the briefing alone, so the state set next is not
        // overridden by the mode.
        screen->setMode(GameUiMode::EditTurn);
        if (c.state == BriefingState::Open)
            screen->openBriefing();
        else if (c.state == BriefingState::Minimized)
            screen->minimizeBriefing();
        else
            screen->hideBriefing();
        screen->setMode(c.hidingMode);
        settle();
        EXPECT_FALSE(screen->briefing->show);
        EXPECT_FALSE(screen->briefingBtn->show);
        EXPECT_EQ(screen->briefingState, c.state);

        screen->setMode(GameUiMode::ViewTurn);
        settle();
        // Open brings back the panel, Minimized only the button, Hidden neither. The two are never
        // expected together.
        EXPECT_EQ(screen->briefing->show, c.briefingShown) << static_cast<int>(c.state);
        EXPECT_EQ(screen->briefingBtn->show, c.buttonShown) << static_cast<int>(c.state);
        EXPECT_EQ(screen->briefingState, c.state);
    }
}

TEST_F(RootScreenTest, LeavingTheMissionDialogOnlyHidesItAndTheBriefingStaysHidden)
{
    auto dialog = std::make_shared<Window>();
    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
    screen->setMissionDialog(dialog);
    screen->openBriefing();
    screen->setMode(GameUiMode::MissionDialog);
    settle();
    EXPECT_TRUE(dialog->show);
    EXPECT_FALSE(screen->briefing->show);

    screen->setMode(GameUiMode::EditTurn);
    settle();
    EXPECT_FALSE(dialog->show);
    EXPECT_FALSE(dialog->removeOnClose); // hidden, still referenced
    EXPECT_EQ(screen->missionDialog, dialog);
    // Leaving Menus, Processing or Loading would restore the open briefing; leaving the mission
    // dialog does not. The state stays Open, so a later leave of one of those modes can still
    // bring it back.
    EXPECT_FALSE(screen->briefing->show);
    EXPECT_EQ(screen->briefingState, BriefingState::Open);

    // A new dialog replaces the reference; the old one is let go of, not closed.
    auto next = std::make_shared<Window>();
    screen->setMissionDialog(next);
    EXPECT_EQ(screen->missionDialog, next);
    EXPECT_FALSE(dialog->removeOnClose);
    // The screen has dropped its reference without closing the window, so closing it is left to
    // the test.
    dialog->close();
}

TEST_F(RootScreenTest, SetBackgroundClosesTheOldOneAndMenusShowsTheNew)
{
    auto first = std::make_shared<Window>();
    auto second = std::make_shared<Window>();
    for (const auto& window : {first, second}) {
        // Hidden at once and before being added, so that a background that becomes visible can
        // only have been shown by the screen.
        window->setShown(false, true);
        WindowManager::instance()->addWindow(false, window, WindowScope::session());
    }
    screen->setBackground(first);
    EXPECT_FALSE(first->removeOnClose); // kept, not shown yet
    EXPECT_FALSE(first->show);
    screen->setBackground(second);
    // Unlike a replaced mission dialog, a replaced background is closed by the screen.
    EXPECT_TRUE(first->removeOnClose);
    EXPECT_EQ(screen->background, second);
    screen->setMode(GameUiMode::Menus);
    EXPECT_TRUE(second->show);

    // Null is a valid argument: it closes the present background and leaves none.
    screen->setBackground(nullptr);
    EXPECT_TRUE(second->removeOnClose);
    EXPECT_FALSE(screen->background);
    screen->setMode(GameUiMode::EditTurn);
    screen->setMode(GameUiMode::Menus); // nothing behind the menus, and nothing fails
    EXPECT_EQ(screen->currentMode(), GameUiMode::Menus);
}

namespace {

// A parent that records the commands its children pass up.
class CommandRecorder : public Window {
public:
    // Keeps type and name in order of arrival and does not call the base class, so the commands
    // end here.
    void onCommand(int type, const std::string& commandName) override { commands.emplace_back(type, commandName); }
    std::vector<std::pair<int, std::string>> commands;
};

} // namespace

TEST_F(RootScreenTest, BriefingAndHelpClicksActAndEveryCommandGoesOnToTheParent)
{
    // The screen under a parent of its own instead of the window manager's root.
    screen->close();
    // Loads a second screen into the fixture's pointer, because the first one was added under the
    // window manager's root.
    ASSERT_TRUE(GameUi3::load(screen));
    auto parent = std::make_shared<CommandRecorder>();
    parent->addChild(false, screen);
    WindowManager::instance()->addWindow(false, parent, WindowScope::session());
    settle();

    screen->onCommand(WindowCommandType::click, "briefing");
    EXPECT_TRUE(screen->briefing->moveToFront); // taken by the next update, which brings it forward
    settle();
    EXPECT_TRUE(screen->briefing->show);
    // Moving to the front means becoming the last child, so the briefing is drawn over its
    // siblings.
    EXPECT_EQ(screen->getChildren().back(), screen->briefing);
    EXPECT_FALSE(screen->briefingBtn->show);
    EXPECT_EQ(screen->briefingState, BriefingState::Open);

    screen->onCommand(WindowCommandType::click, "briefingClose");
    settle();
    EXPECT_FALSE(screen->briefing->show);
    // Closing by click minimizes the briefing, so the button to open it again has to appear.
    EXPECT_TRUE(screen->briefingBtn->show);
    EXPECT_EQ(screen->briefingState, BriefingState::Minimized);

    screen->onCommand(WindowCommandType::click, "help");
    settle();
    EXPECT_TRUE(screen->help->show);
    screen->onCommand(WindowCommandType::click, "helpClose");
    settle();
    EXPECT_FALSE(screen->help->show);

    // Another type or name does nothing here.
    screen->onCommand(WindowCommandType::enter, "help");
    screen->onCommand(WindowCommandType::click, "elsewhere");
    settle();
    EXPECT_FALSE(screen->help->show);

    // Showing, hiding and removing windows sends commands of its own to the parent. These are
    // filtered out, since their number depends on the windows and not on the clicks under test.
    std::vector<std::pair<int, std::string>> passedOn;
    for (const auto& command : parent->commands)
        if (command.first != WindowCommandType::shownOrHidden && command.first != WindowCommandType::childRemoved)
            passedOn.push_back(command);
    // In these pairs 0 is a click and 3 is enter. The commands the screen acted on are passed up
    // as well as those it ignored, once each and in order.
    EXPECT_THAT(passedOn, ElementsAreArray(std::vector<std::pair<int, std::string>>{{0, "briefing"},
                              {0, "briefingClose"}, {0, "help"}, {0, "helpClose"}, {3, "help"}, {0, "elsewhere"}}));
    parent->close();
}

namespace {

// A top-level window that counts its updates.
class UpdateCounter : public Window {
public:
    bool update(float seconds, const platform::Rect& parentRect) override
    {
        // Counts the call and then hands it to the base class with its result, so the window
        // otherwise behaves like an ordinary one.
        ++updates;
        lastStep = seconds;
        return Window::update(seconds, parentRect);
    }
    int updates = 0;
    // A negative start cannot be mistaken for the step of zero the test expects, so an update that
    // never came is noticed.
    float lastStep = -1.0f;
};

// The graphics device keeps a list of its calls that grows over the test, so callers compare the
// count before and after instead of expecting a fixed number.
size_t presents(AppWindows& windows)
{
    size_t count = 0;
    for (const auto& call : windows.graphics.device().state().calls)
        count += call == "present";
    return count;
}

} // namespace

TEST_F(RootScreenTest, TheLoadingScreenEntersLoadingUpdatesTwiceWhileTheInterfaceIsOnAndRendersAFrame)
{
    for (const bool interfaceOn : {true, false}) {
        auto counter = std::make_shared<UpdateCounter>();
        WindowManager::instance()->addWindow(false, counter, WindowScope::session());
        WindowManager::instance()->uiVisible = interfaceOn;
        const size_t framesBefore = presents(windows);
        screen->showLoadingScreen();
        // Switched back on straight after the call, because the flag is shared and would keep
        // later updates away from the windows.
        WindowManager::instance()->uiVisible = true;
        EXPECT_EQ(screen->currentMode(), GameUiMode::Loading);
        // Read without settle(): the loading panel has to be visible when the call returns, as its
        // frame has already been drawn by then.
        EXPECT_TRUE(screen->loading->show);
        // With the interface off the windows get no update at all, yet the mode still changes and
        // the frame below is still presented.
        EXPECT_EQ(counter->updates, interfaceOn ? 2 : 0);
        if (interfaceOn) {
            // The extra updates carry a step of zero, so they apply pending window changes without
            // moving time forward.
            EXPECT_EQ(counter->lastStep, 0.0f);
        }
        EXPECT_EQ(presents(windows), framesBefore + 1);
        // Takes the counter out of the window manager before the next round adds its own.
        counter->close();
    }
}
