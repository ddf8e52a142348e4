/*
 * Drives message and browser dialogs through clicks, keys and direct commands, and checks which
 * signal fires, what is opened and when the dialog goes away. Most tests restore a shipped
 * definition with show(), which adds it to the fixture's own window manager, then use click() or
 * key() and finally settle(). A dialog that closes is first marked with removeOnClose and leaves
 * the root's children only after further updates. The logging owner window stands in as parent
 * where commands must be seen travelling upwards. Factory, libraries, session and the manager used
 * by showMessageDialog are shared instances.
 */
#include "UiTestTypes.h"
#include "Screens.h"
#include "support/KeyCodes.h"

#include "brask/io/PersistableFactory.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/BrowserDialog.h"
#include "ui/FontManager.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenRect.h"
#include "ui/ShowMessageDialog.h"
#include "ui/SiteAddress.h"
#include "ui/TextButton.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"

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

using vx::test::enterKey;
using vx::test::escapeKey;
using vx::test::screen;

// The shipped dialog definitions on the headless device, shown by a window manager of the test's
// own and driven by its mouse and keys; the session's site is "play.vantorix.test".
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        data.copyBundled("definitions");
        // This is the shared manager, not the windows member; showMessageDialog adds its dialogs
        // there.
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect(screen);
        windows.setScreenRect(screen);
        ClientSession::instance()->siteBaseUrl = "play.vantorix.test";
        owner->name = "owner";
        owner->log = log;
    }
    void TearDown() override
    {
        // The session outlives the fixture, so the host set above is taken back for the tests that
        // follow.
        ClientSession::instance()->siteBaseUrl.clear();
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }
    template <class T>
    std::shared_ptr<T> show(const std::string& definition)
    {
        std::shared_ptr<T> dialog;
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, dialog)) << trace();
        if (!dialog)
            return nullptr;
        // Set before the window is added, so the manager already finds it modal when it takes it
        // over.
        dialog->wantsModal = true;
        windows.addWindow(false, dialog, WindowScope::session());
        // A frame of no length, run so that the dialog is in place before a test reads its
        // rectangles or clicks on it.
        windows.update(0.0f);
        return dialog;
    }
    // Moves the cursor onto the centre of the dialog's child and presses and releases there.
    void click(Window& dialog, const std::string& child)
    {
        std::shared_ptr<Window> target;
        ASSERT_TRUE(dialog.findDescendant(child, target)) << child;
        const platform::Rect& r = target->absoluteRect;
        // The events below carry no position of their own, so the system cursor must be moved
        // before they are sent. A child from 100 to 180 is hit at 140.
        graphics.guard.cursor().setPosition({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        windows.handleInput({InputEvent::mouseMove, 0, 0, 0});
        // Confirms that the child itself lies under the cursor before pressing. A failure leaves
        // only this function, so a caller that must stop too wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(windows.mouseOver(), target) << child;
        EXPECT_TRUE(windows.handleInput({InputEvent::leftDown, 0, 0, 0}));
        windows.handleInput({InputEvent::leftUp, 0, 0, 0});
    }
    bool key(int32_t code) { return windows.handleInput({InputEvent::keyDown, code, 0, 0}); }
    // Frames until the close has ended.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            windows.update(0.016f);
    }
    bool present(const std::shared_ptr<Window>& dialog)
    {
        // A closing dialog still counts as present, because only its place among the root's
        // children is looked at.
        const auto& children = windows.root()->getChildren();
        return std::find(children.begin(), children.end(), dialog) != children.end();
    }
    std::string trace() { return graphics.trace(); }

    // Declared before the manager and the windows, so these are destroyed while the device still
    // exists.
    GraphicsTestDevice graphics;
    DataFolder data;
    WindowManager windows;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> owner = std::make_shared<LoggingWindow>();
};

// Counts the signals and notes whether the dialog was still open when each fired.
struct Listener {
    int ok = 0;
    int cancel = 0;
    std::vector<bool> openWhenFired;
    // The callbacks keep plain references to this listener and to the dialog, so both must live
    // for as long as a signal can fire.
    void attach(MessageDialog& dialog)
    {
        dialog.okSignal.connect([this, &dialog] {
            ++ok;
            // Open means shown and not yet marked for removal. A true entry therefore proves that
            // the signal came before the close began.
            openWhenFired.push_back(dialog.show && !dialog.removeOnClose);
        });
        dialog.cancelSignal.connect([this, &dialog] {
            ++cancel;
            openWhenFired.push_back(dialog.show && !dialog.removeOnClose);
        });
    }
};

