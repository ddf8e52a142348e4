// The in-game command windows on the headless backend: the order menu and its dialogs, the in-game
// menu, the exit dialog, the kill button, the input prompt and the unit orders menu, over the
// shipped root screen in turn editing.

#include "support/PackedArchive.h"
#include "../game/TurnEditingTest.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/UndoRecord.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/InGameMenu.h"
#include "app/screens/KillBtn.h"
#include "app/screens/UndoDialog.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "ui/Control.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"
#include "support/Persistence.h"
#include "world/UnloadOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int click = WindowCommandType::click;

bool enabled(const std::shared_ptr<Window>& window)
{
    auto control = std::dynamic_pointer_cast<Control>(window);
    return control && control->enabled;
}

std::string textOf(const std::shared_ptr<TextControl>& control)
{
    return control ? control->text : "<none>";
}

// Counts the runs of its undo and redo, and notes them in a shared log.
class CountingRecord : public UndoRecord {
public:
    CountingRecord(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void undo() override { log_.push_back("undo " + name_); }
    void redo() override { log_.push_back("redo " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A parent that notes the commands that reach it.
class NotingWindow : public Window {
public:
    void onCommand(int type, const std::string& childName) override
    {
        commands.push_back(std::to_string(type) + " " + childName);
    }
    std::vector<std::string> commands;
};

class CommandWindowsTest : public TurnEditingTest {
protected:
    void SetUp() override
    {
        TurnEditingTest::SetUp();
        if (HasFatalFailure())
            return;
        // As in the program: the menu stands over an open game's turn editing.
        GameContext::instance()->gameId = 7;
        GameFlowState::instance()->clientState = ClientState::EditTurn;
        screen->setMode(GameUiMode::EditTurn);
        settle();
    }
    void TearDown() override
    {
        GameFlowState::instance()->surrenderPending = false;
        GameFlowState::instance()->clientState = ClientState::Start;
        GameFlowState::instance()->playbackText.clear();
        GameContext::instance()->gameId = 0;
        GameContext::instance()->turnNumber = -1;
        TurnEditingTest::TearDown();
    }
    OrderMenu& menu() { return *screen->orderMenu; }
    void command(Window& window, const std::string& name, int type = click) { window.onCommand(type, name); }
    template <class T>
    std::vector<std::shared_ptr<T>> open() const
    {
        return windows.shown<T>();
    }
    bool closing(const Window& window) const { return window.removeOnClose; }
    // A fresh game after the last one was left (leaving lets go of the map).
    void newGame()
    {
        setCurrentMap(fieldMap(10, 8));
        buildState();
        GameContext::instance()->gameId = 7;
    }
};

} // namespace

// ---- definitions ----

TEST_F(CommandWindowsTest, EveryCommandWindowRestoresFromTheArchiveWithItsNamedChildren)
{
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    const struct {
        const char* definition;
        const char* className;
        std::vector<std::string> children;
    } cases[] = {
        {"ui/inGameMenu", "InGameMenu", {"resume", "surrender", "exit"}},
        {"ui/main/exitGameDlg", "ExitGameDlg", {"permanently", "temporarily", "cancel"}},
        {"ui/main/undoDialog", "UndoDialog", {"undo", "redo", "undoAll", "close"}},
        {"ui/main/orderMenu", "OrderMenu", {"submit", "surrender", "undo", "playback", "buy", "help", "exit"}},
        {"ui/main/unitOrders", "UnitOrdersMenu", {"clear", "target", "unload"}},
        {"ui/main/inputPrompt", "InputPrompt", {"prompt", "subPrompt"}},
    };
    for (const auto& c : cases) {
        std::shared_ptr<Window> window;
        EXPECT_TRUE(PersistableFactory::instance()->restore(c.definition, window) && window) << c.definition;
        if (!window)
            continue;
        EXPECT_EQ(window->getClassName(), std::string(c.className)) << c.definition;
        for (const auto& child : c.children) {
            std::shared_ptr<Window> found;
            EXPECT_TRUE(window->findDescendant(child, found) && found) << c.definition << " " << child;
        }
    }
    ArchiveManager::instance()->archive() = BarArchive();
    std::shared_ptr<Menu> items;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/unitOrders", items) && items);
    EXPECT_EQ(items->items.size(), 3u);
}

// ---- order menu ----

TEST_F(CommandWindowsTest, AnOrderMenuWithoutOneOfItsFiveButtonsIsRefused)
{
    for (const std::string missing : {"submit", "surrender", "undo", "playback", "buy"}) {
        std::string children;
        for (const std::string name : {"submit", "surrender", "undo", "playback", "buy"}) {
            if (name != missing)
                children += "object ButtonControl { name = \"" + name + "\"; } ";
        }
        EXPECT_EQ(objectFromText<OrderMenu>("object OrderMenu { children = array { " + children + "} }"), nullptr)
            << missing;
        EXPECT_TRUE(traced("has no " + missing + " button")) << missing;
    }
}

TEST_F(CommandWindowsTest, AfterASubmissionTheSubmitButtonStaysDisabledWhileTheOtherFourFollow)
{
    // The second turn played, with a playback to watch again; an offline game, whose surrender asks
    // for no connection (this fixture has none). The submission went, as its send says to the menu.
    GameFlowState::instance()->playbackText = "playback";
    GameContext::instance()->turnNumber = 3;
    GameContext::instance()->localGame = true;
    command(menu(), "submit");
    EXPECT_TRUE(traced("submitting turn"));
    menu().setSubmitted(true);
    EXPECT_FALSE(enabled(menu().submit));
    for (const bool on : {false, true}) {
        menu().setEnabled(on);
        EXPECT_FALSE(enabled(menu().submit)) << on;
        for (const auto& button : {menu().undo, menu().surrender, menu().buy, menu().playback})
            EXPECT_EQ(enabled(button), on) << button->name;
        EXPECT_EQ(menu().disabled, !on);
    }
    GameContext::instance()->localGame = false;
}

TEST_F(CommandWindowsTest, HelpOtherNamesAndOtherCommandTypesReachTheParent)
{
    auto parent = std::make_shared<NotingWindow>();
    std::shared_ptr<OrderMenu> copy;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/orderMenu", copy) && copy);
    parent->addChild(false, copy);
    command(*copy, "help");
    command(*copy, "menu");
    command(*copy, "submit", WindowCommandType::toggledOn);
    command(*copy, "exit", 4);
    EXPECT_THAT(parent->commands, ElementsAre("0 help", "0 menu", "10 submit", "4 exit"));
    EXPECT_FALSE(copy->submitted);

    // On the root screen "help" opens the help panel.
    command(menu(), "help");
    settle();
    EXPECT_TRUE(screen->help->show);
}

TEST_F(CommandWindowsTest, UndoOpensTheUndoDialogOnTheDialogLayer)
{
    command(menu(), "undo");
    const auto dialogs = open<UndoDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->layer, WindowLayer::dialog);
}

// Online, Surrender is offered only while the connection is up (here none is). In an offline game
// it asks first; OK with no connection to take the call is refused at once: the game is not marked,
// the player reads why, and Surrender is offered again.
TEST_F(CommandWindowsTest, SurrenderAsksFirstAndOkWithNoConnectionSaysSoAndMarksNothing)
{
    EXPECT_FALSE(enabled(menu().surrender));
    command(menu(), "surrender");
    EXPECT_THAT(open<MessageDialog>(), IsEmpty());

    GameContext::instance()->localGame = true;
    settle();
    EXPECT_TRUE(enabled(menu().surrender));
    command(menu(), "surrender");
    auto questions = open<MessageDialog>();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0]->text->text, "Are you sure you want to surrender?");
    command(*questions[0], "cancel");
    settle();
    EXPECT_TRUE(enabled(menu().surrender));
    EXPECT_FALSE(GameFlowState::instance()->surrenderPending);

