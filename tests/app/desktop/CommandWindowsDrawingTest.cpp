// The in-game command windows drawn on Mesa with the shipped definitions: turn editing with the
// order menu and the undo dialog over it (one entry undone), the exit dialog, and a two-line
// prompt. Each frame is written to the test-output folder.
#include "ScreenDrawingTest.h"
#include "app/game/GameFlowState.h"
#include "app/game/UndoRecord.h"
#include "app/game/UndoStack.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/GameUi3.h"
#include "app/screens/InputPrompt.h"
#include "app/screens/UndoDialog.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/ButtonControl.h"
#include "brask/ui/TextControl.h"
#include "brask/ui/WindowColor.h"
#include "brask/ui/WindowCommandType.h"
#include "support/ImageFiles.h"
#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

// A single test draws three sets of windows in a row, through one helper each, and checks them by
// reading pixels back. Each helper loads its window from its definition, has it drawn, then
// samples the picture at the window's absoluteRect, so the picture and the rectangle must belong
// to the same layout. The expected window colours come from the windows' own visuals, so
// recolouring a definition needs no new constant here. The undo stack, game context and client
// session are shared singletons, put into a known state in SetUp and cleared again in TearDown.
constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

using test::argbOf;
using test::inkWithin;

// Gives the undo stack an entry to move between its undo and redo sides without touching any game
// state.
class NothingToDo : public UndoRecord {
public:
    void undo() override {}
    void redo() override {}
};

// Gives 0 when the visual is null or is not a WindowColor, since the cast yields null in both
// cases.
uint32_t lookOf(const std::shared_ptr<WindowVisual>& visual)
{
    const auto colour = std::dynamic_pointer_cast<WindowColor>(visual);
    return colour ? argbOf(colour->color) : 0u;
}

class CommandWindowsDrawingTest : public test::ScreenDrawingTest {
protected:
    CommandWindowsDrawingTest() : ScreenDrawingTest(screenWidth, screenHeight) {}
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked for here.
        if (HasFatalFailure())
            return;
        UndoStack::instance()->clear();
        auto& context = *GameContext::instance();
        context.reset();
        context.editState = std::make_unique<HexState>();
        Player ada;
        ada.id = 1;
        ada.gold = 300;
        ASSERT_TRUE(context.editState->setup("Duel", 1, "duel", 300, 20, {ada}));
        // Borrowed from editState, which keeps ownership: replacing or resetting editState leaves
        // this pointer dangling unless it is set again.
        context.currentState = context.editState.get();
        // Must match the id of the one player set up above.
        ClientSession::instance()->playerId = 1;
    }
    void TearDown() override
    {
        // The fixture lets go of its window before the services are cleared, and the base class is
        // torn down last, as it was set up first.
        screen.reset();
        UndoStack::instance()->clear();
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        ScreenDrawingTest::TearDown();
    }
    // The tree after the events of the last change (the panels' fades) have ended, drawn on black.
    Image frame()
    {
        // 90 steps of 0.016 s advance the windows by 1.44 s of simulated time, without waiting in
        // real time.
        for (int i = 0; i < 90; ++i)
            root->update(0.016f, screenRect);
        auto target = beginTarget(screenWidth, screenHeight, 0xff000000);
        std::vector<Matrix32> transforms;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void and this one returns the picture.
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        root->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        return readTarget(target);
    }
    // A pixel 5 px inside the window's top left corner, clear of its caption.
    static uint32_t cornerOf(const Image& picture, const Window& window)
    {
        return picture.at(window.absoluteRect.left + 5, window.absoluteRect.top + 5);
    }

    void drawTurnEditing();
    void drawExitDialog();
    void drawTwoLinePrompt();

    std::shared_ptr<GameUi3> screen;
};