TEST_F(DialogTest, TheShippedMessageDialogsHaveTheirButtonsAndLabel)
{
    const struct {
        const char* definition;
        std::vector<std::string> buttons;
    } cases[] = {{"ui/okMessageDialog", {"ok"}}, {"ui/okCancelMessageDialog", {"ok", "cancel"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        auto dialog = show<MessageDialog>(c.definition);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->text);
        EXPECT_EQ(dialog->text->name, "text");
        EXPECT_EQ(dialog->getChildren().back(), dialog->text) << "the label is the last child";
        for (const auto& name : c.buttons) {
            std::shared_ptr<TextButton> button;
            ASSERT_TRUE(dialog->findChild(name, button));
            ASSERT_TRUE(button) << name << " is a text button";
            EXPECT_TRUE(button->textChild && button->textChild->getFont());
        }
        std::shared_ptr<Window> cancel;
        // The lookup has to fail for the dialog with one button, so a stray cancel button there
        // would be noticed.
        EXPECT_EQ(dialog->findDescendant("cancel", cancel), c.buttons.size() == 2);
        EXPECT_EQ(trace().find("assert"), std::string::npos) << trace();
    }
}

TEST_F(DialogTest, OkFiresOnceForAClickOrForEnterWhileTheDialogIsStillOpen)
{
    for (const char* how : {"click", "enter"}) {
        SCOPED_TRACE(how);
        // Each round needs a fresh dialog, since the answer closes it.
        auto dialog = show<MessageDialog>("ui/okCancelMessageDialog");
        ASSERT_TRUE(dialog);
        Listener heard;
        heard.attach(*dialog);
        if (std::string(how) == "click")
            click(*dialog, "ok");
        else
            EXPECT_TRUE(key(enterKey));
        EXPECT_EQ(heard.ok, 1);
        EXPECT_EQ(heard.cancel, 0);
        EXPECT_THAT(heard.openWhenFired, ElementsAre(true));
        // The mark is set as soon as the answer is given, while the removal itself waits for the
        // updates in settle().
        EXPECT_TRUE(dialog->removeOnClose) << "closing";
        settle();
        EXPECT_FALSE(present(dialog)) << "removed once the close ended";
        // The frames that finish the close must not fire the signal a second time.
        EXPECT_EQ(heard.ok, 1);
    }
}

TEST_F(DialogTest, CancelFiresForItsButtonAndOtherKeysAndClicksDoNothingButAreTaken)
{
    auto dialog = show<MessageDialog>("ui/okCancelMessageDialog");
    ASSERT_TRUE(dialog);
    Listener heard;
    heard.attach(*dialog);
    for (int32_t code : {escapeKey, 0x39, 0x1E}) {
        EXPECT_TRUE(key(code)) << code;
        // The same key is also given to the dialog directly, which shows that the dialog itself
        // reports it as taken and not just the manager. Escape is among these keys: it does not
        // cancel a message dialog.
        EXPECT_TRUE(dialog->onKeyDown({InputEvent::keyDown, code, 0, 0})) << code;
    }
    EXPECT_EQ(heard.ok + heard.cancel, 0);
    EXPECT_FALSE(dialog->removeOnClose);

    // A click from another child, and any other command, travel on to the parent unchanged.
    std::shared_ptr<MessageDialog> held;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/okMessageDialog", held));
    // Placed under the logging owner, because the dialog shown by the manager has the root as its
    // parent and its commands would leave no lines to compare.
    owner->addChild(false, held);
    Listener other;
    other.attach(*held);
    held->onCommand(0, "help");
    // The name alone is not enough: "ok" with command 10 is passed on and fires nothing.
    held->onCommand(10, "ok");
    EXPECT_THAT(*log, ElementsAre("owner: command 0 help", "owner: command 10 ok"));
    EXPECT_EQ(other.ok + other.cancel, 0);

    click(*dialog, "cancel");
    EXPECT_EQ(heard.cancel, 1);
    EXPECT_EQ(heard.ok, 0);
    EXPECT_THAT(heard.openWhenFired, ElementsAre(true));
    settle();
    EXPECT_FALSE(present(dialog));
}

TEST_F(DialogTest, ShowMessageDialogFillsInTheMessageAndAddsTheBoxOnlyWhenAsked)
{
    auto question = makeMessageDialog(messagekind::okCancel, "Are you sure you want to surrender?", true);
    ASSERT_TRUE(question);
    ASSERT_TRUE(question->text);
    EXPECT_EQ(question->text->text, "Are you sure you want to surrender?");
    EXPECT_EQ(question->layer, WindowLayer::dialog);
    EXPECT_TRUE(question->wantsModal);
    std::shared_ptr<Window> cancel;
    EXPECT_TRUE(question->findDescendant("cancel", cancel));
    EXPECT_EQ(question->getParent(), nullptr) << "not on screen until the caller adds it";

    // A reference to the live list, so the later calls of size() see the dialog come and go.
    auto& screenWindows = WindowManager::instance()->root()->getChildren();
    const size_t before = screenWindows.size();
    auto notice = showMessageDialog(messagekind::ok, "unable to connect to server", false, WindowScope::session());
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->wantsModal);
    EXPECT_FALSE(notice->findDescendant("cancel", cancel));
    ASSERT_EQ(screenWindows.size(), before + 1);
    EXPECT_EQ(notice->getParent(), WindowManager::instance()->root().get());
    // Takes the notice out of the shared manager again, which needs one update after the mark.
    notice->markRemoved();
    WindowManager::instance()->update(0.0f);
    EXPECT_EQ(screenWindows.size(), before);

    // An unknown kind gives no dialog instead of some default one.
    EXPECT_FALSE(showMessageDialog(7, "no such kind", true, WindowScope::session()));
}

