/*
 * Covers the controllers that place a window: pinning it to its parent's edges, centring it, and
 * holding it over a point in the world. A controller's update receives the elapsed time and the
 * parent's rectangle, changes position and size in place, and returns true when it has finished,
 * with two flags for closing and keeping the window. Some tests call update directly, others let a
 * parent window or the window manager run it. The world tests project through a matrix that the
 * manager owns and the controllers read by pointer, so changing it moves the windows at the next
 * update.
 */
#include "UiTestTypes.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "ui/AttachController.h"
#include "ui/CenterWorldObject.h"
#include "ui/DamageWindowController.h"
#include "ui/HCenterController.h"
#include "ui/ScreenRect.h"
#include "ui/VCenterController.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// A world object that tests move about and take out of the world.
class TestWorldObject : public FollowedObject {
public:
    Vector3 worldPosition() const override { return position; }
    bool isExpired() const override { return expired; }

    // Read again at each update through the shared pointer, so a test moves the followed point by
    // assigning here.
    Vector3 position;
    bool expired = false;
};

// The order is top, left, bottom, right, which the rows of the table below rely on; four edges of
// one type can be swapped without a compile error.
std::shared_ptr<AttachController> attach(Edge top, Edge left, Edge bottom, Edge right)
{
    auto c = std::make_shared<AttachController>();
    c->top = top;
    c->left = left;
    c->bottom = bottom;
    c->right = right;
    return c;
}

// An edge that is not attached, which leaves its side of the window free.
const Edge loose{};
Edge at(int32_t offset)
{
    return {true, offset};
}

// One update of a controller in an 800 x 600 parent at (50, 40), for a window at (7, 9) of the size.
struct Placed {
    bool finished;
    Vector2i position;
    Vector2i size;
};
Placed step(WindowController& c, Vector2i size, float seconds = 0.0f)
{
    // Starting at (7, 9) shows which axis a controller left alone, as that coordinate comes back
    // unchanged.
    Vector2i position{7, 9};
    bool close = false, keep = false;
    // The parent's corner (50, 40) must not show up in the results: a window's position is
    // relative to its parent, so only the 800 x 600 extent counts.
    const bool finished = c.update(seconds, {50, 40, 850, 640}, position, size, close, keep);
    return {finished, position, size};
}

// The window manager of the game, with a camera at (0, 0, -10) looking along +z at the origin and
// an 800 x 600 screen.
class WorldFollowingTest : public ::testing::Test {
protected:
    WorldFollowingTest()
    {
        manager.setScreenRect({0, 0, 800, 600});
        // The view matrix comes first in the product and the projection second. The aspect ratio
        // is divided as float; in integers 800 / 600 would be 1.
        manager.viewProjection = Matrix44::lookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0})
            * Matrix44::perspectiveFovLH(1.0f, 800.0f / 600.0f, 1.0f, 100.0f);
    }
    // A 100 x 50 window under the root, as the world presentation adds its floating windows.
    std::shared_ptr<LoggingWindow> floating(const std::shared_ptr<WindowController>& controller)
    {
        auto w = std::make_shared<LoggingWindow>();
        w->name = "float";
        w->size = {100, 50};
        w->log = log;
        // The controller goes on before the window is added, because adding already places it:
        // tests read the position before their first update.
        w->addController(controller);
        manager.addWindow(false, w, WindowScope::session());
        return w;
    }
    bool isUnderRoot(const std::shared_ptr<Window>& w) const
    {
        // Looks at the root's direct children only, which is where the windows from floating end
        // up.
        for (const auto& child : manager.root()->getChildren())
            if (child == w)
                return true;
        return false;
    }

    PlatformGuard guard;
    // The controllers point at this manager's viewProjection, so it has to exist for as long as
    // they are updated.
    WindowManager manager;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

} // namespace

