#include "HeadlessTextTest.h"
#include "UiTestTypes.h"

#include "support/Persistence.h"
#include "ui/EditBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;
using platform::HeadlessOperation;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes its hooks in the shared log beside the signals and commands.
class NotingEditBox : public EditBox {
public:
    void onEnter() override { note("onEnter"); }
    void onEscape() override { note("onEscape"); }
    void note(const std::string& line)
    {
        if (log)
            log->push_back(line);
    }
    std::shared_ptr<std::vector<std::string>> log;
};

// An edit box 200 x 24 at (10, 10) inside a logging parent, with a logging cursor window,
// restored as makers do, under a window manager of the test's own.
class EditBoxTest : public test::HeadlessTextTest {
protected:
    void SetUp() override
    {
        HeadlessTextTest::SetUp();
        if (HasFatalFailure())
            return;
        windows.setScreenRect(screen);

        parent->name = "form";
        parent->size = {400, 100};
        parent->log = log;
        caret->name = "caret";
        caret->size = {2, 20};
        caret->log = log;
        box->name = "entry";
        box->position = {10, 10};
        box->size = {200, 24};
        box->font.name = "DejaVu Sans";
        box->font.fontSize = 16;
        box->cursor = caret;
        box->log = log;
        box->onRestored();
        parent->addChild(false, box);
        windows.addWindow(false, parent, WindowScope::session());
        log->clear();
    }

    platform::ManualClock& clock() { return graphics.guard.clock(); }
    const std::vector<platform::HeadlessTextDraw>& texts() { return graphics.device().state().texts; }
    std::vector<std::string> take() { return std::exchange(*log, {}); }

    bool down(int32_t scanCode, char32_t character = 0)
    {
        return box->onKeyDown({InputEvent::keyDown, scanCode, 0, static_cast<int32_t>(character)});
    }
    bool up(int32_t scanCode) { return box->onKeyUp({InputEvent::keyUp, scanCode, 0, 0}); }
    void type(const std::string& ascii)
    {
        for (char c : ascii) {
            down(30, static_cast<char32_t>(c));
            up(30);
        }
    }
    // One frame of the given length: the clock moves, then the window manager updates the tree.
    void frame(int milliseconds)
    {
        clock().advanceMs(static_cast<uint64_t>(milliseconds));
        windows.update(static_cast<float>(milliseconds) / 1000.0f);
    }
    // The events the cursor heard.
    std::vector<std::string> cursorEvents()
    {
        std::vector<std::string> events;
        for (const auto& line : take())
            if (line == "caret: event open" || line == "caret: event close")
                events.push_back(line.substr(13));
        return events;
    }

    WindowManager windows;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<test::LoggingWindow> parent = std::make_shared<test::LoggingWindow>();
    std::shared_ptr<test::LoggingWindow> caret = std::make_shared<test::LoggingWindow>();
    std::shared_ptr<NotingEditBox> box = std::make_shared<NotingEditBox>();
};

} // namespace

