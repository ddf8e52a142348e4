// The replay controls of the running client (restored from the shipped "ui/main/replayGame") on
// the loopback test game server: the step buttons, the turns the step commands ask for, the
// perspective list and choosing a perspective; and the playback tab restored from a definition.
#include "app/GameAppFixture.h"
#include "app/screens/PlaybackTab.h"
#include "app/screens/ReplayGame.h"
#include "brask/VxError.h"
#include "ui/ButtonControl.h"
#include "ui/OverlayButton.h"
#include "ui/WindowCommandType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Drives the client's own ReplayGame panel through its methods and commands and reads back enabled
// flags, list entries and the requests the loopback server recorded. The fixture starts the
// client, fills the shared GameContext and scripts a silent answer for turn requests, so the panel
// stays as a command left it until a test changes it. Step tests set the turn count before the
// step, because the button states depend on both. Perspective tests hand over a player list, then
// pick names from it. The last test leaves the panel alone and restores a PlaybackTab from
// definitions it writes itself.
constexpr int gameId = 41;

class ReplayGameTest : public GameAppTest {
protected:
    void SetUp() override
    {
        GameAppTest::SetUp();
        startApp();
        GameContext::instance()->gameId = gameId;
        GameContext::instance()->turnNumber = 5;
        // With rival as publisher a replay counts as published. The test of the refusal clears
        // this list first.
        GameContext::instance()->publishers = {static_cast<int32_t>(rival)};
        // As no state comes back, nothing switches the controls on again behind a test's back, and
        // the disabled state after a request can be checked.
        answer("DebugPlayerGameState", [](GameSession&, const GameRequest&) {}); // the state is not needed
        controls = root().replayGame;
        // The tests dereference these members without further checks, so a part missing from the
        // definition has to stop the test here.
        ASSERT_TRUE(controls && controls->next && controls->nextSkip && controls->previous && controls->previousSkip &&
                    controls->playersCombo);
    }
    void TearDown() override
    {
        // ClientSession is shared between tests and some of them turn superUser on. Clearing it
        // here works even after a failed assertion, since TearDown still runs.
        ClientSession::instance()->superUser = false;
        GameAppTest::TearDown();
    }

    // A null pointer or a window that is no Control counts as disabled, so a missing button fails
    // an expectation instead of crashing.
    static bool enabled(const std::shared_ptr<Window>& button)
    {
        const auto control = std::dynamic_pointer_cast<Control>(button);
        return control && control->enabled;
    }
    // Reads the list's drop-down button, not the combo box itself; without that button the list
    // counts as disabled.
    bool comboEnabled() const { return controls->playersCombo->down && controls->playersCombo->down->enabled; }
    // The four step buttons: previous, previousSkip, next, nextSkip.
    std::vector<bool> stepButtons() const
    {
        return {enabled(controls->previous), enabled(controls->previousSkip), enabled(controls->next),
            enabled(controls->nextSkip)};
    }
    // The turn and player of the last DebugPlayerGameState request, once it has arrived.
    std::pair<int, int> lastDebugRequest(size_t count)
    {
        // The scripted answer never replies: the request is only counted.
        if (!frames([&] { return requestsOf("DebugPlayerGameState") >= count; }))
            return {-1, -1};
        // The count passed in is the total since the test began, not the number of new requests.
        // The fall-back of -1 matches the time-out result above, so neither can equal an expected
        // turn and player.
        const GameRequest request = server->requestsOf("DebugPlayerGameState").back();
        return {request.intMember(0, "turn", -1), request.intMember(0, "playerId", -1)};
    }

    std::shared_ptr<ReplayGame> controls;
};

TEST_F(ReplayGameTest, StepButtonsAreEnabledWhereTheGameHasATurnToGoTo)
{
    struct Case {
        int turnCount, step;
        std::vector<bool> buttons; // previous, previousSkip, next, nextSkip
    };
    // With 10 turns the five-step buttons change at neighbouring steps: previousSkip is off at
    // step 5 and on at 6, nextSkip is on at step 4 and off at 5. The single steps stop at the
    // ends, previous at step 1 and next at step 10.
    for (const Case& c : std::vector<Case>{{10, 5, {true, false, true, false}},
             {10, 1, {false, false, true, true}},
             {10, 6, {true, true, true, false}},
             {10, 4, {true, false, true, true}},
             {10, 10, {true, true, false, false}},
             {0, 0, {false, false, false, false}}}) {
        SCOPED_TRACE(std::to_string(c.turnCount) + " turns, step " + std::to_string(c.step));
        controls->turnCount = c.turnCount;
        controls->setStep(c.step);
        EXPECT_EQ(controls->step, c.step);
        EXPECT_EQ(stepButtons(), c.buttons);
    }
}

