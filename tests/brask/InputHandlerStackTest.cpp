/*
 * Drives an InputHandlerStack with recording handlers and compares their shared log, and the names
 * left on the stack, with what is expected. An event enters through dispatch(), which asks the
 * fixed handlers first, then walks the stack from the top, and at its end sweeps handlers that are
 * done and applies the queue. Pushes, labels and pops only wait in that queue until
 * processPending() or the end of a dispatch. A test must therefore apply the queue before it looks
 * at names or label depths.
 */
#include "brask/InputHandlerStack.h"

#include "support/PlatformGuard.h"
#include "support/RecordingInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vx;
using test::HandlerLog;
using test::RecordingInputHandler;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Members are destroyed in reverse order of declaration, so the guard, declared first, outlives
// the stack and the handlers the stack still holds.
class InputHandlerStackTest : public ::testing::Test {
protected:
    // An inactive stack delivers no events, so without this the logs would stay empty.
    InputHandlerStackTest() { stack.setActive(true); }

    // The handlers made here write to one common log, which is what makes the order between
    // different handlers visible.
    std::shared_ptr<RecordingInputHandler> make(const std::string& name)
    {
        return std::make_shared<RecordingInputHandler>(name, log);
    }
    // Pushes handlers (bottom first) and applies the queue.
    void pushAll(const std::vector<std::shared_ptr<RecordingInputHandler>>& handlers)
    {
        for (const auto& h : handlers)
            stack.pushHandler(h);
        // Until this call the pushes are only queued and names() would not show them.
        stack.processPending();
        // Activations are logged too; dropping them leaves only the entries that the test itself
        // causes.
        log->clear();
    }
    // Bottom first, the same order in which pushAll() takes its handlers.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& h : stack.handlers())
            result.push_back(h->name());
        return result;
    }

    test::PlatformGuard guard;
    std::shared_ptr<HandlerLog> log = std::make_shared<HandlerLog>();
    InputHandlerStack stack;
    const InputEvent key{InputEvent::keyDown, 0x1E, 0, 'a'};
};

TEST_F(InputHandlerStackTest, UnconsumedEventGoesFromTheTopDownAfterTheFixedHandlers)
{
    auto windows = make("Windows");
    auto system = make("System");
    // Fixed handlers are asked from the last to the first, so System hears the event before
    // Windows.
    stack.fixedHandlers = {windows, system};
    pushAll({make("Game"), make("Picker"), make("Camera"), make("EdgeScroll")});

    stack.dispatch(key);
    EXPECT_THAT(*log, ElementsAre("System:0", "Windows:0", "EdgeScroll:0", "Camera:0", "Picker:0", "Game:0"));
}

TEST_F(InputHandlerStackTest, ConsumingHandlerStopsTheWalkDownTheStack)
{
    auto camera = make("Camera");
    camera->consume = true;
    pushAll({make("Game"), make("Picker"), camera, make("EdgeScroll")});

    stack.dispatch(key);
    EXPECT_THAT(*log, ElementsAre("EdgeScroll:0", "Camera:0"));
}

TEST_F(InputHandlerStackTest, ConsumingFixedHandlerHidesTheEventAndLeavesTheQueueForTheNextFrame)
{
    auto system = make("System");
    system->reaction = [](const InputEvent&, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag, std::string&) {
        pushOut = nullptr;
        pushFlag = true; // ignored for fixed handlers
        return true;
    };
    // The reaction asks for a push without a handler and consumes the event; a fixed handler has
    // only its consuming answer counted.
    stack.fixedHandlers = {system};
    auto game = make("Game");
    pushAll({game});
    // Set once Game is already on the stack, so a sweep at the end of the dispatch would remove it
    // and show in names().
    game->done = true;
    stack.pushHandler(make("Queued"));

    stack.dispatch(key);
    EXPECT_THAT(*log, ElementsAre("System:0"));
    // Neither the sweep nor the queue ran.
    EXPECT_THAT(names(), ElementsAre("Game"));

    // This applies the queue but does not sweep: Game is done and still stays below Queued.
    stack.processPending();
    EXPECT_THAT(names(), ElementsAre("Game", "Queued"));
}