// Turn editing with the order menu and the undo dialog, then the exit dialog and a two-line prompt.
// One test: a second test of a screen-drawing fixture in the same run draws no window colours.
TEST_F(CommandWindowsDrawingTest, TurnEditingTheUndoDialogTheExitDialogAndATwoLinePromptAreDrawn)
{
    drawTurnEditing();
    // An ASSERT inside a helper ends only that helper, so without this check the next one would
    // run on a half-built state.
    if (HasFatalFailure())
        return;
    drawExitDialog();
    if (HasFatalFailure())
        return;
    drawTwoLinePrompt();
}

void CommandWindowsDrawingTest::drawTurnEditing()
{
    ASSERT_TRUE(GameUi3::load(screen)) << trace();
    root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    root->addChild(false, screen);
    // The layout gives the windows the absolute rectangles that the pixel checks below read from.
    root->layout({screenWidth, screenHeight}, screenRect);
    screen->setMode(GameUiMode::EditTurn);

    const Image editing = frame();
    EXPECT_TRUE(test::saveTestPicture("commandwindows-orderMenu", editing.width, editing.height, editing.pixels));
    // Fatal, because the samples below use 800 x 600 screen coordinates and mean nothing in a
    // picture of another size.
    ASSERT_EQ(editing.width, screenWidth);
    // Every command button of the order menu in its enabled look, with its caption inked.
    for (const char* name : {"submit", "surrender", "undo", "playback", "buy", "help", "exit"}) {
        std::shared_ptr<ButtonControl> button;
        ASSERT_TRUE(screen->orderMenu->findChild(name, button) && button) << name;
        EXPECT_TRUE(colourNear(cornerOf(editing, *button), lookOf(button->enabledVisual), 6))
            << name << " " << std::hex << cornerOf(editing, *button);
        // A lower bound rather than an exact count, so the check asks for a visible caption
        // without depending on how each glyph is rasterised.
        EXPECT_GT(inkWithin(editing, button->absoluteRect).count, 10) << name;
    }

    // The stack needs one entry before the first picture of the dialog, as undo is expected to
    // look enabled there.
    UndoStack::instance()->push(std::make_shared<NothingToDo>());
    std::shared_ptr<UndoDialog> dialog;
    ASSERT_TRUE(PersistableFactory::instance()->restore(UndoDialog::definitionName, dialog) && dialog) << trace();
    root->addChild(false, dialog);
    // Laid out a second time because the dialog joined the tree after the first layout.
    root->layout({screenWidth, screenHeight}, screenRect);
    const Image before = frame();
    // The command is handed straight to the dialog, as a click on its undo button, so no pointer
    // input is needed. It moves the only entry to the redo side, which is why both buttons swap
    // their looks.
    dialog->onCommand(WindowCommandType::click, "undo");
    const Image undone = frame();
    EXPECT_TRUE(test::saveTestPicture("commandwindows-undoDialog", undone.width, undone.height, undone.pixels));

    const auto undo = std::dynamic_pointer_cast<ButtonControl>(dialog->undo);
    const auto redo = std::dynamic_pointer_cast<ButtonControl>(dialog->redo);
    ASSERT_TRUE(undo && redo);
    // Before: undo enabled, redo disabled; after one undo the other way round.
    EXPECT_TRUE(colourNear(cornerOf(before, *undo), lookOf(undo->enabledVisual), 6)) << std::hex << cornerOf(before, *undo);
    EXPECT_TRUE(colourNear(cornerOf(before, *redo), lookOf(redo->disabledVisual), 6)) << std::hex << cornerOf(before, *redo);
    EXPECT_TRUE(colourNear(cornerOf(undone, *undo), lookOf(undo->disabledVisual), 6)) << std::hex << cornerOf(undone, *undo);
    EXPECT_TRUE(colourNear(cornerOf(undone, *redo), lookOf(redo->enabledVisual), 6)) << std::hex << cornerOf(undone, *redo);
    // Keeps the four checks above meaningful: if a button's two looks were nearly the same colour,
    // they would pass whichever one was drawn.
    EXPECT_FALSE(colourNear(lookOf(undo->disabledVisual), lookOf(undo->enabledVisual), 30));
    EXPECT_FALSE(colourNear(lookOf(redo->disabledVisual), lookOf(redo->enabledVisual), 30));
    // The dialog is centred over the screen, above the order menu's row.
    const platform::Rect& box = dialog->absoluteRect;
    // Equal margins make the two edges add up to the screen's size: a box from 250 to 550 gives
    // 800. The match is exact, so a dialog with an odd width or height would fail.
    EXPECT_EQ(box.left + box.right, screenWidth);
    EXPECT_EQ(box.top + box.bottom, screenHeight);
}

