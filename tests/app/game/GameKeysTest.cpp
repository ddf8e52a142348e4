/*
 * Drives the base input handlers with made-up key, mouse and wheel events and checks what they do
 * to the camera, the world, the undo stack, the selection and the chat box. The fixture stacks
 * them over a recording handler, so an event they consume never appears in bottom->events, while
 * one they let through becomes its newest entry. Tests send input through small helpers and then
 * read the shared singletons and the handlers' own fields. Stack changes are followed by
 * processPending() before anything relies on them. The singletons outlive a test, so TearDown puts
 * back the flags changed here before the base fixture cleans up.
 */
#include "TurnEditingTest.h"

#include "app/DisplaySettings.h"
#include "app/game/CameraInputHandler.h"
#include "app/game/EdgeScrollInputHandler.h"
#include "app/game/GameInputHandler.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/PickerInputHandler.h"
#include "app/game/UndoRecord.h"
#include "app/game/UnitSelectedHandler.h"
#include "app/screens/ChatBox.h"
#include "game/UnitPopupHandler.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessCursor.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/HexTransform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Scan codes.
constexpr int32_t keyW = 0x11;
constexpr int32_t keyD = 0x20;
constexpr int32_t keyS = 0x1F;
constexpr int32_t keyA = 0x1E;
constexpr int32_t keyM = 0x32;
constexpr int32_t leftShift = 0x2A;
constexpr int32_t leftCtrl = 0x1D;
constexpr int32_t keyZ = 0x2C;
constexpr int32_t keyY = 0x15;
constexpr int32_t keyT = 0x14;
constexpr int32_t keyG = 0x22;
constexpr int32_t keyV = 0x2F;
constexpr int32_t space = 0x39;
constexpr int32_t enter = 0x1C;
constexpr int32_t slash = 0x35;

// Notes, when it runs, which handlers are on the stack.
class NotingRecord : public UndoRecord {
public:
    // The vector is held by reference and must outlive every undo or redo of this record. The undo
    // stack may still own the record after the test body ends, which does no harm as long as
    // nobody runs it then.
    explicit NotingRecord(std::vector<std::string>& log) : log_(log) {}
    void undo() override { note("undo"); }
    void redo() override { note("redo"); }

private:
    // The back of the handler list is the top of the stack. An edit still in progress would
    // therefore be named here instead of the topmost base handler.
    void note(const std::string& what)
    {
        log_.push_back(what + " over " + InputHandlerStack::instance()->handlers().back()->name());
    }
    std::vector<std::string>& log_;
};

// The four base handlers as the application installs them, below "base", over the recording
// handler that shows what they let through; an online game in turn editing.
class GameKeysTest : public TurnEditingTest {
protected:
    void SetUp() override
    {
        TurnEditingTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Takes off what the base fixture pushed, and applies it before the same bottom handler is
        // pushed again.
        stack().popToLabel("empty");
        stack().processPending();
        bottom->events.clear();
        for (const std::shared_ptr<InputHandler>& handler :
             std::initializer_list<std::shared_ptr<InputHandler>>{bottom, game, picker, camera, edges})
            stack().pushHandler(handler);
        // Marks the depth of the five handlers. Tests compare the stack with baseNames() to see
        // that an input has ended and the stack is back here.
        stack().setLabel("base");
        stack().processPending();
        // A game id other than 0 counts as an open game; without it the game keys pass through
        // unused.
        GameContext::instance()->gameId = 7;
        GameFlowState::instance()->clientState = ClientState::EditTurn;
        // Kept apart from currentCamera, because holding M swaps another camera in and the tests
        // still need the game's own one.
        view = currentCamera;
        // A known starting point: the panning test expects the cursor to return to exactly this
        // position.
        cursor().setPosition({300, 200});
    }
    void TearDown() override
    {
        // An ASSERT can leave a test between a press and its release, and
        // GameKeysActOnlyWhileAGameIsOpen ends with T still held, so these flags are reset here
        // whatever the test did.
        GameFlowState::instance()->clientState = ClientState::Start;
        DisplaySettings::instance()->fullScreen = true;
        World::instance()->gameObjectsHidden = false;
        WindowManager::instance()->uiVisible = true;
        cursor().show(true);
        TurnEditingTest::TearDown();
    }