    command(menu(), "surrender");
    questions = open<MessageDialog>();
    ASSERT_EQ(questions.size(), 1u);
    command(*questions[0], "ok");
    settle();
    EXPECT_FALSE(GameFlowState::instance()->surrenderPending);
    EXPECT_TRUE(enabled(menu().surrender));
    const auto said = open<MessageDialog>();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]->text->text, "Surrendering game 7 failed: not connected to the server");
    said[0]->close();
    GameContext::instance()->localGame = false;
}

TEST_F(CommandWindowsTest, ExitLeavesAtOnceInAnOfflineGameAfterGameOverOrAfterASurrender)
{
    for (int which = 0; which < 3; ++which) {
        newGame();
        GameContext::instance()->localGame = which == 0;
        state->gameOver = which == 1;
        GameFlowState::instance()->surrenderPending = which == 2;
        menu().surrender->setEnabled(false);
        command(menu(), "exit");
        EXPECT_THAT(open<ExitGameDlg>(), IsEmpty()) << which;
        EXPECT_EQ(GameContext::instance()->gameId, 0) << which;
        EXPECT_FALSE(GameFlowState::instance()->surrenderPending) << which;
        // The game is left: nothing to surrender any more.
        EXPECT_FALSE(enabled(menu().surrender)) << which;
    }
}

