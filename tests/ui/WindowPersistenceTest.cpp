/*
 * Checks the trip between a window's text and its object. One window is described twice, as the
 * exact text the writer produces and as a loosely ordered hand-written one; both are restored by
 * name and compared field by field, then read as plain objects and expected to write the same
 * exact text. The remaining tests cover keys left out, references to definitions and enumeration
 * names. The archive manager is a shared instance, so the fixture points it at its own folder and
 * away again afterwards.
 */
#include "UiTestTypes.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "ui/AlphaAnimator.h"
#include "ui/PositionAnimator.h"
#include "ui/SizeAnimator.h"
#include "ui/WindowAnimationAction.h"
#include "ui/WindowPostEventAction.h"
#include "ui/WindowSoundAction.h"
#include "ui/WindowTimerAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// Every key of a window, in binding order, as it is written back; the `controller` of the
// fixtures has joined `controllers`. Bases with nothing to write leave their names as comments.
const std::string fullText = R"(A0
object Window
{
	name = "panel";
	size = vec2i(300, 200);
	position = vec2i(10, 20);
	clickThrough = true;
	wantsFocus = true;
	wantsModal = true;
	visual = object RecordingVisual
	{
		tag = "back";
	}
	controllers = array
	{
		object TestController
		{
			place = vec2i(1, 2);
		}
		object TestController
		{
			place = vec2i(3, 4);
		}
	}
	children = array
	{
		object Window
		{
			name = "inner";
			size = vec2i(100, 50);
			position = vec2i(0, 0);
			clickThrough = false;
			wantsFocus = false;
			wantsModal = false;
			scaleChildren = 1.000000;
			top = -99023;
			left = -99023;
			bottom = -99023;
			right = -99023;
			show = false;
			justification = "none";
			justificationOffset = 0;
			vjustification = "none";
			vjustificationOffset = 0;
			layer = "game";
			moveToFront = false;
			eventHandlers = _dictionary
			{
			}
		}
		defined ui/test/button
		{
			justification = "right";
			vjustification = "bottom";
			// AnimatedUi
			// EventWindow
		}
	}
	scaleChildren = 0.500000;
	top = 1;
	left = 2;
	bottom = 3;
	right = 4;
	show = true;
	justification = "center";
	justificationOffset = 5;
	vjustification = "visualCenter";
	vjustificationOffset = 6;
	layer = "dialog";
	moveToFront = true;
	eventHandlers = _dictionary
	{
		"activate" = array
		{
			object WindowSoundAction
			{
				sound = "click";
				// WindowEventAction
			}
			object WindowPostEventAction
			{
				event = "pressed";
				// WindowEventAction
			}
		}
		"close" = array
		{
		}
		"open" = array
		{
			object WindowAnimationAction
			{
				moveToFront = false;
				clearExisting = true;
				animators = array
				{
					object AlphaAnimator
					{
						speed = 2.000000;
						target = 1.000000;
						initialAlpha = 0.000000;
						onComplete = "openEnd";
					}
					object PositionAnimator
					{
						speed = 100.000000;
						target = vec2i(0, 0);
						initialOffset = vec2i(0, 40);
						onComplete = "";
					}
					object SizeAnimator
					{
						speed = 1.000000;
						target = 1.000000;
						initialSize = 0.500000;
						onComplete = "";
					}
				}
				// WindowEventAction
			}
			object WindowTimerAction
			{
				event = "late";
				seconds = 1.500000;
				// WindowEventAction
			}
		}
	}
})";