    static platform::HeadlessCursor& cursor()
    {
        // The cast holds only because the tests run on the headless platform, whose cursor can be
        // placed freely.
        return static_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }
    // Puts the selection on the stack directly, without a click, and with orders shown. For the
    // tank this leaves a MoveInputHandler on top, which several tests rely on.
    void select(int32_t id) { push(std::make_shared<UnitSelectedHandler>(true, unit(id))); }
    void keyUp(int32_t scanCode) { send({InputEvent::keyUp, scanCode, 0, 0}); }
    // Sends only the relative movement and does not move the cursor. A test that needs both sets
    // the cursor position first.
    void mouseMove(int32_t dx, int32_t dy) { send({InputEvent::mouseMove, dx, dy, 0}); }
    // Whether the newest event the handlers let through is this one.
    bool passedOn(const InputEvent& event) const { return !bottom->events.empty() && bottom->events.back() == event; }
    // From the bottom to the top, so the last name is the handler that sees an event first.
    std::vector<std::string> baseNames() const
    {
        return {"map", "GameInputHandler", "PickerInput", "CameraInput", "EdgeScrollInputHandler"};
    }
    std::vector<std::shared_ptr<ChatBox>> chatBoxes() const { return windows.shown<ChatBox>(); }

    // The fixture shares these handlers with the stack so that tests can read their state, such as
    // ctrlHeld, heldKeys and scrolling.
    std::shared_ptr<GameInputHandler> game = std::make_shared<GameInputHandler>();
    std::shared_ptr<PickerInputHandler> picker = std::make_shared<PickerInputHandler>();
    std::shared_ptr<CameraInputHandler> camera = std::make_shared<CameraInputHandler>();
    std::shared_ptr<EdgeScrollInputHandler> edges = std::make_shared<EdgeScrollInputHandler>();
    std::shared_ptr<Camera> view;
};

TEST_F(GameKeysTest, EachMovementKeyMovesTheCameraAndGoesOnToTheHandlersBelow)
{
    // Several scan codes may share a direction. W, D, S and A give 0, 2, 4 and 6, a clockwise
    // circle whose odd numbers are the diagonals.
    const struct {
        int32_t scanCode;
        int32_t direction;
    } keys[] = {{keyW, 0}, {0xC8, 0}, {keyD, 2}, {0xCD, 2}, {keyS, 4}, {0xD0, 4},
                {keyA, 6}, {0xCB, 6}, {0x0D, 8}, {0xC9, 8}, {0x0C, 9}, {0xD1, 9}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.scanCode);
        key(k.scanCode);
        EXPECT_TRUE(view->edgeScrolling);
        EXPECT_EQ(view->scrollDirection, k.direction);
        EXPECT_TRUE(passedOn({InputEvent::keyDown, k.scanCode, 0, 0}));
        // The release has to come before the next entry: with W still held, D would give the
        // diagonal 1 and not 2.
        keyUp(k.scanCode);
        EXPECT_FALSE(view->edgeScrolling);
        EXPECT_TRUE(passedOn({InputEvent::keyUp, k.scanCode, 0, 0}));
    }
    // Each release must remove its own entry, or a leftover direction would combine with the next
    // key pressed.
    EXPECT_THAT(camera->heldKeys, IsEmpty());
}

TEST_F(GameKeysTest, TwoNewestHeldKeysAtRightAnglesGiveADiagonal)
{
    key(keyW);
    key(keyD);
    EXPECT_EQ(view->scrollDirection, Camera::scrollForwardRight);
    keyUp(keyW);
    // D was held all along, so releasing W falls back to it without a new press.
    EXPECT_EQ(view->scrollDirection, Camera::scrollRight);
    key(keyW);
    key(keyS);
    // D, W, S held: only the two newest count, and opposite keys do not combine.
    EXPECT_EQ(view->scrollDirection, Camera::scrollBack);
    keyUp(keyS);
    keyUp(keyW);
    keyUp(keyD);
    EXPECT_FALSE(view->edgeScrolling);

    key(keyW);
    key(keyD);
    key(keyS);
    // W is the oldest of the three and is ignored. D and S are the newest two and stand at right
    // angles, so they combine.
    EXPECT_EQ(view->scrollDirection, Camera::scrollBackRight);
    keyUp(keyS);
    keyUp(keyD);
    keyUp(keyW);

    key(keyA);
    key(keyW);
    EXPECT_EQ(view->scrollDirection, Camera::scrollForwardLeft);
    // A held key pressed again becomes the newest.
    key(keyA);
    EXPECT_EQ(view->scrollDirection, Camera::scrollForwardLeft);
    // The newest key is last. The second press of A turned the order left, forward into forward,
    // left; the diagonal is the same either way, so only this list shows the change.
    EXPECT_THAT(camera->heldKeys, ElementsAre(Camera::scrollForward, Camera::scrollLeft));
    keyUp(keyA);
    EXPECT_EQ(view->scrollDirection, Camera::scrollForward);
    EXPECT_TRUE(view->edgeScrolling);
}