TEST_F(CommandWindowsTest, ExitInARunningGameAsksAndEachAnswerDoesItsPart)
{
    // "temporarily" only leaves; "cancel" stays. Online with no connection (this fixture has none)
    // leaving for good is the surrender the rule does not take: "permanently" is off, and its click
    // leaves nothing and closes nothing.
    for (const std::string answer : {"cancel", "temporarily", "permanently"}) {
        newGame();
        command(menu(), "exit");
        auto dialogs = open<ExitGameDlg>();
        ASSERT_EQ(dialogs.size(), 1u) << answer;
        EXPECT_EQ(dialogs[0]->layer, WindowLayer::dialog);
        settle();
        std::shared_ptr<Window> permanently;
        ASSERT_TRUE(dialogs[0]->findDescendant("permanently", permanently));
        EXPECT_FALSE(enabled(permanently)) << "Surrender offered with no connection";
        command(*dialogs[0], answer);
        settle();
        EXPECT_EQ(open<ExitGameDlg>().empty(), answer != "permanently") << answer;
        EXPECT_EQ(GameContext::instance()->gameId, answer == "temporarily" ? 0 : 7) << answer;
        // Surrender is not offered, in the game or out of it.
        EXPECT_FALSE(enabled(menu().surrender)) << answer;
        EXPECT_EQ(traced("exitgame function"), answer != "cancel") << answer;
        for (const auto& left : open<ExitGameDlg>())
            left->close();
        settle();
    }
    EXPECT_TRUE(traced("leave the game: no surrender now"));
}

// ---- exit dialog and kill button ----