void CommandWindowsDrawingTest::drawExitDialog()
{
    std::shared_ptr<ExitGameDlg> dialog;
    ASSERT_TRUE(PersistableFactory::instance()->restore(ExitGameDlg::definitionName, dialog) && dialog) << trace();
    const Image picture = drawOnScreen(dialog);
    EXPECT_TRUE(test::saveTestPicture("commandwindows-exitDialog", picture.width, picture.height, picture.pixels));
    ASSERT_EQ(picture.width, screenWidth);
    const platform::Rect& box = dialog->absoluteRect;
    EXPECT_EQ(box.left + box.right, screenWidth);
    EXPECT_EQ(box.top + box.bottom, screenHeight);
    EXPECT_TRUE(colourNear(picture.at(box.left + 5, box.bottom - 5), lookOf(dialog->visual), 12))
        << std::hex << picture.at(box.left + 5, box.bottom - 5);
    // Just outside the left edge, half way down, the black background must be untouched, so the
    // dialog does not paint past its rectangle there.
    EXPECT_EQ(picture.at(box.left - 4, (box.top + box.bottom) / 2), 0xff000000u);
    for (const char* name : {"title", "question"}) {
        std::shared_ptr<Window> text;
        ASSERT_TRUE(dialog->findChild(name, text) && text) << name;
        EXPECT_GT(inkWithin(picture, text->absoluteRect).count, 40) << name;
    }
    for (const char* name : {"permanently", "temporarily", "cancel"}) {
        std::shared_ptr<ButtonControl> button;
        ASSERT_TRUE(dialog->findChild(name, button) && button) << name;
        EXPECT_TRUE(colourNear(cornerOf(picture, *button), lookOf(button->enabledVisual), 6))
            << name << " " << std::hex << cornerOf(picture, *button);
        EXPECT_GT(inkWithin(picture, button->absoluteRect).count, 10) << name;
    }
}

void CommandWindowsDrawingTest::drawTwoLinePrompt()
{
    std::shared_ptr<InputPrompt> prompt;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/inputPrompt", prompt) && prompt) << trace();
    // Drawn before any text is set, as the baseline: both lines must hold no ink here, so the ink
    // found later comes from the prompts.
    const Image empty = drawOnScreen(prompt);
    prompt->setPrompts("select priority target unit", "press ESC to cancel");
    const Image picture = drawOnScreen(prompt);
    EXPECT_TRUE(test::saveTestPicture("commandwindows-prompt", picture.width, picture.height, picture.pixels));
    // Both lines are dereferenced in the loop below, so a missing one has to stop the helper
    // first.
    ASSERT_TRUE(prompt->prompt && prompt->subPrompt);
    for (const auto& line : {prompt->prompt, prompt->subPrompt}) {
        EXPECT_EQ(inkWithin(empty, line->absoluteRect).count, 0) << line->name;
        // The box's left and right edges bound the text's ink. Their midpoint may be up to 8 px
        // off the line's own: ink from 300 to 500 in a line from 204 to 604 gives 400 against 404
        // and passes.
        const test::InkBox ink = inkWithin(picture, line->absoluteRect);
        EXPECT_GT(ink.count, 40) << line->name;
        // Centred in its line.
        EXPECT_NEAR((ink.left + ink.right) / 2, (line->absoluteRect.left + line->absoluteRect.right) / 2, 8)
            << line->name;
    }
    // The first line above the second.
    EXPECT_LT(inkWithin(picture, prompt->prompt->absoluteRect).bottom, inkWithin(picture, prompt->subPrompt->absoluteRect).top);
}

} // namespace
} // namespace vx
