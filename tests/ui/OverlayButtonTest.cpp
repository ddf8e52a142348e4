/*
 * Checks how a picture button with three state overlays draws, answers the mouse and is read and
 * written as text. The button and its parent share one log, so an event, a signal and a command
 * land in a single list in the order they happen, while recording visuals keep what was drawn and
 * where layout put it. Tests drive the button through its events and mouse calls, then look at its
 * state, the log or the draws of one render pass. State carries over from step to step inside a
 * test, so its steps cannot be reordered.
 */
#include "UiTestTypes.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/OverlayButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A picture button "b" with three recorded overlays under a logging parent.
class OverlayButtonTest : public ::testing::Test {
protected:
    OverlayButtonTest()
    {
        parent->name = "parent";
        parent->log = log;
        button->name = "b";
        button->log = log;
        button->size = {40, 20};
        button->visual = picture;
        button->highlightedVisual = highlight;
        button->selectedVisual = pressed;
        button->disabledVisual = disabled;
        parent->addChild(false, button);
        // The signal writes into the same log as the two windows, which lets one ElementsAre check
        // its place between the activate event and the parent's command.
        button->clicked.connect([this] { log->push_back("b: clicked"); });
    }
    // Both flags start true, so the two expectations hold only if onMouseDown itself sets them to
    // false. The result tells whether the press was consumed, which is not the same as the button
    // having acted on it.
    bool press()
    {
        bool capture = true;
        bool focus = true;
        const bool consumed = button->onMouseDown(capture, focus);
        EXPECT_FALSE(capture);
        EXPECT_FALSE(focus);
        return consumed;
    }
    void render(float parentAlpha)
    {
        // Emptying all four lists first makes every count after this call belong to one render
        // pass, with nothing left from earlier ones.
        for (auto* v : {picture.get(), highlight.get(), pressed.get(), disabled.get()})
            v->draws.clear();
        std::vector<Matrix32> stack{Matrix32::identity()};
        button->render(stack, RenderContext{}, parentAlpha);
    }
    // Hands over the lines gathered so far and leaves the log empty, so each check sees just what
    // happened since the last take().
    std::vector<std::string> take() { return std::exchange(*log, {}); }

    // Declared first, so it is built before the windows and visuals below and destroyed after
    // them.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> parent = std::make_shared<LoggingWindow>();
    std::shared_ptr<ActivateNoting<OverlayButton>> button = std::make_shared<ActivateNoting<OverlayButton>>();
    std::shared_ptr<RecordingVisual> picture = std::make_shared<RecordingVisual>();
    std::shared_ptr<RecordingVisual> highlight = std::make_shared<RecordingVisual>();
    std::shared_ptr<RecordingVisual> pressed = std::make_shared<RecordingVisual>();
    std::shared_ptr<RecordingVisual> disabled = std::make_shared<RecordingVisual>();
};

TEST_F(OverlayButtonTest, ThePictureFadesWithTheButtonButTheOverlayTakesTheParentAlpha)
{
    button->alpha = 0.5f;
    render(0.8f);
    ASSERT_EQ(picture->draws.size(), 1u);
    // The picture gets the button's alpha times the parent's, 0.5 * 0.8 = 0.4, whereas the overlay
    // further down is drawn with the plain 0.8.
    EXPECT_FLOAT_EQ(picture->draws[0].alpha, 0.4f);
    EXPECT_THAT(highlight->draws, IsEmpty()) << "no overlay in the normal state";

    button->executeEvent("mouseOver");
    render(0.8f);
    ASSERT_EQ(highlight->draws.size(), 1u);
    EXPECT_FLOAT_EQ(highlight->draws[0].alpha, 0.8f);
    EXPECT_EQ(highlight->draws[0].transform, button->drawTransform);
    EXPECT_THAT(pressed->draws, IsEmpty());

    button->setState(ButtonState::selected);
    render(1.0f);
    EXPECT_EQ(pressed->draws.size(), 1u);
    button->show = false;
    render(1.0f);
    EXPECT_THAT(pressed->draws, IsEmpty()) << "hidden";
    EXPECT_THAT(picture->draws, IsEmpty());
}