TEST_F(InputHandlerStackTest, DoneHandlerLetsTheEventPassAndIsSweptAfterTheDispatch)
{
    auto picker = make("Picker");
    picker->reaction = [&picker](const InputEvent&, std::shared_ptr<InputHandler>&, bool&, std::string&) {
        picker->done = true;
        return false;
    };
    // The reaction holds picker by reference. A copy of the shared pointer would make the handler
    // own itself through its own reaction and keep it from being freed.
    pushAll({make("Game"), picker, make("Camera")});

    stack.dispatch(key);
    // Game still gets the event after Picker has declared itself done, and the deactivation comes
    // only when the walk is over.
    EXPECT_THAT(*log, ElementsAre("Camera:0", "Picker:0", "Game:0", "Picker:deactivate"));
    EXPECT_THAT(names(), ElementsAre("Game", "Camera"));
    EXPECT_THAT(guard.debugOutput().text(), HasSubstr("pop input handler Picker"));
}

TEST_F(InputHandlerStackTest, RequestsMadeDuringDispatchApplyAtItsEndInOrder)
{
    auto game = make("Game");
    auto unitMenu = make("UnitMenu");
    auto target = make("Target");
    // The menu unwinds to "base" and puts the target handler on top, in one answer.
    unitMenu->reaction = [&](const InputEvent&, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                             std::string& popLabel) {
        // Three requests in one answer: the label to unwind to, the handler to push, and the flag
        // that asks for the push.
        popLabel = "base";
        pushOut = target;
        pushFlag = true;
        EXPECT_THAT(names(), ElementsAre("Game", "Picker", "UnitMenu")) << "the stack changed during the walk";
        return true;
    };
    pushAll({game, make("Picker")});
    // The label marks depth 2, above Game and Picker. UnitMenu is pushed after it, so unwinding to
    // "base" removes only UnitMenu.
    stack.setLabel("base");
    stack.pushHandler(unitMenu);
    stack.processPending();
    log->clear();

    stack.dispatch(key);
    // The pop has to come before the push; the other way round, Target would be unwound together
    // with UnitMenu.
    EXPECT_THAT(*log, ElementsAre("UnitMenu:0", "UnitMenu:deactivate", "Target:activate"));
    EXPECT_THAT(names(), ElementsAre("Game", "Picker", "Target"));
}

TEST_F(InputHandlerStackTest, PopToLabelDeactivatesNewestFirstAndForgetsDeeperLabels)
{
    pushAll({make("H1"), make("H2"), make("H3"), make("H4")});
    stack.setLabel("base");
    stack.pushHandler(make("H5"));
    stack.setLabel("five");
    stack.pushHandler(make("H6"));
    stack.setLabel("six");
    stack.processPending();
    log->clear();
    // A label keeps the number of handlers below it: "base" is 4, "five" is 5 and "six" is 6.
    ASSERT_EQ(stack.labelDepth("base"), 4);

    stack.popToLabel("base");
    stack.processPending();
    EXPECT_THAT(*log, ElementsAre("H6:deactivate", "H5:deactivate"));
    EXPECT_THAT(names(), ElementsAre("H1", "H2", "H3", "H4"));
    // The label that was popped to stays and can be used again; only those above depth 4 are gone.
    EXPECT_EQ(stack.labelDepth("base"), 4);
    EXPECT_EQ(stack.labelDepth("five"), std::nullopt);
    EXPECT_EQ(stack.labelDepth("six"), std::nullopt);
}