TEST(WindowControllers, AttachControllerPinsTheWindowToTheAttachedEdges)
{
    struct Case {
        const char* what;
        std::shared_ptr<AttachController> controller;
        Vector2i position;
        Vector2i size;
    };
    // With one edge of an axis attached the size is kept: right 10 gives 800 - 10 - 200 = 590 and
    // bottom 10 gives 600 - 10 - 100 = 490. Two opposite edges set the size instead: 800 - 20 - 30
    // = 750 and 600 - 5 - 15 = 580.
    const Case cases[] = {
        {"right 10 alone", attach(loose, loose, loose, at(10)), {590, 9}, {200, 100}},
        {"left 20 and right 30 stretch", attach(loose, at(20), loose, at(30)), {20, 9}, {750, 100}},
        {"left alone", attach(loose, at(20), loose, loose), {20, 9}, {200, 100}},
        {"bottom 10 alone", attach(loose, loose, at(10), loose), {7, 490}, {200, 100}},
        {"top 5 and bottom 15 stretch", attach(at(5), loose, at(15), loose), {7, 5}, {200, 580}},
        {"all four at 0, as a text button pins its caption", attach(at(0), at(0), at(0), at(0)), {0, 0},
            {800, 600}},
        {"nothing attached", attach(loose, loose, loose, loose), {7, 9}, {200, 100}},
    };
    for (const Case& c : cases) {
        const Placed p = step(*c.controller, {200, 100});
        EXPECT_FALSE(p.finished) << c.what;
        EXPECT_EQ(p.position, c.position) << c.what;
        EXPECT_EQ(p.size, c.size) << c.what;
    }
}

TEST(WindowControllers, CentringHalvesParentAndWindowEachTowardsZero)
{
    HCenterController h;
    Vector2i position{7, 9};
    Vector2i size{201, 51};
    bool close = false, keep = false;
    // 801 / 2 = 400 and 201 / 2 = 100, so x becomes 300, while y keeps its 9.
    EXPECT_FALSE(h.update(0.0f, {0, 0, 801, 301}, position, size, close, keep));
    EXPECT_EQ(position, (Vector2i{300, 9}));

    VCenterController v;
    // Works on the same variables: 301 / 2 = 150 and 51 / 2 = 25 give y 125, and the x set before
    // must stay.
    EXPECT_FALSE(v.update(0.0f, {0, 0, 801, 301}, position, size, close, keep));
    EXPECT_EQ(position, (Vector2i{300, 125}));
    EXPECT_EQ(size, (Vector2i{201, 51}));
    EXPECT_FALSE(close);
}

TEST(WindowControllers, ALifetimeEndsAControllerWithTheCloseItWasGiven)
{
    HCenterController c;
    c.hasLifetime = true;
    c.lifetime = 1.0f;
    c.closeOnFinish = true;
    c.keepWindow = true;
    Vector2i position{7, 9};
    Vector2i size{100, 50};
    bool close = false, keep = false;
    // The first half second is within the lifetime, so the window is placed as usual: 800 / 2 -
    // 100 / 2 = 350. The second brings the total to exactly 1.0, and reaching the lifetime is
    // enough to finish.
    EXPECT_FALSE(c.update(0.5f, {0, 0, 800, 600}, position, size, close, keep));
    EXPECT_EQ(position.x, 350);
    // Moved by hand so that a placement in the finishing update would be noticed: it would put x
    // back at 350.
    position = {1, 2};
    // Finishing places nothing.
    EXPECT_TRUE(c.update(0.5f, {0, 0, 800, 600}, position, size, close, keep));
    EXPECT_EQ(position, (Vector2i{1, 2}));
    EXPECT_TRUE(close);
    EXPECT_TRUE(keep);
}

TEST(WindowControllers, ControllersRunInListOrderEachSeeingThePreviousPlacement)
{
    PlatformGuard guard;
    Window parent;
    parent.size = {800, 300};
    // Nothing lays out this parent, so its rectangle is filled in by hand; the child's absolute
    // rectangle is derived from it.
    parent.absoluteRect = {0, 0, 800, 300};
    auto w = std::make_shared<Window>();
    w->size = {100, 100};
    w->addController(attach(loose, at(5), loose, loose));
    w->addController(std::make_shared<VCenterController>());
    // Adding the child runs its controllers without an update. The first sets x to 5; the second
    // centres y, 300 / 2 - 100 / 2 = 100, and leaves that x alone.
    parent.addChild(false, w);
    EXPECT_EQ(w->position, (Vector2i{5, 100}));
    EXPECT_EQ(w->absoluteRect, (platform::Rect{5, 100, 105, 200}));
}