// A message longer than the shipped label holds is shown whole: the label and the dialog grow by
// what the text needs, and the buttons move down with them; a short one keeps the shipped size.
TEST_F(DialogTest, AMessageTooLongForTheLabelMakesTheDialogTallerAndMovesTheButtonsDown)
{
    // Returns, in this order, the height of the dialog, the height of the label and the y
    // positions of ok and cancel. A missing button gives -1, so the comparison fails instead of
    // following a null pointer.
    const auto layoutOf = [](MessageDialog& dialog) {
        std::shared_ptr<Window> ok;
        std::shared_ptr<Window> cancel;
        EXPECT_TRUE(dialog.findDescendant("ok", ok) && dialog.findDescendant("cancel", cancel));
        return std::vector<int32_t>{dialog.size.y, dialog.text->size.y, ok ? ok->position.y : -1,
            cancel ? cancel->position.y : -1};
    };
    auto shortOne = makeMessageDialog(messagekind::okCancel, "Are you sure you want to surrender?", true);
    ASSERT_TRUE(shortOne && shortOne->text);
    const std::vector<int32_t> shipped = layoutOf(*shortOne);

    std::string text;
    for (int line = 0; line < 4; ++line)
        text += "Your Light Tank will wait all turn behind your Infantry, which stays where it is.\n";
    text += "\nOK submits the turn as it is; Cancel goes back to change the orders.";
    auto longOne = makeMessageDialog(messagekind::okCancel, text, true);
    ASSERT_TRUE(longOne && longOne->text);
    // Measured at the label's own width, because the text wraps there and the label grows only in
    // height.
    const int32_t needed = longOne->text->font->measureText(text, longOne->text->size.x).y;
    ASSERT_GT(needed, shipped[1]) << "the text fits the shipped label: nothing to show";
    // If the label were 40 high and the text needed 100, extra would be 60: the label becomes 100,
    // and the dialog's height and both button positions each gain 60.
    const int32_t extra = needed - shipped[1];
    EXPECT_EQ(layoutOf(*longOne),
        (std::vector<int32_t>{shipped[0] + extra, needed, shipped[2] + extra, shipped[3] + extra}));

    // On screen the whole dialog fits, its buttons below the text and still taking their clicks.
    windows.addWindow(false, longOne, WindowScope::session());
    windows.update(0.0f);
    EXPECT_LE(longOne->absoluteRect.height(), screen.height());
    EXPECT_GE(longOne->absoluteRect.top, 0);
    Listener heard;
    heard.attach(*longOne);
    // Without the wrapper a failed assertion inside click() would end only that call, and the
    // count below would report a misleading second failure.
    ASSERT_NO_FATAL_FAILURE(click(*longOne, "ok"));
    EXPECT_EQ(heard.ok, 1);
}

TEST_F(DialogTest, AMessageDialogWithoutALabelIsKeptWithoutOne)
{
    auto dialog = objectFromText<MessageDialog>(R"(object MessageDialog
{
	name = "bare";
	children = array { object ButtonControl { name = "ok"; } }
}
)");
    // The missing label is traced but does not fail the restore.
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->text);
    EXPECT_EQ(dialog->getChildren().size(), 1u);
    EXPECT_THAT(graphics.guard.messageBox().shown(), IsEmpty()) << "no assertion";
    EXPECT_NE(trace().find("message dialog bare has no text label"), std::string::npos) << trace();
    int ok = 0;
    dialog->okSignal.connect([&ok] { ++ok; });
    // Sent directly, as this dialog was never added to a manager. The answer works without a
    // label.
    dialog->onCommand(0, "ok");
    EXPECT_EQ(ok, 1);
}