TEST_F(GameKeysTest, ShiftPansWithAHiddenPinnedCursorWithoutEndingAnInput)
{
    select(tank);
    // Panning follows the ground under a tilted view.
    view->angles = {0.0f, 1.0f, 0.0f};
    // The angles are written straight into the field, so the view has to be rebuilt before its
    // position is read or input uses it.
    view->rebuildView();
    const Vector3 before = view->position();
    key(leftShift);
    EXPECT_FALSE(cursor().visible());
    EXPECT_TRUE(traced("shift key hide cursor"));

    // The system moves the cursor; the handler puts it back and pans by the movement.
    cursor().setPosition({340, 180});
    // Drops whatever the shift press may have passed on, so that the check below speaks of the
    // movement alone.
    bottom->events.clear();
    // The movement matches the cursor's jump: 300 + 40 = 340 and 200 - 20 = 180. Afterwards the
    // cursor must be back at 300, 200.
    mouseMove(40, -20);
    EXPECT_EQ(cursor().position().x, 300);
    EXPECT_EQ(cursor().position().y, 200);
    EXPECT_TRUE(bottom->events.empty()) << "the movement was consumed";
    const Vector3 panned = view->position();
    EXPECT_NE(panned.x, before.x);
    // Even with a tilted view the pan stays level, so only x and z may change.
    EXPECT_FLOAT_EQ(panned.y, before.y);
    EXPECT_NE(top<MoveInputHandler>(), nullptr) << "path entry goes on";

    keyUp(leftShift);
    EXPECT_TRUE(cursor().visible());
    EXPECT_TRUE(traced("shift key show cursor"));
    // The same movement as before, now without shift: it leaves the camera alone and reaches the
    // bottom handler.
    mouseMove(40, -20);
    EXPECT_EQ(view->position(), panned);
    EXPECT_TRUE(passedOn({InputEvent::mouseMove, 40, -20, 0}));
}

TEST_F(GameKeysTest, TheWheelZoomsAlsoDuringAnInput)
{
    select(tank);
    const float height = view->position().y;
    send({InputEvent::wheel, 120, 0, 0});
    // A wheel delta of 120 lowers the camera by 1.2, which is 0.01 for each unit of delta.
    EXPECT_FLOAT_EQ(view->position().y, height - 1.2f);
    EXPECT_TRUE(bottom->events.empty());
    EXPECT_NE(top<MoveInputHandler>(), nullptr);
}