TEST_F(ReplayGameTest, EachStepCommandAsksForItsTurnAndDisablesTheControlsUntilTheStateArrives)
{
    ClientSession::instance()->viewedPlayerId = rival;
    struct Case {
        const char* command;
        int turn;
    };
    // Running total over the loop, as the server keeps the earlier requests too.
    size_t asked = 0;
    // A step is one less than its turn: step 5 shows turn 6. So next asks for 6 + 1 = 7, nextSkip
    // for 6 + 5 = 11, previous for 5 and previousSkip for 6 - 5 = 1.
    for (const Case& c : {Case{"next", 7}, Case{"nextSkip", 11}, Case{"previous", 5}, Case{"previousSkip", 1}}) {
        SCOPED_TRACE(c.command);
        controls->turnCount = 20;
        // The command of the round before left the controls disabled and no state arrives to undo
        // that. setStep alone would bring back the step buttons but not the list.
        controls->setNavigationEnabled(true);
        controls->setStep(5);
        ASSERT_TRUE(comboEnabled());
        controls->onCommand(WindowCommandType::click, c.command);
        EXPECT_EQ(lastDebugRequest(++asked), std::make_pair(c.turn, static_cast<int>(rival)));
        EXPECT_EQ(stepButtons(), std::vector<bool>(4, false));
        EXPECT_FALSE(comboEnabled());
    }
    // The loaded turn enables the step buttons again; the list waits for the window's next opening.
    controls->setStep(6);
    EXPECT_EQ(stepButtons(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(comboEnabled());
    controls->onOpenStart();
    EXPECT_TRUE(comboEnabled());

    // Other commands and kinds of command ask for nothing.
    controls->onCommand(WindowCommandType::enter, "next");
    controls->onCommand(WindowCommandType::click, "elsewhere");
    ASSERT_TRUE(frames([] { return true; }));
    // The loop left the total at 4; a request from either command would make it 5.
    EXPECT_EQ(requestsOf("DebugPlayerGameState"), asked);
}

TEST_F(ReplayGameTest, ThePerspectiveListNamesThePlayersAndEverybodyWhereTeamsOrASuperUserAllowIt)
{
    const std::vector<int32_t> players{static_cast<int32_t>(me), static_cast<int32_t>(rival)};
    struct Case {
        const char* what;
        uint32_t viewed;
        int32_t minTeams;
        bool superUser;
        std::vector<std::string> choices;
        int selected;
    };
    // The selected index is the viewed player's place in the list. Viewing 0 or an unknown player
    // gives 2, the number of players, which is the place of "[everybody]" when the list has it.
    // That entry needs two teams or a super user.
    for (const Case& c : std::vector<Case>{
             {"rival viewed, two teams", rival, 2, false, {"Ann", "Bob", "[everybody]"}, 1},
             {"everybody viewed", 0, 2, false, {"Ann", "Bob", "[everybody]"}, 2},
             {"an unknown player viewed", 77, 2, false, {"Ann", "Bob", "[everybody]"}, 2},
             {"one team, ordinary user", 0, 1, false, {"Ann", "Bob"}, 2},
             {"one team, super user", me, 1, true, {"Ann", "Bob", "[everybody]"}, 0}}) {
        SCOPED_TRACE(c.what);
        ClientSession::instance()->superUser = c.superUser;
        controls->setPublishers(players, c.viewed, c.minTeams);
        EXPECT_EQ(controls->playersCombo->choices, c.choices);
        EXPECT_EQ(controls->playersCombo->currentIndex, c.selected);
    }
}

TEST_F(ReplayGameTest, WithoutPublishersOnlyTheOwnGameOrASuperUserMayWatch)
{
    GameContext::instance()->publishers.clear();
    const std::vector<int32_t> others{static_cast<int32_t>(rival), 77};
    // Caught by hand because the text matters as well as the type: it is what the player gets to
    // read.
    try {
        controls->setPublishers(others, 0, 2);
        ADD_FAILURE() << "no viewable player, nothing thrown";
    } catch (const VxError& error) {
        EXPECT_STREQ(error.what(), "no players have published this replay");
    }
    EXPECT_THROW(controls->setPublishers({}, 0, 2), VxError);
    // The logged-in player's own game, or a super user, may be watched.
    EXPECT_NO_THROW(controls->setPublishers({static_cast<int32_t>(rival), static_cast<int32_t>(me)}, 0, 2));
    ClientSession::instance()->superUser = true;
    // The same list that was refused above, so superUser alone makes the difference.
    EXPECT_NO_THROW(controls->setPublishers(others, 0, 2));
}

TEST_F(ReplayGameTest, ChoosingAnotherPerspectiveAsksForItsStateAndTheViewedOneSendsNothing)
{
    ClientSession::instance()->viewedPlayerId = rival;
    controls->turnCount = 10;
    controls->setStep(5);
    controls->setPublishers({static_cast<int32_t>(me), static_cast<int32_t>(rival)}, rival, 2);
    // Bob is the rival already being viewed, so neither a request nor a change of the controls may
    // follow.
    controls->playersCombo->onCommand(WindowCommandType::click, "Bob");
    ASSERT_TRUE(frames([] { return true; }));
    EXPECT_EQ(requestsOf("DebugPlayerGameState"), 0u);
    EXPECT_EQ(stepButtons(), (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(comboEnabled());

    controls->playersCombo->onCommand(WindowCommandType::click, "[everybody]");
    // The perspective changes but the turn does not: 5 is the context's turnNumber from SetUp, and
    // player 0 stands for everybody.
    EXPECT_EQ(lastDebugRequest(1), std::make_pair(5, 0));
    EXPECT_EQ(ClientSession::instance()->viewedPlayerId, 0u);
    EXPECT_EQ(stepButtons(), std::vector<bool>(4, false));
    EXPECT_FALSE(comboEnabled());

    // The list is disabled by now, but the command goes straight to the combo box and still gets
    // through.
    controls->playersCombo->onCommand(WindowCommandType::click, "Ann");
    EXPECT_EQ(lastDebugRequest(2), std::make_pair(5, static_cast<int>(me)));
    EXPECT_EQ(ClientSession::instance()->viewedPlayerId, me);
}

TEST_F(ReplayGameTest, APlaybackTabDefinitionKeepsItsButtonsAndItsWindowSettings)
{
    windows.data.write("definitions/ui/playbackTab.bp2",
        "A0\nobject PlaybackTab { name = \"tab\"; position = vec2i(30, 40); size = vec2i(96, 32);\n"
        "rewind = object ButtonControl { name = \"rewind\"; size = vec2i(32, 32); }\n"
        "pause = object ButtonControl { name = \"pause\"; position = vec2i(32, 0); size = vec2i(32, 32); }\n"
        "play = object ButtonControl { name = \"play\"; position = vec2i(64, 0); size = vec2i(32, 32); } }\n");
    std::shared_ptr<PlaybackTab> tab;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/playbackTab", tab)) << trace();
    ASSERT_TRUE(tab && tab->rewind && tab->pause && tab->play);
    // An unknown key is skipped with a trace line, so the trace shows whether the class knows its
    // button keys.
    EXPECT_FALSE(traced("skipping unknown key rewind for class PlaybackTab"));
    EXPECT_EQ(tab->name, "tab");
    EXPECT_EQ(tab->position, Vector2i(30, 40));
    EXPECT_EQ(tab->size, Vector2i(96, 32));
    // Comparing pointers shows that the children are the very buttons held by the members, once
    // each and in the order rewind, pause, play.
    const std::vector<std::shared_ptr<Window>> children(tab->getChildren().begin(), tab->getChildren().end());
    EXPECT_EQ(children, (std::vector<std::shared_ptr<Window>>{tab->rewind, tab->pause, tab->play}));

    // A tab with only some buttons adds those.
    windows.data.write("definitions/ui/playOnly.bp2", "A0\nobject PlaybackTab { play = object ButtonControl { name = \"play\"; } }\n");
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/playOnly", tab));
    // The pointer held the three-button tab before; a count of one shows that none of those
    // buttons carried over.
    ASSERT_EQ(tab->getChildren().size(), 1u);
    EXPECT_EQ(tab->getChildren().front(), tab->play);
}

} // namespace