TEST_F(EditBoxTest, KeysDefaultsAndAPasswordWrittenEmpty)
{
    EditBox fresh;
    EXPECT_TRUE(fresh.text.empty());
    EXPECT_FLOAT_EQ(fresh.blinkRate, 2.0f);
    EXPECT_FALSE(fresh.password);
    EXPECT_EQ(fresh.maxLength, 120);
    EXPECT_FALSE(fresh.loseFocusOnEnter);
    EXPECT_FALSE(fresh.cursor);
    EXPECT_EQ(fresh.repeatState, EditBox::repeatIdle);

    auto read = test::objectFromText<EditBox>(
        "object EditBox\n{\n\ttext = \"secret\";\n\tfont = object Font { fontSize = 14; bold = true; }\n"
        "\tblinkRate = 4.0;\n\tpassword = true;\n\tmaxLength = 16;\n\tloseFocusOnEnter = true;\n"
        "\tcursor = object Window { name = \"caret\"; size = vec2i(2, 18); }\n\tname = \"pw\";\n}\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "secret");
    EXPECT_EQ(read->font.fontSize, 14);
    EXPECT_TRUE(read->font.bold);
    EXPECT_FLOAT_EQ(read->blinkRate, 4.0f);
    EXPECT_TRUE(read->password);
    EXPECT_EQ(read->maxLength, 16);
    EXPECT_TRUE(read->loseFocusOnEnter);
    ASSERT_TRUE(read->cursor);
    // Restored: the cursor is a child and starts closed; the texture shows the text.
    EXPECT_EQ(read->cursor->getParent(), read.get());
    EXPECT_EQ(read->visual, read->textureVisual);
    read->update(0.016f, screen);
    read->update(0.016f, screen);
    EXPECT_FALSE(read->cursor->show);

    // The secret never reaches a written definition, and the box keeps it.
    const std::string written = test::documentOf(*read);
    EXPECT_EQ(written.find("secret"), std::string::npos) << written;
    EXPECT_NE(written.find("password = true;"), std::string::npos) << written;
    EXPECT_NE(written.find("maxLength = 16;"), std::string::npos) << written;
    EXPECT_EQ(read->text, "secret");
    read->password = false;
    EXPECT_NE(test::documentOf(*read).find("text = \"secret\";"), std::string::npos);
}

TEST_F(EditBoxTest, ACopyDrawsItsOwnTextureAndSharesTheCursor)
{
    box->setText("source");
    windows.update(0.016f);
    ASSERT_FALSE(box->contentDirty);
    std::shared_ptr<Texture> sourceTexture;
    ASSERT_TRUE(box->getTexture(sourceTexture));

    auto copy = std::static_pointer_cast<EditBox>(std::shared_ptr<Persistable>(box->clone()));
    EXPECT_EQ(copy->text, "source");
    EXPECT_EQ(copy->font.fontSize, 16);
    EXPECT_EQ(copy->cursor, box->cursor);
    EXPECT_TRUE(copy->contentDirty);
    ASSERT_TRUE(copy->textureVisual);
    EXPECT_NE(copy->textureVisual, box->textureVisual);
    EXPECT_EQ(copy->visual, copy->textureVisual);

    copy->update(0.016f, screen);
    EXPECT_FALSE(copy->contentDirty);
    std::shared_ptr<Texture> copyTexture;
    ASSERT_TRUE(copy->getTexture(copyTexture));
    EXPECT_NE(copyTexture->texture(), sourceTexture->texture());
    EXPECT_EQ(texts().back().renderTarget, copyTexture->texture());
    // Each releases only its own texture.
    copy.reset();
    ASSERT_TRUE(box->getTexture(sourceTexture));
    EXPECT_TRUE(sourceTexture->texture());
}

TEST_F(EditBoxTest, TextKeepsWithinMaxLengthInBytesAndBackspaceTakesWholeCharacters)
{
    windows.setFocus(box);
    for (int i = 0; i < 121; ++i) {
        ASSERT_TRUE(down(30 + i % 10, U'a' + static_cast<char32_t>(i % 26)));
        up(30 + i % 10);
    }
    EXPECT_EQ(box->text.size(), 120u);
    EXPECT_EQ(box->text.substr(0, 3), "abc");

    // "é" takes two bytes: at 119 bytes it would pass 120 and is dropped whole.
    box->setText(std::string(119, 'x'));
    EXPECT_TRUE(down(3, U'\u00E9'));
    EXPECT_EQ(box->text.size(), 119u);
    box->setText(std::string(118, 'x'));
    down(3, U'\u00E9');
    EXPECT_EQ(box->text, std::string(118, 'x') + "\xC3\xA9");

    box->setText("a\xE2\x82\xAC");
    down(EditBox::backspaceKey);
    EXPECT_EQ(box->text, "a");
    down(EditBox::backspaceKey);
    down(EditBox::backspaceKey);
    EXPECT_EQ(box->text, "");

    // Keys without a character go on to others; control characters are not typed.
    EXPECT_FALSE(down(0x48));
    EXPECT_FALSE(down(0x20, 0x04));
    EXPECT_FALSE(down(0x20, 0xD800));
    EXPECT_EQ(box->text, "");
    // Shift alone is handled and changes nothing; the shifted character comes with the letter.
    EXPECT_TRUE(down(EditBox::leftShiftKey));
    EXPECT_TRUE(down(EditBox::rightShiftKey));
    EXPECT_EQ(box->text, "");
    EXPECT_TRUE(down(30, U'A'));
    EXPECT_EQ(box->text, "A");
}

TEST_F(EditBoxTest, AHeldKeyRepeatsAfterHalfASecondThenEveryFrameAfterEightyMilliseconds)
{
    windows.setFocus(box);
    const auto holdFor = [&](int milliseconds, int step) {
        std::vector<size_t> sizes;
        for (int t = 0; t < milliseconds; t += step) {
            frame(step);
            sizes.push_back(box->text.size());
        }
        return sizes;
    };

    down(30, U'a');
    EXPECT_EQ(box->text, "a");
    // 50 ms frames: nothing until just over 0.5 s, then one each 0.1 s (the frame after 0.08 s).
    EXPECT_THAT(holdFor(1000, 50), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6));
    // Slow frames: at most one per frame.
    EXPECT_THAT(holdFor(600, 300), ElementsAre(7, 8));
    // Releasing another key does not stop it; releasing the held one does.
    EXPECT_FALSE(up(31));
    frame(300);
    EXPECT_EQ(box->text.size(), 9u);
    EXPECT_TRUE(up(30));
    frame(300);
    EXPECT_EQ(box->text.size(), 9u);

    // Backspace on three characters: one at once, the second after just over 0.5 s, the first
    // about 0.08 s later.
    box->setText("abc");
    down(EditBox::backspaceKey);
    EXPECT_EQ(box->text, "ab");
    frame(500);
    EXPECT_EQ(box->text, "ab");
    frame(1);
    EXPECT_EQ(box->text, "a");
    frame(80);
    EXPECT_EQ(box->text, "a");
    frame(1);
    EXPECT_EQ(box->text, "");
    up(EditBox::backspaceKey);

    // Escape, Tab and Enter never repeat, nor does anything while the box has no focus.
    box->setText("x");
    down(30, U'y');
    up(30);
    for (int key : {EditBox::escapeKey, EditBox::tabKey, EditBox::enterKey}) {
        down(key);
        frame(2000);
        up(key);
    }
    EXPECT_EQ(box->text, "xy");
    down(30, U'z');
    windows.setFocus(nullptr);
    frame(2000);
    EXPECT_EQ(box->text, "xyz");
    // The key was let go while another window had the focus: back in focus, nothing repeats.
    windows.setFocus(box);
    frame(2000);
    EXPECT_EQ(box->text, "xyz");
}

