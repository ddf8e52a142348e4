// The toolkit smoke test: the one screen that holds every control class (fixtures/toolkitSmoke.bp2)
// restored, laid out by a window manager on a 320 x 240 screen and played with as a player would,
// through the manager with a scripted cursor and keys (click, type, drag, scroll, choose), while
// the commands that reach the screen's owner and the controls' signals are checked. Its picture is
// checked on Mesa by desktop/ToolkitSmokeDrawingTest.cpp.
#include "HeadlessTextTest.h"
#include "ToolkitSmokeScreen.h"

#include "brask/TimeOfDay.h"
#include "brask/io/VirtualDevice.h"
#include "support/RecordingInputHandler.h"
#include "ui/BrowserDialog.h"
#include "ui/ButtonControl.h"
#include "ui/ComboBox.h"
#include "ui/DragBar.h"
#include "ui/EditBox.h"
#include "ui/HScrollBar.h"
#include "ui/HScrollSlider.h"
#include "ui/HScrollTrack.h"
#include "ui/Layout.h"
#include "ui/LayoutControl.h"
#include "ui/ListView.h"
#include "ui/LogControl.h"
#include "ui/Menu.h"
#include "ui/MenuTextButton.h"
#include "ui/MessageDialog.h"
#include "ui/OverlayButton.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBarControl.h"
#include "ui/RadioBar.h"
#include "ui/RadioGroup.h"
#include "ui/RankControl.h"
#include "ui/StaticControl.h"
#include "ui/TextBackground.h"
#include "ui/TextButton.h"
#include "ui/TextWindowButton.h"
#include "ui/TimerControl.h"
#include "ui/WindowBorder.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The screen's owner: keeps the commands that reach it, apart from the notes of the tree's own
// changes that every opening and closing look and every rebuilt list row sends up; of those it
// keeps only the names of the windows removed.
class SmokeOwner : public Window {
public:
    void onCommand(int type, const std::string& commandName) override
    {
        if (type == WindowCommandType::childRemoved)
            removed.push_back(commandName);
        else if (type != WindowCommandType::shownOrHidden)
            commands.push_back(std::to_string(type) + " " + commandName);
    }
    std::vector<std::string> take() { return std::exchange(commands, {}); }

    std::vector<std::string> commands;
    std::vector<std::string> removed;
};