// Definitions of AttachController in both of its forms, in a folder of loose files.
class AttachControllerTextTest : public ::testing::Test {
protected:
    AttachControllerTextTest()
    {
        // Both lines change a shared singleton: the root now points into the temporary folder, and
        // a fresh archive replaces whatever an earlier test may have loaded.
        ArchiveManager::instance()->setDataRoot(dir.file("data"));
        ArchiveManager::instance()->archive() = BarArchive();
    }
    // The singleton outlives the test, so the root is put back. This body runs before the member
    // dir is destroyed, so the root no longer points there by then.
    ~AttachControllerTextTest() override { ArchiveManager::instance()->setDataRoot("."); }
    // name carries the extension here, but restore is later given the name without it and without
    // the definitions folder.
    void define(const std::string& name, const std::string& text) { dir.write("data/definitions/" + name, text); }
    std::string traced() { return guard.debugOutput().text(); }
    // left and bottom are checked as well, because the shorter texts do not mention them and rely
    // on edges being loose by default.
    static void expectPinnedTopRight(const AttachController& c, const std::string& what)
    {
        EXPECT_TRUE(c.top.attached) << what;
        EXPECT_EQ(c.top.offset, 4) << what;
        EXPECT_FALSE(c.left.attached) << what;
        EXPECT_FALSE(c.bottom.attached) << what;
        EXPECT_TRUE(c.right.attached) << what;
        EXPECT_EQ(c.right.offset, 10) << what;
    }

    PlatformGuard guard;
    TempDir dir;
};

TEST_F(AttachControllerTextTest, BinderFormInlineAndFromBp2FlatFormFromBpf)
{
    const std::string binderForm = R"(object AttachController
{
	top = object Edge
	{
		attached = true;
		offset = 4;
	}
	left = object Edge
	{
		attached = false;
		offset = 0;
	}
	bottom = object Edge
	{
		attached = false;
		offset = 0;
	}
	right = object Edge
	{
		attached = true;
		offset = 10;
	}
})";
    // binderForm has no A0 line of its own, so the one that heads a definition is put in front.
    define("ui/test/pinned.bp2", "A0\n" + binderForm);
    define("ui/test/flat.bpf", R"(A0
object AttachController { right = true; rightOffset = 10; top = true; topOffset = 4; colour = "red"; }
)");
    // This window gets one controller inline from its controllers array and another from its
    // controller key, which refers to the flat file by name; hence the two expected below.
    define("ui/test/panel.bp2", R"(A0
object Window { name = "panel"; controllers = array { object AttachController { right = object Edge { attached = true; offset = 10; } top = object Edge { attached = true; offset = 4; } } } controller = defined ui/test/flat; }
)");

    std::shared_ptr<AttachController> fromBp2;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/pinned", fromBp2)) << traced();
    expectPinnedTopRight(*fromBp2, "bp2");

    std::shared_ptr<AttachController> fromBpf;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/flat", fromBpf)) << traced();
    expectPinnedTopRight(*fromBpf, "bpf");
    // A key the flat form does not know is skipped, and said.
    EXPECT_NE(traced().find("skipping unknown key colour for class AttachController"), std::string::npos) << traced();

    std::shared_ptr<Window> panel;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/panel", panel)) << traced();
    ASSERT_EQ(panel->getControllers().size(), 2u);
    for (const auto& c : panel->getControllers()) {
        // The list holds base pointers; the cast also proves that each entry was built as the
        // right class.
        auto a = std::dynamic_pointer_cast<AttachController>(c);
        ASSERT_TRUE(a);
        expectPinnedTopRight(*a, "inline");
    }

    // Written through its binder (inside a window, or nested) it keeps the Edge objects; on its
    // own it writes the flat keys, which read back the same.
    Window holder;
    holder.addController(attach(at(4), loose, loose, at(10)));
    const std::string nested = documentOf(holder);
    // The tabs are part of the expectation: they reflect how deep the controller sits inside the
    // window's text.
    EXPECT_NE(nested.find("\ttop = object Edge\n\t\t\t{\n\t\t\t\tattached = true;\n\t\t\t\toffset = 4;\n"),
        std::string::npos)
        << nested;
    EXPECT_EQ(nested.find("topOffset"), std::string::npos) << nested;
    const std::string flat = documentOf(*attach(at(4), loose, loose, at(10)));
    EXPECT_EQ(flat, R"(A0
object AttachController
{
	top = true;
	topOffset = 4;
	left = false;
	leftOffset = 0;
	bottom = false;
	bottomOffset = 0;
	right = true;
	rightOffset = 10;
})");
    AttachController back;
    // Reads the flat text straight into an existing controller, without going through the factory.
    ASSERT_TRUE(back.restore(*readerOf(flat)));
    expectPinnedTopRight(back, "written flat");
}