TEST_F(EditBoxTest, EnterEscapeAndTabReachTheOwnerAndTheParent)
{
    windows.setFocus(box);
    box->enterPressed.connect([&] { box->note("enterPressed"); });
    box->escapePressed.connect([&] { box->note("escapePressed"); });
    box->setText("line");
    take();

    EXPECT_TRUE(down(EditBox::enterKey));
    EXPECT_THAT(take(), ElementsAre("onEnter", "enterPressed", "form: command 3 entry"));
    EXPECT_TRUE(down(EditBox::escapeKey));
    EXPECT_THAT(take(), ElementsAre("escapePressed", "onEscape", "form: command 2 entry"));
    EXPECT_TRUE(down(EditBox::tabKey, U'\t'));
    EXPECT_THAT(take(), ElementsAre("form: command 1 entry"));
    EXPECT_EQ(box->text, "line");
    EXPECT_EQ(windows.focus(), box);

    // With loseFocusOnEnter the cursor closes and the manager drops the focus at its update.
    box->loseFocusOnEnter = true;
    EXPECT_TRUE(down(EditBox::enterKey));
    EXPECT_FALSE(box->focused);
    EXPECT_THAT(cursorEvents(), ElementsAre("close"));
    frame(16);
    EXPECT_FALSE(windows.focus());
    EXPECT_FALSE(caret->show);
    // The manager's own focus loss does not close the cursor twice.
    EXPECT_THAT(cursorEvents(), IsEmpty());
}

TEST_F(EditBoxTest, TheFocusedBoxOfADialogThatClosedItselfHearsNoKeyOnceTheTreeLetGoOfIt)
{
    // The dialog lives only in the tree, as one that closes itself on a server's answer does; the
    // manager holds its box as the focus. Under ASan a key reaching the box would reach the freed
    // dialog through the box's parent.
    auto dialog = std::make_shared<test::LoggingWindow>();
    dialog->name = "dialog";
    dialog->size = {300, 100};
    dialog->log = log;
    auto field = std::make_shared<NotingEditBox>();
    field->name = "field";
    field->size = {200, 24};
    field->font = box->font;
    field->wantsFocus = true;
    field->log = log;
    field->onRestored();
    dialog->addChild(false, field);
    windows.addWindow(false, dialog, WindowScope::session());
    ASSERT_EQ(windows.focus(), field);
    const std::weak_ptr<Window> dialogLeft = dialog;
    const std::weak_ptr<Window> fieldLeft = field;
    dialog->close();
    dialog.reset();
    field.reset();
    frame(16);
    ASSERT_TRUE(dialogLeft.expired()) << "the tree let go of the dialog";
    take();

    for (const int32_t key : {EditBox::escapeKey, EditBox::tabKey, EditBox::enterKey})
        EXPECT_FALSE(windows.handleInput({InputEvent::keyDown, key, 0, 0})) << key;
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(windows.focus());
    EXPECT_TRUE(fieldLeft.expired()) << "nothing holds the box any more";
}