TEST_F(CommandWindowsTest, TheExitDialogEmitsOneSignalBeforeClosingAndTakesEveryKey)
{
    // Leaving for good is the surrender: answered only while the surrender's rule takes it (an
    // offline game's surrender needs no connection).
    const struct {
        std::string name;
        int key; // 0: the command
        bool surrenderTaken;
        int permanently;
        int temporarily;
        bool closes;
    } cases[] = {
        {"permanently", 0, true, 1, 0, true}, {"temporarily", 0, true, 0, 1, true}, {"cancel", 0, true, 0, 0, true},
        {"Enter", 28, true, 1, 0, true},      {"Escape", 1, true, 0, 0, false},     {"A", 30, true, 0, 0, false},
        {"permanently", 0, false, 0, 0, false}, {"Enter", 28, false, 0, 0, false},
        {"temporarily", 0, false, 0, 1, true},
    };
    newGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surrenderTaken ? "the surrender taken" : "the surrender not taken");
        GameContext::instance()->localGame = c.surrenderTaken;
        ASSERT_EQ(canSurrender(), c.surrenderTaken);
        auto dialog = openDialog<ExitGameDlg>("ui/main/exitGameDlg", WindowScope::session());
        ASSERT_TRUE(dialog);
        int permanently = 0;
        int temporarily = 0;
        bool openAtSignal = false;
        dialog->leavePermanently.connect([&] { ++permanently; openAtSignal = !dialog->removeOnClose; });
        dialog->leaveTemporarily.connect([&] { ++temporarily; openAtSignal = !dialog->removeOnClose; });
        if (c.key)
            EXPECT_TRUE(dialog->onKeyDown({InputEvent::keyDown, c.key, 0, 0})) << c.name;
        else
            command(*dialog, c.name);
        EXPECT_EQ(permanently, c.permanently) << c.name;
        EXPECT_EQ(temporarily, c.temporarily) << c.name;
        EXPECT_EQ(openAtSignal, c.permanently + c.temporarily > 0) << c.name;
        EXPECT_EQ(closing(*dialog), c.closes) << c.name;
        dialog->close();
        settle();
    }
    GameContext::instance()->localGame = false;
}

TEST_F(CommandWindowsTest, AKillButtonClosesItsParentThenItselfAndWithoutAParentNothing)
{
    auto parent = std::make_shared<NotingWindow>();
    auto button = std::make_shared<KillBtn>();
    button->name = "kill";
    parent->addChild(false, button);
    WindowManager::instance()->addWindow(false, parent, WindowScope::session());
    button->click();
    EXPECT_TRUE(closing(*parent));
    EXPECT_TRUE(closing(*button));
    EXPECT_THAT(parent->commands, IsEmpty());
    EXPECT_EQ(windows.trace().find("KillBtn::exectue()") != std::string::npos, true);

    auto alone = std::make_shared<KillBtn>();
    const std::string before = windows.trace();
    alone->click();
    EXPECT_FALSE(closing(*alone));
    EXPECT_EQ(windows.trace(), before);

    auto restored = objectFromText<KillBtn>("object KillBtn { name = \"x\"; }");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->getClassName(), std::string("KillBtn"));
}

// ---- in-game menu ----

TEST_F(CommandWindowsTest, TheInGameMenusButtonsJoinTheTreeInTheirOrderAndTakeEveryKey)
{
    auto menuWindow = openDialog<InGameMenu>(InGameMenu::definitionName, WindowScope::session());
    ASSERT_TRUE(menuWindow);
    ASSERT_TRUE(menuWindow->resume && menuWindow->surrender && menuWindow->exit);
    // The three keyed buttons join the tree in that order, after the definition's other children.
    std::vector<std::string> names;
    for (const auto& child : menuWindow->getChildren()) {
        if (child == menuWindow->resume || child == menuWindow->surrender || child == menuWindow->exit)
            names.push_back(child->name);
    }
    EXPECT_THAT(names, ElementsAre("resume", "surrender", "exit"));
    EXPECT_TRUE(menuWindow->wantsModal);
    for (const int key : {1, 28, 57, 44})
        EXPECT_TRUE(menuWindow->onKeyDown({InputEvent::keyDown, key, 0, 0})) << key;
}