TEST_F(GameKeysTest, HoldingMShowsTheWholeTerrainFromStraightAbove)
{
    Vector3 low;
    Vector3 high;
    terrain->bounds(low, high);
    key(keyM);
    // The overview is a second camera. The game's own camera is not moved, so releasing M only has
    // to put it back.
    ASSERT_NE(currentCamera, view);
    ASSERT_NE(currentCamera, nullptr);
    EXPECT_TRUE(currentCamera->orthographic);
    // A pitch of half pi looks straight down.
    EXPECT_NEAR(currentCamera->angles.y, std::numbers::pi_v<float> / 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(currentCamera->position().x, (low.x + high.x) / 2.0f);
    EXPECT_FLOAT_EQ(currentCamera->position().z, (low.z + high.z) / 2.0f);
    EXPECT_FLOAT_EQ(currentCamera->position().y, currentCamera->maxPosition().y) << "clamped by its bounds";
    // The extent spans the screen's shorter side: the map fits both ways, touching on one.
    const auto across = static_cast<float>(currentCamera->screenWidth);
    const auto down = static_cast<float>(currentCamera->screenHeight);
    const float shorter = std::min(across, down);
    // orthoScale covers the shorter side and the longer side sees proportionally more. On a screen
    // of 800 by 600 with a scale of 30, the view is 30 * 800 / 600 = 40 wide and 30 deep.
    const float seenWide = currentCamera->orthoScale * across / shorter;
    const float seenDeep = currentCamera->orthoScale * down / shorter;
    // The factor leaves room for float rounding where the terrain fits exactly.
    EXPECT_GE(seenWide, (high.x - low.x) * 0.9999f);
    EXPECT_GE(seenDeep, (high.z - low.z) * 0.9999f);
    // The smaller of the two margins must be zero. Otherwise the map would fit but be shown
    // smaller than it could be.
    EXPECT_NEAR(std::min(seenWide - (high.x - low.x), seenDeep - (high.z - low.z)), 0.0f, 1e-3f);
    EXPECT_FALSE(WindowManager::instance()->uiVisible);

    // Everything else is taken while the map shows.
    key(keyW);
    send({InputEvent::wheel, 120, 0, 0});
    // The list has not been cleared since the test began, so this also shows that the press of M
    // itself was consumed.
    EXPECT_TRUE(bottom->events.empty());
    EXPECT_FALSE(view->edgeScrolling);

    keyUp(keyM);
    EXPECT_EQ(currentCamera, view);
    EXPECT_TRUE(WindowManager::instance()->uiVisible);
    EXPECT_EQ(handlerNames(), baseNames());
}

TEST_F(GameKeysTest, MWithoutATerrainShowsNothing)
{
    World::instance()->setTerrain(nullptr);
    key(keyM);
    EXPECT_EQ(currentCamera, view);
    EXPECT_TRUE(WindowManager::instance()->uiVisible);
    EXPECT_EQ(handlerNames(), baseNames());
    // The handler for M is refused when it cannot activate, which leaves the camera, the windows
    // and the stack as they were.
    EXPECT_TRUE(traced("input handler activate failed"));
}

TEST_F(GameKeysTest, TheCursorAtAScreenEdgeScrollsOnlyInFullScreen)
{
    // The right and bottom bounds lie one past the last pixel, hence the - 1 in the table below.
    const platform::Rect s = ScreenRect::instance()->rect();
    const int32_t midX = (s.left + s.right) / 2;
    const int32_t midY = (s.top + s.bottom) / 2;
    const struct {
        platform::Point at;
        int32_t direction;
    } edgesAndCorners[] = {
        {{midX, s.top}, 0},          {{s.right - 1, s.top}, 1},      {{s.right - 1, midY}, 2},
        {{s.right - 1, s.bottom - 1}, 3}, {{midX, s.bottom - 1}, 4}, {{s.left, s.bottom - 1}, 5},
        {{s.left, midY}, 6},         {{s.left, s.top}, 7},
    };
    // The directions run clockwise from the top edge, with the corners on the odd numbers, as for
    // the movement keys.
    for (const auto& e : edgesAndCorners) {
        SCOPED_TRACE(e.direction);
        cursor().setPosition(e.at);
        // Placing the cursor sends no event, so a movement has to follow before the handler looks
        // at the position.
        mouseMove(1, 1);
        EXPECT_TRUE(view->edgeScrolling);
        EXPECT_EQ(view->scrollDirection, e.direction);
        EXPECT_TRUE(traced("start scroll " + std::to_string(e.direction)));
        EXPECT_TRUE(passedOn({InputEvent::mouseMove, 1, 1, 0}));
    }
    cursor().setPosition({midX, midY});
    mouseMove(1, 1);
    EXPECT_FALSE(view->edgeScrolling);
    EXPECT_FALSE(edges->scrolling);
    EXPECT_TRUE(traced("stop scroll"));

    DisplaySettings::instance()->fullScreen = false;
    // The left edge gave direction 6 in full screen; in a window the same position must start
    // nothing.
    cursor().setPosition({s.left, midY});
    mouseMove(-1, 0);
    EXPECT_FALSE(view->edgeScrolling);
    EXPECT_FALSE(edges->scrolling);
}

// Reaching an edge is the edge scroll's press: while a modal window is up it starts nothing, as
// no key or wheel moves the map then; a scroll begun before the window came still ends when the
// pointer leaves the edge.
TEST_F(GameKeysTest, AnEdgeStartsNoScrollWhileAModalWindowHoldsTheInput)
{
    const platform::Rect s = ScreenRect::instance()->rect();
    const int32_t midX = (s.left + s.right) / 2;
    const int32_t midY = (s.top + s.bottom) / 2;
    cursor().setPosition({s.left, midY});
    mouseMove(-1, 0);
    ASSERT_TRUE(view->edgeScrolling);

    auto dialog = std::make_shared<Window>();
    dialog->name = "gameKeysDialog";
    dialog->size = {100, 100};
    dialog->wantsModal = true;
    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
    // Without this the checks below would not be testing a modal window at all.
    ASSERT_TRUE(WindowManager::instance()->holdsInput());
    cursor().setPosition({midX, midY});
    mouseMove(1, 0);
    EXPECT_FALSE(view->edgeScrolling) << "leaving the edge ends the scroll";
    // Two different edges are tried, both reached while the dialog is already up.
    for (const platform::Point at : {platform::Point{midX, s.top}, platform::Point{s.right - 1, midY}}) {
        cursor().setPosition(at);
        mouseMove(1, 1);
        EXPECT_FALSE(view->edgeScrolling) << at.x << ", " << at.y;
        EXPECT_FALSE(edges->scrolling);
    }

    dialog->markRemoved();
    // markRemoved() only marks the dialog; the update takes it out and releases the input.
    WindowManager::instance()->update(0.0f);
    ASSERT_FALSE(WindowManager::instance()->holdsInput());
    // The cursor still rests on the right edge from the last round of the loop, so the dialog's
    // absence is the only difference.
    mouseMove(1, 1);
    EXPECT_TRUE(view->edgeScrolling) << "the edge scrolls again once the dialog is gone";
}

TEST_F(GameKeysTest, GameKeysActOnlyWhileAGameIsOpen)
{
    // With id 0 and no local game, no game is open, and the keys must reach the bottom handler
    // unchanged.
    GameContext::instance()->gameId = 0;
    for (const int32_t k : {keyT, keyG, keyV, space, enter}) {
        SCOPED_TRACE(k);
        key(k);
        EXPECT_TRUE(passedOn({InputEvent::keyDown, k, 0, 0}));
    }
    EXPECT_FALSE(World::instance()->gameObjectsHidden);
    EXPECT_TRUE(terrain->gridVisible);
    EXPECT_FALSE(game->pathsShown);
    // Ctrl is followed always.
    bottom->events.clear();
    key(leftCtrl);
    EXPECT_TRUE(game->ctrlHeld);
    keyUp(leftCtrl);
    EXPECT_FALSE(game->ctrlHeld);
    // Unlike the keys above, both the press and the release of Ctrl are consumed.
    EXPECT_TRUE(bottom->events.empty());

    // An offline game is a game too.
    GameContext::instance()->localGame = true;
    // The game id is still 0 here, so the local game alone is enough to make the key act.
    key(keyT);
    EXPECT_TRUE(World::instance()->gameObjectsHidden);
}

TEST_F(GameKeysTest, HeldTHidesTheUnitsFromDrawingAndPicking)
{
    key(keyT);
    EXPECT_TRUE(World::instance()->gameObjectsHidden);
    EXPECT_TRUE(game->unitsHidden);
    // The own tank stands on this hex. The same click after the release selects it, which shows
    // that hiding was what prevented the pick.
    leftClick({2, 2});
    EXPECT_EQ(handlerNames(), baseNames()) << "nothing picked";
    keyUp(keyT);
    EXPECT_FALSE(World::instance()->gameObjectsHidden);
    leftClick({2, 2});
    EXPECT_NE(top<MoveInputHandler>(), nullptr);
}

TEST_F(GameKeysTest, GFlipsTheGridStartingShownAndVHoldsThePaths)
{
    key(keyG);
    EXPECT_FALSE(terrain->gridVisible);
    EXPECT_TRUE(passedOn({InputEvent::keyDown, keyG, 0, 0}));
    key(keyG);
    EXPECT_TRUE(terrain->gridVisible);

    // G was let through above, while V must be consumed in both directions, so the list starts
    // empty.
    bottom->events.clear();
    key(keyV);
    EXPECT_TRUE(game->pathsShown);
    keyUp(keyV);
    EXPECT_FALSE(game->pathsShown);
    EXPECT_TRUE(bottom->events.empty());
    // A release without the press is not the handler's.
    keyUp(keyV);
    EXPECT_TRUE(passedOn({InputEvent::keyUp, keyV, 0, 0}));
}

TEST_F(GameKeysTest, SpaceFliesToTheHeadquarters)
{
    // Tilted as the game's camera is.
    view->angles = {0.0f, 0.8f, 0.0f};
    view->rebuildView();
    key(space);
    EXPECT_FALSE(view->movingToTarget) << "no headquarters yet";
    // Any unit id will do as the headquarters; the own bunker has a known position.
    state->findPlayer(local)->hqId = ownBunker;
    key(space);
    // The ground position is two-dimensional: its y is the world's z, as the sums below use it.
    const Vector2 ground = HexTransform(HexTerrain::hexSize).hexToWorld(unit(ownBunker)->position);
    EXPECT_TRUE(view->movingToTarget);
    // The flight has only begun, so the test reads the target and not the camera's position.
    EXPECT_FLOAT_EQ(view->target.y, 50.0f);
    // Behind the headquarters, turned to look over it.
    const float across = (ground.x - view->target.x) * std::cos(view->angles.x) -
                         (ground.y - view->target.z) * std::sin(view->angles.x);
    // The offset from the target to the headquarters is turned by the yaw into a sideways and a
    // forward part. At a yaw of 0 they are simply the differences in x and in z. No sideways part
    // and a positive forward part put the headquarters straight ahead.
    const float along = (ground.x - view->target.x) * std::sin(view->angles.x) +
                        (ground.y - view->target.z) * std::cos(view->angles.x);
    EXPECT_NEAR(across, 0.0f, 1e-3f);
    EXPECT_GT(along, 0.0f);
}

TEST_F(GameKeysTest, UndoAndRedoEndTheEditInProgressBeforeTheRecordRuns)
{
    std::vector<std::string> log;
    UndoStack::instance()->push(std::make_shared<NotingRecord>(log));
    auto edit = std::make_shared<RecordingInputHandler>("edit", std::make_shared<HandlerLog>());
    push(edit);

    key(keyZ);
    // The record sits ready on the undo stack, so an undo without Ctrl would show in the log.
    EXPECT_THAT(log, IsEmpty()) << "Z alone is no undo";
    key(leftCtrl);
    key(keyZ);
    // With the edit still on the stack this would read "undo over edit", so the name proves the
    // order: first the edit ends, then the record runs.
    EXPECT_THAT(log, ElementsAre("undo over EdgeScrollInputHandler"));
    EXPECT_EQ(handlerNames(), baseNames());

    push(edit);
    // Ctrl is still held from the undo, so this is already Ctrl+Y.
    key(keyY);
    EXPECT_THAT(log, ElementsAre("undo over EdgeScrollInputHandler", "redo over EdgeScrollInputHandler"));
    EXPECT_EQ(handlerNames(), baseNames());
    // The undo took the count from 1 to 0 and the redo brought it back to 1.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);

    keyUp(leftCtrl);
    // With Ctrl released, Z must leave the record where it is.
    key(keyZ);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
}

TEST_F(GameKeysTest, CtrlZDuringPathEntryTakesThePathBack)
{
    select(tank);
    // The right click enters a path to this hex and records it as one undo step.
    rightClick({4, 2});
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
    ASSERT_FALSE(orders(tank).path.empty());
    key(leftCtrl);
    key(keyZ);
    EXPECT_TRUE(orders(tank).path.empty());
    key(keyY);
    EXPECT_FALSE(orders(tank).path.empty());
    keyUp(leftCtrl);
}

TEST_F(GameKeysTest, EnterAndSlashOpenTheChatBoxOnlyOnlineWithARoom)
{
    key(enter);
    EXPECT_THAT(chatBoxes(), IsEmpty()) << "no chat room";

    // A chat room is now set, so only the local game can keep the box from opening.
    screen->chatRoomId = 5;
    GameContext::instance()->localGame = true;
    key(enter);
    EXPECT_THAT(chatBoxes(), IsEmpty()) << "offline";

    GameContext::instance()->localGame = false;
    key(slash);
    EXPECT_TRUE(passedOn({InputEvent::keyDown, slash, 0, 0}));
    auto boxes = chatBoxes();
    ASSERT_EQ(boxes.size(), 1u) << windows.trace();
    const std::shared_ptr<ChatBox> box = boxes.front();
    // The slash that opens the box also becomes its first character; Enter opens it empty, as
    // checked at the end.
    EXPECT_EQ(box->editBox->text, "/");
    EXPECT_TRUE(box->moveToFront);
    EXPECT_EQ(WindowManager::instance()->focus(), box->editBox);
    // The box holds its client weakly, so it has to be locked for the comparison.
    EXPECT_EQ(box->client.lock(), screen->logChatView());
    settle();
    // The flag is a request that is cleared once the window has been moved.
    EXPECT_FALSE(box->moveToFront);
    const auto& onRoot = WindowManager::instance()->root()->getChildren();
    const auto boxAt = std::find(onRoot.begin(), onRoot.end(), box);
    const auto screenAt = std::find(onRoot.begin(), onRoot.end(), screen);
    ASSERT_NE(boxAt, onRoot.end());
    // Later children of the root lie in front of earlier ones.
    EXPECT_GT(std::distance(onRoot.begin(), boxAt), std::distance(onRoot.begin(), screenAt))
        << "moved in front of the root screen";

    // Escape in the box closes it without sending.
    WindowManager::instance()->handleInput({InputEvent::keyDown, escape, 0, 0});
    // The Escape went to the window manager directly, not through the handler stack. Settling then
    // removes the closed box.
    settle();
    EXPECT_THAT(chatBoxes(), IsEmpty());

    key(enter);
    boxes = chatBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->editBox->text, "");
}