// The same window as a hand-written text: keys in another order, `controller` on its own.
const std::string shuffledText = R"(A0
object Window {
	eventHandlers = _dictionary {
		"open" = array {
			object WindowAnimationAction {
				animators = array {
					object AlphaAnimator { onComplete = "openEnd"; speed = 2; target = 1; initialAlpha = 0; }
					object PositionAnimator { speed = 100; initialOffset = vec2i(0, 40); target = vec2i(0, 0); }
					object SizeAnimator { speed = 1; target = 1; initialSize = 0.5; }
				}
			}
			object WindowTimerAction { seconds = 1.5; event = "late"; }
		}
		"close" = array { }
		"activate" = array {
			object WindowSoundAction { sound = "click"; }
			object WindowPostEventAction { event = "pressed"; }
		}
	}
	layer = "dialog";
	moveToFront = true;
	controller = object TestController { place = vec2i(3, 4); }
	children = array {
		object Window { name = "inner"; show = false; }
		defined ui/test/button { vjustification = "bottom"; justification = "right"; }
	}
	controllers = array { object TestController { place = vec2i(1, 2); } }
	vjustificationOffset = 6;
	vjustification = "visualCenter";
	justificationOffset = 5;
	justification = "center";
	show = true;
	right = 4; bottom = 3; left = 2; top = 1;
	scaleChildren = 0.5;
	visual = object RecordingVisual { tag = "back"; }
	wantsModal = true; wantsFocus = true; clickThrough = true;
	position = vec2i(10, 20);
	size = vec2i(300, 200);
	name = "panel";
}
)";

// A definitions folder of loose files.
class WindowPersistenceTest : public ::testing::Test {
protected:
    WindowPersistenceTest()
    {
        ArchiveManager::instance()->setDataRoot(dir.file("data"));
        // An empty archive replaces whatever the shared manager held, leaving the loose files
        // written below as the source of definitions.
        ArchiveManager::instance()->archive() = BarArchive();
        // This file ends in .bp2 and the next in .bpf, while the tests ask for both without an
        // extension, so the lookup has to find either.
        define("ui/test/full.bp2", fullText);
        define("ui/test/shuffled.bpf", shuffledText);
        define("ui/test/button.bp2", "A0\nobject Window { name = \"button\"; size = vec2i(40, 20); }");
    }
    // The body runs before the members are destroyed, so the shared manager no longer points into
    // `dir` when that goes.
    ~WindowPersistenceTest() override { ArchiveManager::instance()->setDataRoot("."); }
    void define(const std::string& name, const std::string& text) { dir.write("data/definitions/" + name, text); }
    // Goes into the failure messages, so that a failed read shows the debug output captured up to
    // then.
    std::string traced() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    TempDir dir;
};

} // namespace

TEST_F(WindowPersistenceTest, EveryKeyRestoresFromBothFormsAndWritesBackInBindingOrder)
{
    for (const char* name : {"ui/test/full", "ui/test/shuffled"}) {
        std::shared_ptr<Window> w;
        ASSERT_TRUE(PersistableFactory::instance()->restore(name, w)) << name << traced();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->name, "panel");
        EXPECT_EQ(w->size, (Vector2i{300, 200}));
        EXPECT_EQ(w->position, (Vector2i{10, 20}));
        EXPECT_TRUE(w->clickThrough && w->wantsFocus && w->wantsModal);
        ASSERT_TRUE(std::dynamic_pointer_cast<RecordingVisual>(w->visual));
        // The full text lists both controllers in `controllers`; the shuffled one has one there
        // and one under `controller`. The written text compared further down also fixes their
        // order: (1, 2) before (3, 4), though the shuffled text names the (3, 4) one first.
        EXPECT_EQ(w->getControllers().size(), 2u);
        ASSERT_EQ(w->getChildren().size(), 2u);
        EXPECT_EQ(w->getChildren().front()->getParent(), w.get());
        // The child's entry in the text sets nothing but the two justifications; the name comes
        // from the button definition.
        EXPECT_EQ(w->getChildren().back()->name, "button");
        EXPECT_FLOAT_EQ(w->scaleChildren, 0.5f);
        EXPECT_EQ(w->top, 1);
        EXPECT_EQ(w->left, 2);
        EXPECT_EQ(w->bottom, 3);
        EXPECT_EQ(w->right, 4);
        EXPECT_EQ(w->justification, Justification::center);
        EXPECT_EQ(w->justificationOffset, 5);
        EXPECT_EQ(w->vjustification, VJustification::visualCenter);
        EXPECT_EQ(w->vjustificationOffset, 6);
        EXPECT_EQ(w->layer, WindowLayer::dialog);
        EXPECT_TRUE(w->moveToFront);
        // The shuffled text gives open, close, activate, so the expected list is sorted by name
        // and not in reading order. An event with an empty action list, such as close, still
        // counts.
        EXPECT_EQ(w->getEventNames(), (std::vector<std::string>{"activate", "close", "open"}));
        EXPECT_EQ(w->getDefinedName(), name);

        // Defined shown, it ran "open" while it was restored: the fade-in started from its
        // initial value, and the timer waits.
        EXPECT_EQ(w->getParent(), nullptr);
        // These are initialAlpha 0, the y of initialOffset (0, 40) and initialSize 0.5, which
        // lands in `scale`. The test runs no update, so they have not moved toward their targets.
        EXPECT_FLOAT_EQ(w->alpha, 0.0f);
        EXPECT_FLOAT_EQ(w->offset.y, 40.0f);
        EXPECT_FLOAT_EQ(w->scale, 0.5f);
        EXPECT_EQ(w->animatorCount(), 3u);
        EXPECT_EQ(w->timers.size(), 1u);
        EXPECT_TRUE(w->postedEvents.empty()); // it handles "open" itself

    }

    // Read as objects (not as definitions, which write only their overrides), both texts write
    // every key back in binding order.
    for (const std::string& text : {fullText, shuffledText}) {
        std::shared_ptr<Window> w;
        ASSERT_TRUE(PersistableFactory::instance()->readObject(*readerOf(text), w)) << traced();
        // Comparing the whole text also pins formatting and defaults. The shuffled text omits the
        // inner window's size and `clearExisting`, which must come back as vec2i(100, 50) and
        // true, and its `speed = 2` comes back as 2.000000. Changing such a default means changing
        // fullText too.
        EXPECT_EQ(documentOf(*w), fullText);
    }
}