// Each choice of the game menu closes it and does what the order menu's button of the same name
// does: Resume only closes; Surrender asks the order menu's question; Exit game asks in a running
// game and leaves at once in an offline one. Surrender is not offered once the game is over or a
// surrender is pending, nor in a game on the server while no connection is up (here none is).
TEST_F(CommandWindowsTest, TheInGameMenusChoicesDoWhatTheOrderMenusButtonsDo)
{
    const struct {
        const char* choice;
        bool local;
        bool over;
        bool surrendered;
        const char* result; // "closed", "question", "exitDialog", "left", "refused"
    } cases[] = {
        {"resume", false, false, false, "closed"},     {"surrender", true, false, false, "question"},
        {"surrender", false, false, false, "refused"},
        {"exit", false, false, false, "exitDialog"},   {"exit", true, false, false, "left"},
        {"exit", false, true, false, "left"},          {"surrender", false, true, false, "refused"},
        {"surrender", false, false, true, "refused"},  {"resume", false, true, false, "closed"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.choice) + (c.local ? " offline" : "") + (c.over ? " over" : "") +
                                 (c.surrendered ? " surrendered" : "");
        newGame();
        GameContext::instance()->localGame = c.local;
        state->gameOver = c.over;
        GameFlowState::instance()->surrenderPending = c.surrendered;
        auto menuWindow = openDialog<InGameMenu>(InGameMenu::definitionName, WindowScope::session());
        ASSERT_TRUE(menuWindow) << name;
        settle();
        EXPECT_EQ(menuWindow->surrender->enabled, c.local && !c.over && !c.surrendered) << name;
        command(*menuWindow, c.choice);
        const std::string result = c.result;
        EXPECT_EQ(closing(*menuWindow), result != "refused") << name;
        const auto questions = open<MessageDialog>();
        EXPECT_EQ(questions.size(), result == "question" ? 1u : 0u) << name;
        if (!questions.empty()) {
            EXPECT_EQ(questions[0]->text->text, "Are you sure you want to surrender?") << name;
        }
        EXPECT_EQ(open<ExitGameDlg>().size(), result == "exitDialog" ? 1u : 0u) << name;
        EXPECT_EQ(GameContext::instance()->gameId, result == "left" ? 0 : 7) << name;
        for (const auto& question : questions)
            question->close();
        for (const auto& dialog : open<ExitGameDlg>())
            dialog->close();
        menuWindow->close();
        GameContext::instance()->localGame = false;
        GameFlowState::instance()->surrenderPending = false;
        settle();
    }
}

// ---- input prompt ----

TEST_F(CommandWindowsTest, PromptsSplitAtTheFirstAmpersandIntoTheTwoLines)
{
    InputPrompt& prompt = *screen->inputPrompt;
    prompt.setPrompts("first", "second");
    EXPECT_EQ(textOf(prompt.prompt), "first");
    EXPECT_EQ(textOf(prompt.subPrompt), "second");

    screen->pushPrompt("select priority target unit");
    EXPECT_EQ(textOf(prompt.prompt), "select priority target unit");
    EXPECT_EQ(textOf(prompt.subPrompt), "");
    screen->pushPrompt("one&two&three");
    EXPECT_EQ(textOf(prompt.prompt), "one");
    EXPECT_EQ(textOf(prompt.subPrompt), "two&three");
    screen->popPrompt();
    EXPECT_EQ(textOf(prompt.prompt), "select priority target unit");
    EXPECT_EQ(textOf(prompt.subPrompt), "");
}

// ---- undo dialog ----

TEST_F(CommandWindowsTest, UndoAndRedoAreEnabledExactlyWhenTheirSideHoldsAnEntry)
{
    auto dialog = openDialog<UndoDialog>(UndoDialog::definitionName, WindowScope::session());
    ASSERT_TRUE(dialog && dialog->undo && dialog->redo);
    EXPECT_FALSE(enabled(dialog->undo));
    EXPECT_FALSE(enabled(dialog->redo));
    dialog->close();

    std::vector<std::string> log;
    UndoStack::instance()->push(std::make_shared<CountingRecord>(log, "a"));
    dialog = openDialog<UndoDialog>(UndoDialog::definitionName, WindowScope::session());
    EXPECT_TRUE(enabled(dialog->undo));
    EXPECT_FALSE(enabled(dialog->redo));
    command(*dialog, "undo");
    EXPECT_FALSE(enabled(dialog->undo));
    EXPECT_TRUE(enabled(dialog->redo));
    command(*dialog, "undo"); // nothing left: only the pop
    command(*dialog, "redo");
    EXPECT_TRUE(enabled(dialog->undo));
    EXPECT_FALSE(enabled(dialog->redo));
    EXPECT_THAT(log, ElementsAre("undo a", "redo a"));
    EXPECT_FALSE(closing(*dialog));
    command(*dialog, "close");
    EXPECT_TRUE(closing(*dialog));
}