TEST_F(DialogTest, TheBrowserDialogOpensOnOkOrEnterAndOnlyClosesOnCancelOrEscape)
{
    const std::string page = "https://play.vantorix.test/news?session=abc123";
    const struct {
        const char* how;
        bool opens;
    } cases[] = {{"ok", true}, {"enter", true}, {"cancel", false}, {"escape", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The opener's list grows over the rounds, so each round compares with the count at its
        // start.
        const size_t openedBefore = graphics.guard.urlOpener().opened().size();
        auto dialog = show<BrowserDialog>("ui/browserDlg");
        ASSERT_TRUE(dialog);
        std::shared_ptr<Window> label;
        // Makes sure that the shipped definition has its text part.
        ASSERT_TRUE(dialog->findDescendant("text", label));
        dialog->url = page;
        const std::string how = c.how;
        if (how == "enter")
            EXPECT_TRUE(key(enterKey));
        else if (how == "escape")
            EXPECT_TRUE(key(escapeKey));
        else
            click(*dialog, how);
        const auto& opened = graphics.guard.urlOpener().opened();
        if (c.opens) {
            ASSERT_EQ(opened.size(), openedBefore + 1);
            // The address reaches the opener unchanged, with its query.
            EXPECT_EQ(opened.back(), page);
        } else {
            EXPECT_EQ(opened.size(), openedBefore);
        }
        EXPECT_TRUE(dialog->removeOnClose);
        settle();
        EXPECT_FALSE(present(dialog));
    }
}

TEST_F(DialogTest, TheBrowserDialogOpensOnlyHttpsPagesOfTheSiteAndClosesEitherWay)
{
    // Each entry breaks one or more conditions: the scheme must be https, the host must be the
    // site's and not merely begin with it, and no user part, port, blank, control character or
    // backslash may appear.
    const std::vector<std::string> refused{
        "",
        "http://play.vantorix.test/news",
        "https://evil.example/news",
        "https://play.vantorix.test.evil.example/",
        "https://user@play.vantorix.test/",
        "https://play.vantorix.test:8443/",
        "https://play.vantorix.test/a b",
        "https://play.vantorix.test/\nnews",
        "https://play.vantorix.test/\x7f",
        "https://play.vantorix.test\\@evil.example/",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "https://",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        auto dialog = std::make_shared<BrowserDialog>();
        dialog->name = "browser";
        owner->addChild(false, dialog);
        // Every address gets a query, even the empty one, so that the trace can be searched for
        // its value below.
        dialog->url = url + "?key=secret";
        graphics.guard.debugOutput().clear();
        dialog->openUrl();
        EXPECT_THAT(graphics.guard.urlOpener().opened(), IsEmpty());
        EXPECT_TRUE(dialog->removeOnClose) << "closes all the same";
        const std::string traced = trace();
        const size_t start = traced.find("refused to open");
        ASSERT_NE(start, std::string::npos);
        // Cuts the message from its start to the next line end. If the line break in one of the
        // addresses were traced as it is, the reason would fall onto the following line and the
        // check below would fail.
        const std::string line = traced.substr(start, traced.find('\n', start) - start);
        EXPECT_NE(line.find("not an https page"), std::string::npos) << "one line: " << line;
        EXPECT_EQ(traced.find("secret"), std::string::npos) << "the query is never traced";
    }
    // Without a site host nothing is opened.
    ClientSession::instance()->siteBaseUrl.clear();
    // An empty host matches nothing, not even an otherwise valid address.
    EXPECT_FALSE(isSiteAddress("https://play.vantorix.test/", ""));
    // The host compares without regard to case; a path, query and fragment may follow.
    for (const char* url : {"https://PLAY.vantorix.test/", "HTTPS://play.vantorix.test", "https://play.vantorix.test?x=1",
             "https://play.vantorix.test/a/b#top"})
        EXPECT_TRUE(isSiteAddress(url, "play.vantorix.test")) << url;
    // Query and fragment are both cut off, from the question mark on.
    EXPECT_EQ(addressForTrace("https://h/p?key=1#f"), "https://h/p");
    // Carriage return and line feed each become one question mark, so the text stays on one line;
    // the ordinary blank is kept.
    EXPECT_EQ(addressForTrace("https://h/\r\nfake line"), "https://h/??fake line");
}

} // namespace