TEST_F(WorldFollowingTest, CenterWorldObjectKeepsItsWindowOverTheObjectWhileTheCameraMoves)
{
    auto unit = std::make_shared<TestWorldObject>();
    auto w = floating(std::make_shared<CenterWorldObject>(&manager.viewProjection, unit));
    // The origin is the middle of the screen.
    EXPECT_EQ(w->position, (Vector2i{350, 275}));
    manager.update(0.1f);
    EXPECT_EQ(w->position, (Vector2i{350, 275}));

    // The camera turns: the window follows the point through the manager's matrix of the frame.
    const Vector3 eye{3, 2, -10};
    manager.viewProjection = Matrix44::lookAtLH(eye, {3, 2, 0}, {0, 1, 0})
        * Matrix44::perspectiveFovLH(1.0f, 800.0f / 600.0f, 1.0f, 100.0f);
    manager.update(0.1f);
    const Vector4 clip = manager.viewProjection.transform({0, 0, 0});
    // Dividing by w gives -1 to 1 across the screen, which is mapped to 0 to 800 and truncated
    // before half the window's width is taken off.
    const int expectedX = static_cast<int>(std::trunc((clip.x / clip.w + 1) * 0.5f * 800)) - 50;
    // Clip y grows upwards and screen y downwards, hence the 1 minus.
    const int expectedY = static_cast<int>(std::trunc((1 - (clip.y / clip.w + 1) * 0.5f) * 600)) - 25;
    EXPECT_EQ(w->position, (Vector2i{expectedX, expectedY}));
    EXPECT_LT(w->position.x, 350);
    EXPECT_GT(w->position.y, 275);

    // With the unit display's offset the window sits above the unit.
    auto raised = std::make_shared<CenterWorldObject>(&manager.viewProjection, unit);
    // The camera looks level along z, so raising the point changes only its height on the screen
    // and x has to match exactly.
    raised->worldOffset = {0, 5, 0};
    auto over = floating(raised);
    EXPECT_LT(over->position.y, w->position.y);
    EXPECT_EQ(over->position.x, w->position.x);
}

TEST_F(WorldFollowingTest, APointAtOrBehindTheCameraLeavesTheWindowWhereItWas)
{
    auto unit = std::make_shared<TestWorldObject>();
    auto w = floating(std::make_shared<CenterWorldObject>(&manager.viewProjection, unit));
    ASSERT_EQ(w->position, (Vector2i{350, 275}));
    // In the camera's plane (w 0), behind it (w < 0, which would land mirrored), and beside it
    // in its plane (a division by zero).
    for (const Vector3& p : {Vector3{0, 0, -10}, Vector3{1, 1, -20}, Vector3{5, 0, -10}, Vector3{0, 0, -10.00001f}}) {
        // The last of the points lies only just behind the plane, so its w is tiny and negative
        // rather than zero; testing for an exact zero would not catch it.
        unit->position = p;
        manager.update(0.1f);
        EXPECT_EQ(w->position, (Vector2i{350, 275})) << p.x << " " << p.y << " " << p.z;
    }
    // A degenerate matrix gives no position either.
    // A point in front whose place is far beyond any int.
    manager.viewProjection = Matrix44{};
    // 1e30 is far above the roughly 2.1e9 a 32-bit int can hold, and converting such a float to
    // int is undefined in C++, so the place has to be rejected before it is converted.
    manager.viewProjection.m[0][0] = 1e30f;
    unit->position = {1, 1, 1};
    manager.update(0.1f);
    EXPECT_EQ(w->position, (Vector2i{350, 275}));
}

TEST_F(WorldFollowingTest, AnExpiredObjectEndsTheFollowingWithTheCloseAsSet)
{
    struct Case {
        bool closeOnFinish;
        bool keepWindow;
    };
    for (const Case c : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        // A bool becomes an int for to_string, so the labels read 00, 11 and 10.
        const std::string what = std::to_string(c.closeOnFinish) + std::to_string(c.keepWindow);
        auto unit = std::make_shared<TestWorldObject>();
        auto follow = std::make_shared<CenterWorldObject>(&manager.viewProjection, unit);
        follow->closeOnFinish = c.closeOnFinish;
        follow->keepWindow = c.keepWindow;
        auto w = floating(follow);
        unit->position = {1, 0, 0};
        manager.update(0.1f);
        const Vector2i lastPlace = w->position;
        log->clear();

        unit->expired = true;
        // Moved at the moment it expires: a controller that still placed the window would put it
        // to the left of lastPlace.
        unit->position = {-1, 0, 0};
        manager.update(0.1f);
        EXPECT_TRUE(w->getControllers().empty()) << what;
        EXPECT_EQ(w->position, lastPlace) << what;
        // The close event is logged during the finishing update itself, but hiding and removal
        // need further frames, which the three updates below provide.
        const bool closed = std::find(log->begin(), log->end(), "float: event close") != log->end();
        EXPECT_EQ(closed, c.closeOnFinish) << what;
        for (int i = 0; i < 3; ++i)
            manager.update(0.1f);
        EXPECT_EQ(w->show, !c.closeOnFinish) << what;
        // The window leaves the root only if it was closed and not kept.
        EXPECT_EQ(isUnderRoot(w), !c.closeOnFinish || c.keepWindow) << what;
        // The window stays where it was last placed.
        EXPECT_EQ(w->position, lastPlace) << what;
        // The cases share one manager, so a window that stayed is taken out before the next case
        // begins.
        if (isUnderRoot(w))
            w->markRemoved();
        manager.update(0.1f);
    }
}