// The targeting ends (and refunds its card) before the record runs, as with the keys: a record
// run under an open card would find the gold of the card's charge.
TEST_F(CommandWindowsTest, UndoAndRedoDuringCardTargetingEndTheTargetingBeforeTheRecordRuns)
{
    struct DepthRecord : UndoRecord {
        std::vector<size_t> depths;
        void undo() override { depths.push_back(InputHandlerStack::instance()->handlers().size()); }
        void redo() override { depths.push_back(InputHandlerStack::instance()->handlers().size()); }
    };
    auto record = std::make_shared<DepthRecord>();
    UndoStack::instance()->push(record);
    const size_t base = stack().handlers().size();
    auto dialog = openDialog<UndoDialog>(UndoDialog::definitionName, WindowScope::session());
    for (const char* button : {"undo", "redo"}) {
        SCOPED_TRACE(button);
        push(std::make_shared<RecordingInputHandler>("targeting", std::make_shared<HandlerLog>()));
        ASSERT_EQ(stack().handlers().size(), base + 1);
        command(*dialog, button);
        EXPECT_EQ(stack().handlers().size(), base);
    }
    EXPECT_THAT(record->depths, ElementsAre(base, base));
}

TEST_F(CommandWindowsTest, UndoAllResetsTheTurnsEditingAndCloses)
{
    std::vector<std::string> log;
    UndoStack::instance()->push(std::make_shared<CountingRecord>(log, "a"));
    auto dialog = openDialog<UndoDialog>(UndoDialog::definitionName, WindowScope::session());
    command(*dialog, "undoAll");
    EXPECT_TRUE(traced("resetting edit state"));
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    EXPECT_TRUE(closing(*dialog));
}

// ---- unit orders menu ----

TEST_F(CommandWindowsTest, ClearEmptiesTheUnitsOrdersAndTargetPushesATargetHandlerWhileDisablingItself)
{
    UnitOrdersMenu& orders = *screen->unitOrders;
    std::shared_ptr<Control> target;
    ASSERT_TRUE(orders.findItem("target", target) && target);
    std::shared_ptr<Control> unload;
    ASSERT_TRUE(orders.findItem("unload", unload) && unload);
    EXPECT_FALSE(unload->enabled);
    orders.setUnloadEnabled(true);
    EXPECT_TRUE(unload->enabled);

    unit(tank)->path = {{2, 3}, {2, 4}};
    unit(tank)->target = enemyTank;
    orders.unitId = tank;
    command(orders, "clear");
    EXPECT_THAT(unit(tank)->path, IsEmpty());
    EXPECT_EQ(unit(tank)->target, 0);

    command(orders, "target");
    stack().processPending();
    EXPECT_NE(top<TargetInputHandler>(), nullptr);
    EXPECT_FALSE(target->enabled);
    stack().popToLabel("base");
    stack().processPending();
    EXPECT_TRUE(target->enabled);
}

TEST_F(CommandWindowsTest, AMenuWithoutUnloadOrTargetItemsIgnoresTheSetters)
{
    auto bare = objectFromText<UnitOrdersMenu>("object UnitOrdersMenu { items = array { object ButtonControl { name = \"clear\"; } } }");
    ASSERT_TRUE(bare);
    bare->setUnloadEnabled(true);
    bare->setTargeting(true);
    std::shared_ptr<Control> clear;
    ASSERT_TRUE(bare->findItem("clear", clear) && clear);
    EXPECT_TRUE(clear->enabled);
}