TEST_F(EditBoxTest, TheCursorStandsAfterTheTextAndBlinksWhileFocused)
{
    box->setText("ab c ");
    EXPECT_EQ(caret->position, (Vector2i{box->font.measureText("ab c .").x - 2, 0}));
    EXPECT_GT(caret->position.x, box->font.measureText("ab c").x);
    EXPECT_FLOAT_EQ(caret->centerTransform.tx, static_cast<float>(caret->position.x) + 1.0f);
    box->password = true;
    box->setText("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(caret->position.x, 3 * box->font.measureText("*").x);
    box->password = false;
    box->setText("");

    frame(16);
    EXPECT_FALSE(caret->show);
    take();
    // A press asks the manager for the focus, without capturing the mouse.
    bool capture = true;
    bool takeFocus = false;
    EXPECT_TRUE(box->onMouseDown(capture, takeFocus));
    EXPECT_FALSE(capture);
    EXPECT_TRUE(takeFocus);

    windows.setFocus(box);
    EXPECT_TRUE(caret->show);
    EXPECT_THAT(take(), ::testing::Contains("form: command 13 caret"));
    std::vector<bool> shown;
    for (int i = 0; i < 10; ++i) {
        frame(250);
        shown.push_back(caret->show);
    }
    EXPECT_THAT(shown, ElementsAre(true, false, false, true, true, false, false, true, true, false));
    windows.setFocus(nullptr);
    frame(250);
    EXPECT_FALSE(caret->show);
    for (int i = 0; i < 4; ++i)
        frame(250);
    EXPECT_FALSE(caret->show);
}

TEST_F(EditBoxTest, CursorEventsOpenOnFocusToggleAndCloseOnFocusLoss)
{
    windows.setFocus(box);
    EXPECT_THAT(cursorEvents(), ElementsAre("open"));
    frame(400);
    EXPECT_THAT(cursorEvents(), IsEmpty());
    frame(200);
    EXPECT_THAT(cursorEvents(), ElementsAre("close"));
    frame(500);
    EXPECT_THAT(cursorEvents(), ElementsAre("open"));
    windows.setFocus(nullptr);
    EXPECT_THAT(cursorEvents(), ElementsAre("close"));

    // A steady cursor with a blink rate of 0 or less.
    for (float rate : {0.0f, -1.0f}) {
        box->blinkRate = rate;
        windows.setFocus(box);
        for (int i = 0; i < 8; ++i)
            frame(300);
        EXPECT_TRUE(caret->show) << rate;
        EXPECT_THAT(cursorEvents(), ElementsAre("open")) << rate;
        windows.setFocus(nullptr);
        take();
    }
}

TEST_F(EditBoxTest, ABoxWithoutACursorEditsAndFocusesWithoutOne)
{
    auto bare = std::make_shared<EditBox>();
    bare->size = {100, 20};
    bare->onRestored();
    windows.addWindow(false, bare, WindowScope::session());
    windows.setFocus(bare);
    EXPECT_TRUE(bare->onKeyDown({InputEvent::keyDown, 30, 0, 'q'}));
    EXPECT_EQ(bare->text, "q");
    frame(600);
    EXPECT_TRUE(bare->onKeyDown({InputEvent::keyDown, EditBox::enterKey, 0, 0}));
    windows.setFocus(nullptr);
    EXPECT_FALSE(bare->focused);
}

TEST_F(EditBoxTest, TheTextureShowsTheTextOrOneStarPerCharacterAndAPasswordIsNeverTraced)
{
    windows.setFocus(box);
    type("hi there");
    frame(16);
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back().text, "hi there");
    EXPECT_EQ(texts().back().rect, (platform::Rect{0, 0, 200, 24}));
    std::shared_ptr<Texture> texture;
    ASSERT_TRUE(box->getTexture(texture));
    EXPECT_EQ(texts().back().renderTarget, texture->texture());

    box->password = true;
    box->setText("");
    type("hunter2");
    down(3, U'\u00E9');
    frame(16);
    EXPECT_EQ(texts().back().text, "********");
    EXPECT_EQ(graphics.trace().find("hunter"), std::string::npos) << graphics.trace();

    // A scene that cannot begin is traced and drawn again at the next update.
    box->setText("retry");
    graphics.device().state().failNext(HeadlessOperation::BeginScene, GraphicsResult::Failed);
    const size_t before = texts().size();
    frame(16);
    EXPECT_NE(graphics.trace().find("beginscene failed: "), std::string::npos) << graphics.trace();
    EXPECT_TRUE(box->contentDirty);
    EXPECT_EQ(texts().size(), before);
    frame(16);
    EXPECT_FALSE(box->contentDirty);
    EXPECT_EQ(texts().back().text, "*****");

    // A clear that fails ends the scene quietly; the next update draws again.
    box->setText("again");
    graphics.device().state().failNext(HeadlessOperation::Clear, GraphicsResult::Failed);
    const std::string traced = graphics.trace();
    frame(16);
    EXPECT_TRUE(box->contentDirty);
    EXPECT_EQ(graphics.trace(), traced);
    EXPECT_FALSE(graphics.device().state().renderTarget);
    frame(16);
    EXPECT_FALSE(box->contentDirty);
    EXPECT_EQ(texts().back().text, "*****");
}

} // namespace vx