TEST_F(WorldFollowingTest, ADamageNumberRisesFiftyPixelsASecondAndClosesAfterThreeSeconds)
{
    auto rising = std::make_shared<DamageWindowController>();
    rising->viewProjection = &manager.viewProjection;
    rising->worldPosition = {0, 0, 0};
    rising->riseSpeed = 50.0f;
    rising->hasLifetime = true;
    rising->lifetime = 3.0f;
    rising->closeOnFinish = true;
    auto w = floating(rising);
    // y falls by 50 a second from 275: 225 after 1 s, 200 after 1.5 s, 150 after 2.5 s. Adding the
    // window counts no time towards the rise.
    EXPECT_EQ(w->position, (Vector2i{350, 275}));
    manager.update(1.0f);
    EXPECT_EQ(w->position, (Vector2i{350, 225}));
    manager.update(0.5f);
    EXPECT_EQ(w->position, (Vector2i{350, 200}));
    manager.update(1.0f);
    EXPECT_EQ(w->position, (Vector2i{350, 150}));
    EXPECT_FALSE(w->getControllers().empty());
    log->clear();
    manager.update(0.5f); // 3 s: finished, closing, not placed again
    EXPECT_TRUE(w->getControllers().empty());
    EXPECT_EQ(w->position, (Vector2i{350, 150}));
    EXPECT_NE(std::find(log->begin(), log->end(), "float: event close"), log->end());
    // keepWindow was not set on this controller, so finishing marks the window to leave the root
    // once it has closed.
    EXPECT_TRUE(w->removeOnClose);
    for (int i = 0; i < 3; ++i)
        manager.update(0.1f);
    EXPECT_FALSE(isUnderRoot(w));
}

TEST(WindowControllers, CodeMadeControllersWriteNothingAndCloneTheirFollowedObject)
{
    auto unit = std::make_shared<TestWorldObject>();
    Matrix44 vp;
    // The matrix is held by plain pointer, so vp must live as long as the controller and its
    // clone, which both point to it.
    CenterWorldObject follow(&vp, unit);
    follow.worldOffset = {0, 5, 0};
    follow.closeOnFinish = true;
    // The name reported is that of the base class, for which no prototype is registered, as
    // checked further down.
    EXPECT_STREQ(follow.getClassName(), "WindowController");
    auto copy = follow.clone();
    auto* c = dynamic_cast<CenterWorldObject*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->object, unit);
    EXPECT_EQ(c->viewProjection, &vp);
    EXPECT_EQ(c->worldOffset, (Vector3{0, 5, 0}));
    EXPECT_TRUE(c->closeOnFinish);
    // unit, follow and the clone hold one reference each: the followed object is shared, not
    // copied.
    EXPECT_EQ(unit.use_count(), 3);

    DamageWindowController rising;
    EXPECT_STREQ(rising.getClassName(), "WindowController");
    // Neither is a class a definition can name.
    EXPECT_EQ(PersistableFactory::instance()->prototypes().count("WindowController"), 0u);
    EXPECT_EQ(PersistableFactory::instance()->prototypes().count("AttachController"), 1u);
    EXPECT_EQ(PersistableFactory::instance()->prototypes().count("HCenterController"), 1u);
    EXPECT_EQ(PersistableFactory::instance()->prototypes().count("VCenterController"), 1u);
    // Edge needs a prototype of its own because the nested form writes each side as an object of
    // that class.
    EXPECT_EQ(PersistableFactory::instance()->prototypes().count("Edge"), 1u);
}