TEST_F(WindowPersistenceTest, EmptyKeysAreLeftOutAndReferencesKeepTheirJustification)
{
    Window plain;
    const std::string text = documentOf(plain);
    // The leading tab and the trailing " =" make the match cover the whole key, so searching for
    // `controller` does not hit `controllers`.
    for (const char* key : {"visual", "controllers", "controller", "children"})
        EXPECT_EQ(text.find(std::string("\t") + key + " ="), std::string::npos) << key;

    std::shared_ptr<Window> button;
    // The definition sets a name and a size, yet neither appears below, because a window restored
    // by name is written as a reference. The two justifications are there even at none, and the
    // comment lines are part of the exact match.
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/button", button));
    EXPECT_EQ(documentOf(*button),
        "A0\ndefined ui/test/button\n{\n\tjustification = \"none\";\n\tvjustification = \"none\";\n\t// AnimatedUi\n"
        "\t// EventWindow\n}");
}

TEST_F(WindowPersistenceTest, EnumerationsWriteTheirFallbacksAndIgnoreUnknownNames)
{
    Window w;
    // The value 9 brings out each field's fallback. For vjustification that is none, which is also
    // a proper name, so the text alone cannot tell it from a real none.
    w.justification = static_cast<Justification>(9);
    w.vjustification = static_cast<VJustification>(9);
    w.layer = static_cast<WindowLayer>(9);
    const std::string text = documentOf(w);
    EXPECT_NE(text.find("\tjustification = \"unknown\";"), std::string::npos);
    EXPECT_NE(text.find("\tvjustification = \"none\";"), std::string::npos);
    EXPECT_NE(text.find("\tlayer = \"unknown\";"), std::string::npos);

    // Names are exact; a text that names no value leaves the field as it was, without a message.
    std::shared_ptr<Window> r;
    // Each key appears twice, first with a known name and then with an unknown one; Center and
    // Dialog are wrong just in the capital letter. The read still has to succeed, and because the
    // first values are not the defaults, a reset would be noticed as well as an overwrite.
    ASSERT_TRUE(PersistableFactory::instance()->readObject(
        *readerOf("A0\nobject Window { justification = \"right\"; vjustification = \"top\"; layer = \"system\"; "
                  "justification = \"Center\"; vjustification = \"middle\"; layer = \"Dialog\"; }"),
        r));
    EXPECT_EQ(r->justification, Justification::right);
    EXPECT_EQ(r->vjustification, VJustification::top);
    EXPECT_EQ(r->layer, WindowLayer::system);
}