TEST_F(InputHandlerStackTest, LabelsAtTheCurrentDepthAndUnknownLabels)
{
    pushAll({make("H1"), make("H2")});
    stack.setLabel("here");
    // The label stands at depth 2 and the stack holds two handlers, so there is nothing to remove
    // or deactivate.
    stack.popToLabel("here");
    stack.processPending();
    EXPECT_THAT(names(), ElementsAre("H1", "H2"));
    EXPECT_TRUE(log->empty());

    // Setting an existing label moves it to the current depth.
    stack.pushHandler(make("H3"));
    stack.setLabel("here");
    stack.processPending();
    EXPECT_EQ(stack.labelDepth("here"), 3);

    // An unknown label must not empty the stack; the request is dropped with a trace.
    stack.popToLabel("nowhere");
    stack.processPending();
    EXPECT_THAT(names(), ElementsAre("H1", "H2", "H3"));
    EXPECT_THAT(guard.debugOutput().text(), HasSubstr("pop to unknown label"));
}

TEST_F(InputHandlerStackTest, RefusedActivationDropsTheHandler)
{
    auto refusing = make("Refusing");
    // The refusal comes into play in processPending(), which activates the handler, and not in
    // pushHandler(), which only queues it.
    refusing->acceptActivate = false;
    stack.pushHandler(refusing);
    stack.processPending();
    EXPECT_TRUE(stack.handlers().empty());
    EXPECT_THAT(guard.debugOutput().text(), HasSubstr("input handler activate failed -- dropping handler"));
}

TEST_F(InputHandlerStackTest, OperationsQueuedWhileApplyingRunInTheSameCallAfterEarlierOnes)
{
    auto move = make("Move");
    auto path = make("Path");
    // An activation that marks its own place and pushes a helper above it.
    move->onActivate = [&] {
        // Both calls arrive while the queue holding Move and Later is being applied, so they line
        // up behind Later. The order becomes Move, Later, label, Path: the label finds two
        // handlers, and Path ends on top.
        stack.setLabel("move");
        stack.pushHandler(path);
    };
    stack.pushHandler(move);
    stack.pushHandler(make("Later"));
    stack.processPending();

    EXPECT_THAT(names(), ElementsAre("Move", "Later", "Path"));
    // The label was applied after the push queued before it.
    EXPECT_EQ(stack.labelDepth("move"), 2);
}

TEST_F(InputHandlerStackTest, InactiveStackDeliversNothing)
{
    auto system = make("System");
    stack.fixedHandlers = {system};
    pushAll({make("Game")});
    // Switched off only after the set-up, so both a fixed and a stacked handler are in place that
    // could have answered.
    stack.setActive(false);

    stack.dispatch(key);
    EXPECT_TRUE(log->empty());
}

} // namespace

namespace {

// A handler of the kind that waits for a choice on the map; it counts how often its flags are asked.
class ChoosingHandler : public RecordingInputHandler {
public:
    using RecordingInputHandler::RecordingInputHandler;
    bool choosesOnMap() const override
    {
        ++asked;
        return true;
    }
    bool secondFlag() const override
    {
        ++asked;
        return false;
    }
    // Mutable because the flag methods that count here are const.
    mutable int asked = 0;
};

} // namespace

TEST_F(InputHandlerStackTest, TheTwoFlagsAreFalseByDefaultAndNeverAskedByTheStack)
{
    auto plain = make("plain");
    EXPECT_FALSE(plain->choosesOnMap());
    EXPECT_FALSE(plain->secondFlag());

    // Built directly, since make() returns plain recording handlers without the counter.
    auto choosing = std::make_shared<ChoosingHandler>("choosing", log);
    stack.pushHandler(choosing);
    stack.processPending();
    stack.dispatch(key);
    stack.popToLabel("");
    stack.processPending();
    // Read before the next line, whose own call raises the counter. That call goes through the
    // base class to show that the override is reached from there.
    EXPECT_EQ(choosing->asked, 0);
    EXPECT_TRUE(static_cast<const InputHandler&>(*choosing).choosesOnMap());
}