TEST_F(GameKeysTest, ALeftClickSelectsOneUnitOffersSeveralAndEndsOnOpenGround)
{
    // One own unit: selected with its orders.
    leftClick({2, 2});
    // The base handlers take indices 0 to 4, so index 5 is the first one the click pushed. The
    // MoveInputHandler lies above it.
    auto selected = stack().handlers()[5];
    ASSERT_NE(std::dynamic_pointer_cast<UnitSelectedHandler>(selected), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<UnitSelectedHandler>(selected)->showOrders);
    EXPECT_NE(top<MoveInputHandler>(), nullptr);
    EXPECT_TRUE(bottom->events.empty());

    // Two units on one hex: offered in a popup; the choice selects, without orders for an enemy.
    addModel(enemyTank);
    leftClick({6, 3});
    const auto popup = top<UnitPopupHandler>();
    ASSERT_NE(popup, nullptr) << windows.trace();
    EXPECT_THAT(popup->unitIds, ElementsAre(enemyTank, enemyScout));
    EXPECT_EQ(popup->requesterId, 0);
    popupChoice(enemyScout, 0);
    const auto enemySelection = top<UnitSelectedHandler>();
    ASSERT_NE(enemySelection, nullptr);
    EXPECT_EQ(enemySelection->unit->id, enemyScout);
    EXPECT_FALSE(enemySelection->showOrders);

    // Open ground ends the selection.
    bottom->events.clear();
    leftClick({8, 1});
    EXPECT_EQ(handlerNames(), baseNames());
    EXPECT_TRUE(traced("hex: (8, 1)"));
    // The click that ends a selection is not consumed, whereas the one that made the selection
    // was.
    EXPECT_EQ(bottom->events.size(), 1u) << "the click goes on";

    // Control points and resources are never selected.
    unit(neutralScout)->name = "controlpoint";
    // Renaming the neutral unit already on this hex gives the click a control point to hit, and
    // after that a resource.
    leftClick({4, 6});
    EXPECT_EQ(handlerNames(), baseNames());
    unit(neutralScout)->name = "resource";
    leftClick({4, 6});
    EXPECT_EQ(handlerNames(), baseNames());

    // Only while the turn is edited.
    GameFlowState::instance()->clientState = ClientState::Playback;
    // This click selected the tank at the start of the test, so the client state is what stops it
    // now.
    leftClick({2, 2});
    EXPECT_EQ(handlerNames(), baseNames());
}

} // namespace
} // namespace vx::test