TEST_F(OverlayButtonTest, APressRunsActivateThenTheSignalThenTheCommandOnceEach)
{
    // A true result here means only that the press was swallowed; the empty log shows that it
    // triggered nothing.
    EXPECT_TRUE(press());
    EXPECT_THAT(take(), IsEmpty()) << "no mouseOver seen: consumed, nothing done";
    button->executeEvent("mouseOver");
    EXPECT_EQ(button->getState(), ButtonState::highlighted);
    EXPECT_TRUE(press());
    EXPECT_EQ(button->getState(), ButtonState::selected);
    EXPECT_THAT(take(), ElementsAre("b: event activate", "b: clicked", "parent: command 0 b"));
    EXPECT_TRUE(button->onMouseUp());
    EXPECT_EQ(button->getState(), ButtonState::highlighted);
    button->executeEvent("mouseOff");
    EXPECT_EQ(button->getState(), ButtonState::enabled);
}

TEST_F(OverlayButtonTest, DisabledItShowsItsOverlayAndIgnoresTheMouseThenAPressActivatesWithoutAHighlight)
{
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ButtonState::disabled);
    button->executeEvent("mouseOver");
    EXPECT_TRUE(press());
    EXPECT_TRUE(button->onMouseUp());
    EXPECT_EQ(button->getState(), ButtonState::disabled);
    render(1.0f);
    EXPECT_EQ(picture->draws.size(), 1u);
    EXPECT_EQ(disabled->draws.size(), 1u);
    EXPECT_THAT(take(), IsEmpty());
    button->click();
    EXPECT_THAT(take(), IsEmpty()) << "click does nothing while disabled";

    // Enabled again under the resting pointer: no highlight, yet a press activates.
    button->setEnabled(true);
    EXPECT_EQ(button->getState(), ButtonState::enabled);
    render(1.0f);
    EXPECT_THAT(highlight->draws, IsEmpty());
    EXPECT_THAT(disabled->draws, IsEmpty());
    // The mouseOver came while the button was disabled and still counts: the press acts although
    // the state never became highlighted, unlike a press with no mouseOver at all.
    EXPECT_TRUE(press());
    EXPECT_THAT(take(), ElementsAre("b: event activate", "b: clicked", "parent: command 0 b"));
}

TEST_F(OverlayButtonTest, KeysAreReadInOrderTheOverlaysFollowLayoutAndThePictureIsNotWritten)
{
    auto read = objectFromText<OverlayButton>(R"(object OverlayButton
{
	highlighted = object RecordingVisual { tag = "h"; }
	selected = object RecordingVisual { tag = "s"; }
	disabled = object RecordingVisual { tag = "d"; }
	controlenabled = false;
	name = "card";
	position = vec2i(5, 6);
	size = vec2i(30, 40);
	visual = object RecordingVisual { tag = "picture"; }
}
)");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->enabled);
    EXPECT_EQ(read->getState(), ButtonState::enabled) << "restoring leaves the normal state";
    ASSERT_TRUE(read->visual);
    read->layout({800, 600}, {100, 100, 800, 600});
    for (const auto& overlay : {read->highlightedVisual, read->selectedVisual, read->disabledVisual}) {
        auto recording = std::dynamic_pointer_cast<RecordingVisual>(overlay);
        ASSERT_TRUE(recording);
        // The parent's corner (100, 100) plus position (5, 6) gives (105, 106), and adding size
        // (30, 40) gives (135, 146). All three overlays get this rectangle, whichever state the
        // button is in.
        EXPECT_EQ(recording->lastRect, (platform::Rect{105, 106, 135, 146})) << recording->tag;
    }
    const std::string written = documentOf(*read);
    EXPECT_EQ(written.find("picture"), std::string::npos) << written;
    // The newline and single tab in front tie each search to a key of the button itself, not to
    // one nested deeper in a visual.
    const size_t h = written.find("\n\thighlighted =");
    const size_t s = written.find("\n\tselected =");
    const size_t d = written.find("\n\tdisabled =");
    const size_t c = written.find("\n\tcontrolenabled =");
    // npos is the largest size_t, so the rising chain together with c != npos also proves that all
    // four keys were found.
    EXPECT_TRUE(h < s && s < d && d < c && c != std::string::npos) << written;
    auto copy = std::static_pointer_cast<OverlayButton>(std::shared_ptr<Persistable>(read->clone()));
    // Comparing pointers shows that the clone refers to the same overlay object and does not make
    // its own.
    EXPECT_EQ(copy->selectedVisual, read->selectedVisual);
}

} // namespace