class ToolkitSmokeTest : public HeadlessTextTest {
protected:
    void SetUp() override
    {
        HeadlessTextTest::SetUp();
        if (HasFatalFailure())
            return;
        writeSmokeData(data);
        if (HasFatalFailure())
            return;
        savedDevice = virtualDevice;
        virtualDevice = device;

        windows = std::make_unique<WindowManager>();
        windows->setScreenRect({0, 0, smokeScreenWidth, smokeScreenHeight});
        screen = restoreSmokeScreen();
        ASSERT_TRUE(screen) << graphics.trace();
        owner->size = {smokeScreenWidth, smokeScreenHeight};
        owner->addChild(false, screen);
        windows->addWindow(false, owner, WindowScope::session());
        frame();
    }
    void TearDown() override
    {
        windows.reset();
        screen.reset();
        owner.reset();
        virtualDevice = savedDevice;
        HeadlessTextTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> find(const std::string& name)
    {
        std::shared_ptr<T> found;
        EXPECT_TRUE(screen->findChild(name, found)) << name;
        EXPECT_TRUE(found) << name << " is not of the class expected";
        return found;
    }
    // One frame of 16 ms, as the game runs them.
    void frame()
    {
        graphics.guard.clock().advanceMs(16);
        windows->update(0.016f);
    }
    // The pointer goes to a point of the screen, as the mouse device reports a movement.
    void moveTo(int x, int y)
    {
        graphics.guard.cursor().setPosition({x, y});
        windows->handleInput({InputEvent::mouseMove, 0, 0, 0});
    }
    void moveBy(int dx, int dy) { moveTo(windows->cursorPosition().x + dx, windows->cursorPosition().y + dy); }
    void press() { windows->handleInput({InputEvent::leftDown, 0, 0, 0}); }
    void release() { windows->handleInput({InputEvent::leftUp, 0, 0, 0}); }
    // A click in the middle of a window, which must be the one the pointer is over there: over,
    // down, up, and a frame.
    void click(const Window& window)
    {
        const platform::Rect& r = window.absoluteRect;
        moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ASSERT_EQ(windows->mouseOver().get(), &window) << window.name;
        press();
        release();
        frame();
    }
    // A key typed: down with its character, then up.
    void type(int32_t scanCode, char32_t character = 0)
    {
        windows->handleInput({InputEvent::keyDown, scanCode, 0, static_cast<int32_t>(character)});
        windows->handleInput({InputEvent::keyUp, scanCode, 0, 0});
    }

    std::shared_ptr<VirtualDevice> device = std::make_shared<VirtualDevice>();
    std::shared_ptr<VirtualDevice> savedDevice;
    std::unique_ptr<WindowManager> windows;
    std::shared_ptr<SmokeOwner> owner = std::make_shared<SmokeOwner>();
    std::shared_ptr<Window> screen;
};

TEST_F(ToolkitSmokeTest, EveryControlClassIsRestoredAndLaidOutWhereTheScreenPutsIt)
{
    // One of each class, under its name.
    find<ButtonControl>("push");
    find<OverlayButton>("overlay");
    find<TextButton>("go");
    find<WindowButton>("flag");
    find<TextWindowButton>("tab");
    find<StaticControl>("lamp");
    find<RankControl>("rank");
    find<Menu>("orders");
    find<MenuTextButton>("attack");
    find<EditBox>("entry");
    find<ComboBox>("channel");
    find<ProgressBarControl>("health");
    find<HScrollBar>("volume");
    find<HScrollTrack>("track");
    find<HScrollSlider>("slider");
    find<Layout>("grid");
    find<Control>("red");
    find<DragBar>("grip");
    find<PopupMenu>("popup");
    EXPECT_TRUE(find<ListView>("list")->scrollbar);
    find<LayoutControl>("row");
    find<RadioBar>("tabs");
    find<RadioGroup>("sides");
    find<LogControl>("log");
    find<TimerControl>("countdown");
    find<TextBackground>("note");
    find<TextControl>("noteText");
    find<MessageDialog>("notice");
    find<BrowserDialog>("site");
    EXPECT_TRUE(std::dynamic_pointer_cast<WindowBorder>(find<LogControl>("log")->visual));
    EXPECT_TRUE(std::dynamic_pointer_cast<WindowTexture>(find<OverlayButton>("overlay")->visual));
    EXPECT_TRUE(std::dynamic_pointer_cast<WindowTexture>(find<RankControl>("rank")->visual)) << "rank 7 at restore";
    EXPECT_EQ(graphics.trace().find("has no"), std::string::npos) << graphics.trace();

    // The containers placed their children.
    EXPECT_EQ(screen->absoluteRect, (platform::Rect{0, 0, 320, 240}));
    EXPECT_EQ(find<Control>("green")->absoluteRect, (platform::Rect{32, 66, 56, 90}));
    EXPECT_EQ(find<Control>("blue")->absoluteRect, (platform::Rect{60, 66, 84, 90}));
    EXPECT_EQ(find<Control>("three")->absoluteRect, (platform::Rect{194, 110, 214, 126}));
    EXPECT_EQ(find<TextButton>("C")->absoluteRect, (platform::Rect{210, 132, 240, 148}));
    const auto attack = find<MenuTextButton>("attack");
    const auto retreat = find<MenuTextButton>("retreat");
    EXPECT_GT(attack->size.x, 0) << "fitted to its text";
    EXPECT_EQ(retreat->position, (Vector2i{attack->size.x + 6, 0}));
    EXPECT_EQ(find<Window>("up")->absoluteRect, (platform::Rect{212, 48, 224, 60})) << "the volume's own buttons come first";
    EXPECT_EQ(find<HScrollTrack>("track")->absoluteRect, (platform::Rect{224, 48, 300, 60}));
    const auto list = find<ListView>("list");
    EXPECT_EQ(list->scrollbar->absoluteRect, (platform::Rect{124, 124, 136, 164}));
    EXPECT_EQ(list->getRowButtons().size(), 3u);
    const auto channel = find<ComboBox>("channel");
    EXPECT_EQ(channel->backdrop->absoluteRect, (platform::Rect{4, 62, 94, 104}));
    EXPECT_FALSE(channel->backdrop->show);
    EXPECT_EQ(channel->current->text, "all");

    // What the owner fills in, laid out at the next frame.
    const auto popup = find<PopupMenu>("popup");
    popup->setItems(smokePopupItems());
    const auto health = find<ProgressBarControl>("health");
    health->setProgress(0.5f);
    frame();
    EXPECT_EQ(popup->absoluteRect, (platform::Rect{212, 66, 278, 104}));
    EXPECT_EQ(popup->getButtons().at(1)->absoluteRect, (platform::Rect{215, 85, 275, 101}));
    EXPECT_EQ(health->bar->absoluteRect, (platform::Rect{104, 50, 154, 58}));

    // A child hidden leaves no gap in the row.
    find<Control>("two")->setShown(false, true);
    frame();
    EXPECT_EQ(find<Control>("three")->absoluteRect, (platform::Rect{170, 110, 190, 126}));
}

TEST_F(ToolkitSmokeTest, ButtonsMenusAndRadiosSendTheirCommandsToTheOwner)
{
    const auto push = find<ButtonControl>("push");
    click(*push);
    EXPECT_THAT(owner->take(), ElementsAre("0 push", "10 push"));
    EXPECT_EQ(push->getState(), ButtonState::selected);
    click(*push);
    EXPECT_THAT(owner->take(), ElementsAre("11 push")) << "switching off is no click";
    EXPECT_EQ(push->getState(), ButtonState::highlighted) << "off, under the pointer";

    const auto overlay = find<OverlayButton>("overlay");
    int clicked = 0;
    overlay->clicked.connect([&clicked] { ++clicked; });
    click(*overlay);
    EXPECT_EQ(clicked, 1);
    EXPECT_THAT(owner->take(), ElementsAre("0 overlay"));

    click(*find<TextButton>("go"));
    EXPECT_THAT(owner->take(), ElementsAre("0 go")) << "the caption lets the click through";
    click(*find<WindowButton>("flag"));
    EXPECT_THAT(owner->take(), ElementsAre("0 flag"));
    click(*find<TextWindowButton>("tab"));
    EXPECT_THAT(owner->take(), ElementsAre("0 tab"));
    click(*find<MenuTextButton>("retreat"));
    EXPECT_THAT(owner->take(), ElementsAre("0 retreat"));

    // The radio bar moves its selection; the group keeps one member selected.
    const auto tabs = find<RadioBar>("tabs");
    const auto b = find<TextButton>("B");
    EXPECT_EQ(tabs->selected, find<TextButton>("A"));
    click(*b);
    EXPECT_THAT(owner->take(), ElementsAre("0 B", "10 B"));
    EXPECT_EQ(tabs->selected, b);
    EXPECT_EQ(find<TextButton>("A")->getState(), ButtonState::enabled);
    click(*b);
    EXPECT_THAT(owner->take(), IsEmpty()) << "the selected radio button stays on and reports nothing";

    const auto north = find<WindowButton>("north");
    const auto south = find<WindowButton>("south");
    EXPECT_EQ(north->getState(), WindowButtonState::selected);
    click(*south);
    EXPECT_THAT(owner->take(), ElementsAre("0 south"));
    EXPECT_EQ(south->getState(), WindowButtonState::selected);
    EXPECT_EQ(north->getState(), WindowButtonState::enabled);

    // The message dialog's button: its signal, then the dialog closes; nothing reaches the owner.
    const auto notice = find<MessageDialog>("notice");
    int oks = 0;
    notice->okSignal.connect([&oks] { ++oks; });
    std::shared_ptr<TextButton> ok;
    ASSERT_TRUE(notice->findChild("ok", ok) && ok);
    click(*ok);
    EXPECT_EQ(oks, 1);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(notice->show);
    EXPECT_THAT(owner->removed, Contains("notice"));
    EXPECT_THAT(owner->take(), IsEmpty());

    // The browser question with an address of another site: refused, and the dialog closes.
    const auto site = find<BrowserDialog>("site");
    site->url = "http://elsewhere.example/offer";
    std::shared_ptr<TextButton> open;
    ASSERT_TRUE(site->findChild("ok", open) && open);
    click(*open);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_THAT(graphics.guard.urlOpener().opened(), IsEmpty());
    EXPECT_NE(graphics.trace().find("refused to open"), std::string::npos) << graphics.trace();
    EXPECT_FALSE(site->show);
    EXPECT_THAT(owner->removed, Contains("site"));
    EXPECT_THAT(owner->take(), IsEmpty());
}

TEST_F(ToolkitSmokeTest, TypingGoesToTheClickedEditBoxAndEnterTabAndEscapeReachTheOwner)
{
    const auto entry = find<EditBox>("entry");
    int enters = 0;
    entry->enterPressed.connect([&enters] { ++enters; });
    click(*entry);
    ASSERT_EQ(windows->focus(), entry);
    type(35, U'H');
    type(23, U'i');
    type(57, U' ');
    type(18, U'\u00e9');
    type(EditBox::backspaceKey);
    type(18, U'\u00e8');
    frame();
    EXPECT_EQ(entry->text, "Hi \xc3\xa8");
    type(EditBox::enterKey);
    type(EditBox::tabKey);
    type(EditBox::escapeKey);
    EXPECT_EQ(enters, 1);
    EXPECT_THAT(owner->take(), ElementsAre("3 entry", "1 entry", "2 entry"));

    // A click elsewhere leaves the focus where it is; keys still go to the box.
    click(*find<Control>("red"));
    type(30, U'a');
    EXPECT_EQ(entry->text, "Hi \xc3\xa8" "a");
}

TEST_F(ToolkitSmokeTest, DragsMoveTheSliderAndThePanelAndScrollButtonsScroll)
{
    // The volume's slider, dragged 30 px right and let go.
    const auto volume = find<HScrollBar>("volume");
    int changes = 0;
    volume->changed.connect([&changes] { ++changes; });
    const auto slider = find<HScrollSlider>("slider");
    const platform::Rect& s = slider->absoluteRect;
    moveTo(s.left + 6, s.top + 6);
    press();
    moveBy(30, 3);
    release();
    moveBy(5, 0); // the first movement after the release ends the drag
    frame();
    EXPECT_EQ(slider->position, (Vector2i{30, 0}));
    EXPECT_FLOAT_EQ(volume->getValue(), 30.0f / 64.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(owner->take(), ElementsAre("5 slider"));
    EXPECT_TRUE(windows->captured().empty());

    // Its buttons report to the owner and leave the slider to it.
    click(*volume->downWindow);
    EXPECT_THAT(owner->take(), ElementsAre("7 volume"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(slider->position, (Vector2i{30, 0}));

    // The panel follows its grip.
    const auto panel = find<Window>("panel");
    const platform::Rect& g = find<DragBar>("grip")->absoluteRect;
    moveTo(g.left + 40, g.top + 5);
    press();
    moveBy(20, 10);
    moveBy(-5, 4);
    release();
    moveBy(50, 50);
    frame();
    EXPECT_EQ(panel->position, (Vector2i{119, 80}));
    EXPECT_EQ(panel->absoluteRect, (platform::Rect{119, 80, 215, 116}));
    EXPECT_THAT(owner->take(), IsEmpty());

    // The list scrolls by its bar's button, and a pressed row reports its key.
    const auto list = find<ListView>("list");
    list->setRows(smokeListRows());
    frame();
    std::vector<int> keys;
    list->selectionChanged.connect([&keys](int key) { keys.push_back(key); });
    click(*list->getRowButtons().at(1));
    EXPECT_THAT(keys, ElementsAre(101));
    click(*list->scrollbar->downWindow);
    EXPECT_EQ(list->getTopIndex(), 1);
    EXPECT_THAT(owner->take(), ElementsAre("7 bar"));
    click(*list->getRowButtons().at(2));
    EXPECT_THAT(keys, ElementsAre(101, 103));
    EXPECT_EQ(list->getRowCells().at(0).at(0)->text, "Bram");
}

TEST_F(ToolkitSmokeTest, AChoiceInTheComboBoxAndInThePopupMenuIsReportedOnce)
{
    const auto channel = find<ComboBox>("channel");
    int changes = 0;
    channel->selectionChanged.connect([&changes] { ++changes; });
    click(*channel->down);
    EXPECT_TRUE(channel->isListOpen());
    EXPECT_TRUE(channel->backdrop->isShownInTree());

    // "team" lies over the red swatch: the click goes to the list, not to the swatch below it.
    const auto team = channel->getChoiceButtons().at(1);
    ASSERT_EQ(team->name, "team");
    EXPECT_TRUE(team->absoluteRect.left < find<Control>("red")->absoluteRect.right &&
                team->absoluteRect.top < find<Control>("red")->absoluteRect.bottom);
    click(*team);
    EXPECT_EQ(windows->mouseOver(), team);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(channel->current->text, "team");
    EXPECT_EQ(channel->currentIndex, 1);
    EXPECT_FALSE(channel->isListOpen());
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(channel->backdrop->isShownInTree());
    EXPECT_THAT(owner->take(), IsEmpty());

    // The pop-up menu: its signal, then the virtual device's event, then it closes.
    const auto popup = find<PopupMenu>("popup");
    popup->hex = HexCoord(5, -2);
    popup->context = 808;
    popup->setItems(smokePopupItems());
    frame();
    std::vector<std::string> order;
    popup->selection.connect([&](int id) {
        order.push_back("selection " + std::to_string(id) + (device->empty() ? " before the event" : " after the event"));
    });
    click(*popup->getButtons().at(1));
    EXPECT_THAT(order, ElementsAre("selection 57 before the event"));
    RecordingStack recording;
    device->poll(recording.stack);
    EXPECT_THAT(recording.takeEvents(), ElementsAre(InputEvent{InputEvent::unitChosen, 57, 808, 0}));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(popup->isShownInTree());
    EXPECT_THAT(owner->removed, Contains("popup"));
    EXPECT_THAT(owner->take(), IsEmpty());
}

TEST_F(ToolkitSmokeTest, CodeDrivenControlsShowWhatTheyAreGiven)
{
    const auto lamp = find<StaticControl>("lamp");
    EXPECT_EQ(lamp->visual, lamp->enabledVisual);
    lamp->setEnabled(false);
    EXPECT_EQ(lamp->visual, lamp->disabledVisual);

    const auto rank = find<RankControl>("rank");
    rank->setRank(3);
    auto picture = std::dynamic_pointer_cast<WindowTexture>(rank->visual);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->texture, "smokeRank3.png");

    const auto log = find<LogControl>("log");
    log->addLine("Scout spotted", {255, 255, 0});
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines.front().text, "Scout spotted");

    const auto countdown = find<TimerControl>("countdown");
    TimeOfDay now;
    vx::gettimeofday(&now, nullptr);
    countdown->targetTime = now.seconds + 3661;
    frame();
    EXPECT_EQ(countdown->text, "Turn ends in 01:01:01");
}

} // namespace
