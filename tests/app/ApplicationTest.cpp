/*
 * Drives a TestApplication against a simulated platform whose clock, window, graphics device and
 * message box the tests control, so start-up, frame steps, focus changes and device loss can be
 * replayed exactly. Most tests call initialize(), move the clock or break something, call
 * runFrame(), then compare the handler log, the trace text, the present count and the message
 * boxes. The log records the order of calls, while the trace accumulates text for as long as the
 * fixture lives. World, Renderer, DisplaySettings, InputHandlerStack and WindowManager are shared
 * instances, so state left by one application must be reset before the next one starts.
 */
#include "AppWindowsTest.h"
#include "TestApplication.h"

#include "app/Application.h"
#include "app/DisplaySettings.h"
#include "brask/Camera.h"
#include "brask/EngineClock.h"
#include "brask/InputHandlerStack.h"
#include "brask/Registry.h"
#include "brask/StringUtils.h"
#include "brask/io/VirtualDevice.h"
#include "game/DynamicObject.h"
#include "game/World.h"
#include "graphics/DirectionalLight.h"
#include "graphics/Renderer.h"
#include "graphics/VolatileManager.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace vx {
namespace {

using test::HandlerLog;
using test::TestApplication;

// Notes its updates in the log; the frame step updates it with the world.
class LoggedWorldObject : public DynamicObject {
public:
    // The log is shared with the application and its handlers, so entries from different sources
    // fall into one sequence that a test can compare as a whole.
    explicit LoggedWorldObject(std::shared_ptr<HandlerLog> log_) : log(std::move(log_)) {}
    bool update(float dt, Spawned& spawned) override
    {
        // Pushed before the base call, so the entry marks when the step began, ahead of anything
        // the base class might cause.
        log->push_back("world");
        return DynamicObject::update(dt, spawned);
    }
    void draw(Renderer& renderer) override
    {
        log->push_back("draw world");
        DynamicObject::draw(renderer);
    }
    std::shared_ptr<HandlerLog> log;
};

// Notes its updates and what the frame-rate text and the camera looked like meanwhile.
class LoggedWindow : public Window {
public:
    // Takes its snapshot before the base update, so the values are those the frame step had left
    // when it reached the windows. Without a log it behaves as a plain window and records nothing.
    bool update(float seconds, const platform::Rect& parentRect) override
    {
        if (log) {
            log->push_back("windows");
            // With no camera the snapshot falls back to a default Vector3 instead of following a
            // null pointer.
            cameraSeen = currentCamera ? currentCamera->position() : Vector3{};
            profileSeen = profile ? profile->text : "";
        }
        return Window::update(seconds, parentRect);
    }
    std::shared_ptr<HandlerLog> log;
    std::shared_ptr<TextControlDr> profile;
    Vector3 cameraSeen;
    std::string profileSeen;
};

// Gives each test a fresh simulated platform and an application that is not yet initialized, so a
// test can still change files or settings that start-up reads. The shared instances outlive the
// fixture, which is why both SetUp and TearDown write to them.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a platform
        // that did not start.
        ASSERT_TRUE(windows.start());
        windows.data.copyBundled("config");
        windows.graphics.window.setScreenRect({0, 0, 1024, 768});
        Renderer::instance()->postProcessing = false;
        Renderer::instance()->init(windows.graphics.window, WindowManager::instance());
        DisplaySettings::instance()->fullScreen = false;
        // A raw pointer into the fixture's own window: it is valid just as long as this fixture
        // object lives.
        DisplaySettings::instance()->windowHandle = &windows.graphics.window;
    }
    void TearDown() override
    {
        test::resetApplicationState();
        // Puts back the value SetUp switched off, because the Renderer instance is shared with
        // tests outside this fixture.
        Renderer::instance()->postProcessing = true;
    }

    // Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
    // statement ends and the application can read the text at once. Binary mode keeps "\n" a
    // single byte on every platform.
    void writeBuildFile(const std::string& text) const
    {
        std::ofstream(windows.data.path() / "build.txt", std::ios::binary) << text;
    }
    platform::ManualClock& clock() { return windows.graphics.guard.clock(); }
    std::string trace() { return windows.trace(); }
    // The added newline means the text must reach the end of a trace line: "device lost" does not
    // match a line "device lost for good". The start of the line is not checked, so a longer line
    // with the same ending matches too.
    bool traced(const std::string& line) { return trace().find(line + "\n") != std::string::npos; }

    // Declared before the application, so it is destroyed after it and the simulated platform
    // still exists while the application is torn down.
    test::AppWindows windows;
    TestApplication app;
};

TEST_F(ApplicationTest, StartUpSetsUpTheWorldCameraOverlayDevicesAndHandlers)
{
    writeBuildFile("388\n");
    ASSERT_TRUE(app.initialize());
    EXPECT_EQ(app.buildNumber, 388);
    EXPECT_EQ(app.installedBuildNumber, 388);

    // Fatal check, because the next line indexes the first light.
    ASSERT_EQ(World::instance()->lights.size(), 1u);
    const auto* light = dynamic_cast<DirectionalLight*>(World::instance()->lights[0].get());
    ASSERT_NE(light, nullptr);
    // The expected direction is (0.3, 0, 1.2) scaled to unit length: the length is sqrt(0.09 +
    // 1.44), about 1.237, which gives x about 0.243 and z about 0.970.
    const float length = std::sqrt(0.3f * 0.3f + 1.2f * 1.2f);
    EXPECT_NEAR(light->direction().x, 0.3f / length, 1e-6f);
    EXPECT_NEAR(light->direction().y, 0.0f, 1e-6f);
    EXPECT_NEAR(light->direction().z, 1.2f / length, 1e-6f);
    EXPECT_NEAR(Renderer::instance()->lightDirection.z, 1.2f / length, 1e-6f);
    ASSERT_NE(hexTransform, nullptr);
    EXPECT_FLOAT_EQ(hexTransform->size, 10.0f);

    ASSERT_NE(currentCamera, nullptr);
    EXPECT_FLOAT_EQ(currentCamera->angles.y, 0.8f);
    EXPECT_FLOAT_EQ(currentCamera->position().y, 40.0f);
    EXPECT_FLOAT_EQ(currentCamera->position().z, -20.0f);
    EXPECT_FLOAT_EQ(currentCamera->aspectRatio, Renderer::instance()->aspectRatio);

    ASSERT_NE(app.profileOverlay, nullptr);
    EXPECT_EQ(WindowManager::instance()->overlay(), app.profileOverlay);

    // Keyboard, mouse, then the virtual device that is also the global one.
    ASSERT_EQ(app.inputDevices.size(), 3u);
    EXPECT_EQ(app.inputDevices[2], virtualDevice);
    EXPECT_EQ(InputHandlerStack::instance()->fixedHandlers.back(), app.handler);

    EXPECT_EQ(World::instance()->timeScale, 1.0f);
    EXPECT_TRUE(app.active);
    EXPECT_TRUE(InputHandlerStack::instance()->active());
    // Compares positions in the trace. A line that is absent gives npos, the largest value, so a
    // missing line on the left side fails the comparison.
    EXPECT_LT(trace().find("loading fonts"), trace().find("config sound manager"));
    EXPECT_LT(trace().find("config sound manager"), trace().find("got focus"));
}

// Each row gives the file's text, the number read from it and whether start-up goes on. A result
// of 0 stands for no number and lets the application start; any other number has to equal the
// client's 388. The number must lead the text: "build 388" reads as 0, while "  388 and more"
// reads as 388.
TEST_F(ApplicationTest, TheInstalledBuildNumberMustMatchUnlessItIsMissingOrNotANumber)
{
    struct Case {
        const char* text; // null: no file
        int32_t installed;
        bool starts;
    };
    const Case cases[] = {
        {nullptr, 0, true},
        {"", 0, true},
        {"build 388\n", 0, true},
        {"388\n", 388, true},
        {"  388 and more", 388, true},
        {"387\n", 387, false},
        // Too many digits for 32 bits are held at the largest number, never overflowed.
        {"99999999999999999999\n", std::numeric_limits<int32_t>::max(), false},
        {"-99999999999999999999\n", std::numeric_limits<int32_t>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Removes the previous row's file, so the row without text really runs with no file.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(windows.data.path() / "build.txt");
        if (c.text)
            writeBuildFile(c.text);
        // A new application for each row, so no number or overlay carries over from the row
        // before.
        TestApplication application;
        // The list of shown boxes grows over all rows, so the count before start-up is needed to
        // tell whether this row added one.
        const size_t boxes = windows.graphics.guard.messageBox().shown().size();
        EXPECT_EQ(application.initialize(), c.starts);
        EXPECT_EQ(application.installedBuildNumber, c.installed);
        const auto& shown = windows.graphics.guard.messageBox().shown();
        if (c.starts) {
            EXPECT_EQ(shown.size(), boxes);
        } else {
            ASSERT_EQ(shown.size(), boxes + 1);
            EXPECT_EQ(shown.back().text, "Files are out of sync. Please reinstall Vantorix");
            EXPECT_EQ(shown.back().caption, "Unable to start Vantorix");
            // The mismatch stops start-up before the overlay is created.
            EXPECT_EQ(application.profileOverlay, nullptr);
        }
        test::resetApplicationState();
    }
}

TEST(ApplicationBuild, TheShippedBuildFileHoldsTheClientsBuildNumber)
{
    // The test reads the source tree's own data file, so this variable has to be set in the
    // environment that runs it.
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "data" / "build.txt");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(leadingInteger(line), Application::clientBuildNumber);
    // Pins the literal as well: raising the client's build number means changing the shipped file,
    // this line and the rows above that expect 388 to start.
    EXPECT_EQ(Application::clientBuildNumber, 388);
}

// Each block takes away one thing start-up needs and checks how far it got. What a block removed
// is put back before the next one, so each failure has a single cause.
TEST_F(ApplicationTest, StartUpFailsWithoutTheOverlayHandlersOrAFont)
{
    {
        std::filesystem::remove(windows.data.path() / "definitions" / "ui" / "profile.bp2");
        TestApplication application;
        EXPECT_FALSE(application.initialize());
        // The overlay is loaded before the input devices are made, so its failure leaves the list
        // empty.
        EXPECT_TRUE(application.inputDevices.empty());
        test::resetApplicationState();
        windows.data.copyBundled("definitions/ui/profile.bp2");
    }
    {
        TestApplication application;
        application.handlersAdded = false;
        EXPECT_FALSE(application.initialize());
        EXPECT_TRUE(traced("error adding input handlers"));
        // Handlers are added before the fonts are loaded, so a failure there ends start-up without
        // reaching them.
        EXPECT_FALSE(traced("loading fonts"));
        test::resetApplicationState();
    }
    {
        std::filesystem::remove(windows.data.path() / "fonts" / "9SALERNO.ttf");
        TestApplication application;
        EXPECT_FALSE(application.initialize());
        EXPECT_TRUE(traced("failed loading font 9SALERNO.ttf"));
        EXPECT_FALSE(traced("failed loading font Godzilla.ttf"));
        // A missing font ends start-up before the sound step, which comes next in the order.
        EXPECT_FALSE(traced("config sound manager"));
    }
}

// With the config folder gone start-up still succeeds, and the sound step still leaves its trace
// line. The replay setting has to be stored before initialize(), which turns it into a time scale
// of 2 instead of the usual 1.
TEST_F(ApplicationTest, SoundAndEmitterFilesAreOptionalAndReplayAtDoubleSpeedScalesTheWorld)
{
    std::filesystem::remove_all(windows.data.path() / "config");
    ASSERT_TRUE(Registry::instance()->setReplay2x(true));
    ASSERT_TRUE(app.initialize());
    EXPECT_EQ(World::instance()->timeScale, 2.0f);
    EXPECT_TRUE(traced("config sound manager"));
}

TEST_F(ApplicationTest, AFrameRunsItsStepsInOrder)
{
    ASSERT_TRUE(app.initialize());
    auto log = app.log;
    World::instance()->addEffectObject(std::make_shared<LoggedWorldObject>(log));
    auto window = std::make_shared<LoggedWindow>();
    window->log = log;
    window->profile = app.profileOverlay;
    WindowManager::instance()->addWindow(false, window, WindowScope::session());
    // The camera starts at z = -20 and the target lies at z = 30, so any movement towards it shows
    // as a larger z.
    currentCamera->target = {0.0f, 40.0f, 30.0f};
    currentCamera->movingToTarget = true;
    const Vector3 cameraBefore = currentCamera->position();
    virtualDevice->queueEvent({InputEvent::unitChosen, 4, 0, 0});
    auto pending = std::make_shared<test::RecordingInputHandler>("pending", log);
    InputHandlerStack::instance()->setLabel("frame test");
    // The push does not activate the handler at once: the log is cleared further down, yet
    // "pending:activate" still turns up as the first entry of the frame.
    InputHandlerStack::instance()->pushHandler(pending);
    // The lambda holds references to this test's locals, so no frame may run on this application
    // after the test body ends.
    app.onUpdate = [&](float) {
        log->push_back("update");
        app.profileOverlay->text = "profile";
    };
    log->clear();
    const double engineBefore = EngineClock::instance()->runningTime();
    const int32_t framesBefore = frameNumber;

    clock().advanceMs(50);
    ASSERT_TRUE(app.runFrame());

    // The whole sequence of one frame: waiting handler changes, the application's update, the
    // world, the windows, drawing, and last the queued input. Input is therefore handled after the
    // draw, and its effects can first be seen in the next frame.
    EXPECT_EQ(*log, (HandlerLog{"pending:activate", "update", "world", "windows", "draw world",
                                "game:" + std::to_string(InputEvent::unitChosen), "pending:9"}));
    EXPECT_EQ(frameNumber, framesBefore + 1);
    ASSERT_EQ(app.updates.size(), 1u);
    // The 50 ms put on the clock reach both the update and the engine clock as 0.05 s.
    EXPECT_NEAR(app.updates[0], 0.05f, 1e-4f);
    EXPECT_NEAR(EngineClock::instance()->runningTime() - engineBefore, 0.05, 1e-4);
    // The windows saw this frame's profile text and the camera before it moved; then the text
    // was emptied and the camera moved before drawing.
    EXPECT_EQ(window->profileSeen, "profile");
    EXPECT_EQ(app.profileOverlay->text, "");
    EXPECT_EQ(window->cameraSeen.z, cameraBefore.z);
    EXPECT_GT(currentCamera->position().z, cameraBefore.z);
    // Start-up presents nothing, so the count is this one frame's.
    EXPECT_EQ(windows.graphics.device().state().presentCount, 1);
    // Undoes what the test added to the shared instances; the label set before the push marks how
    // far the stack is popped.
    window->close();
    InputHandlerStack::instance()->popToLabel("frame test");
    InputHandlerStack::instance()->processPending();
}

// A step is held to at most one second, so a long stall cannot push the world far ahead at once.
// The excess is dropped rather than carried over: 3 s gives 1.0, and the following 250 ms give
// 0.25.
TEST_F(ApplicationTest, FrameTimeIsCutToOneSecondAndUpdateCanEndTheLoop)
{
    ASSERT_TRUE(app.initialize());
    clock().advanceMs(3000);
    ASSERT_TRUE(app.runFrame());
    clock().advanceMs(250);
    ASSERT_TRUE(app.runFrame());
    ASSERT_EQ(app.updates.size(), 2u);
    EXPECT_EQ(app.updates[0], 1.0f);
    EXPECT_NEAR(app.updates[1], 0.25f, 1e-4f);

    // A counter that runs backwards gives a negative time; one the clock cannot express (NaN)
    // must not pass either.
    app.frameTimer.frequency = 0;
    app.frameTimer.lastCount = static_cast<int64_t>(clock().counter());
    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(app.updates.back(), 1.0f);
    // The simulated counter runs in microseconds, so the true frequency has to be back before
    // further frames are timed.
    app.frameTimer.frequency = 1000000;

    // When the update asks to stop, the frame ends there and returns false: the world object added
    // below is neither updated nor drawn, so the log stays empty.
    app.keepRunning = false;
    auto log = app.log;
    World::instance()->addEffectObject(std::make_shared<LoggedWorldObject>(log));
    log->clear();
    EXPECT_FALSE(app.runFrame());
    EXPECT_TRUE(log->empty());
}

TEST_F(ApplicationTest, AnInactiveWindowKeepsDrawingButAnInactiveFullScreenIdles)
{
    ASSERT_TRUE(app.initialize());
    auto& device = windows.graphics.device();
    app.log->clear();

    app.setActive(false);
    EXPECT_TRUE(traced("lost focus"));
    EXPECT_FALSE(InputHandlerStack::instance()->active());
    clock().advanceMs(16);
    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(device.state().presentCount, 1);
    // Losing the focus in a window does not switch rendering off, so no entry is logged.
    EXPECT_TRUE(app.log->empty());

    DisplaySettings::instance()->fullScreen = true;
    for (int i = 0; i < 3; ++i) {
        const uint64_t before = clock().counter();
        // With 30.5 ms already gone, 169.5 ms of the 200 remain. Rounded up to 170 ms the frame
        // takes 200.5 ms, inside both limits; rounded down to 169 it would end at 199.5 and fail
        // the lower one.
        clock().advanceUs(30500);
        ASSERT_TRUE(app.runFrame());
        // The idle frame sleeps the rest of 0.2 s, in whole milliseconds.
        EXPECT_GE(clock().counter() - before, 200000u);
        EXPECT_LE(clock().counter() - before, 201000u);
    }
    EXPECT_EQ(device.state().presentCount, 1);
    // Three idle frames log a single entry, because the notice is given on the change and not on
    // each frame.
    EXPECT_EQ(*app.log, (HandlerLog{"rendering off"}));
    EXPECT_FALSE(app.rendering);

    // Input the devices buffered while the focus was away is read and dropped on activation.
    windows.graphics.guard.keyboard().press(30);
    virtualDevice->queueEvent({InputEvent::unitChosen, 1, 0, 0});
    // Hidden beforehand so that the check below proves activation shows the cursor again.
    windows.graphics.guard.cursor().show(false);
    app.setActive(true);
    EXPECT_TRUE(virtualDevice->empty());
    EXPECT_TRUE(windows.graphics.guard.cursor().visible());
    EXPECT_TRUE(traced("got focus"));
    ASSERT_TRUE(app.runFrame());
    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(*app.log, (HandlerLog{"rendering off", "rendering on"}));
    EXPECT_TRUE(app.rendering);
    // One frame drawn in the inactive window and two after activation; the three idle ones added
    // none.
    EXPECT_EQ(device.state().presentCount, 3);
}

TEST_F(ApplicationTest, ALostDeviceIsResetAtTheClientSizeOnceItMayBe)
{
    ASSERT_TRUE(app.initialize());
    auto& device = windows.graphics.device();
    auto& display = *DisplaySettings::instance();
    // The two formats differ on purpose, so the check after the reset can tell which one was
    // chosen.
    display.modeFormat = platform::PixelFormat::R5G6B5;
    display.desktopFormat = platform::PixelFormat::X8R8G8B8;
    windows.graphics.window.place({0, 0, 640, 480});
    ASSERT_TRUE(app.runFrame());
    const int presented = device.state().presentCount;

    device.simulateLoss();
    // This frame discovers the loss. The device does not yet allow a reset, so the frame only
    // records the state.
    ASSERT_TRUE(app.runFrame());
    EXPECT_TRUE(app.deviceLost);
    EXPECT_TRUE(traced("device lost"));
    EXPECT_FALSE(traced("device ready to be reset"));

    // Nothing is drawn while the device is lost, and the frames idle.
    const uint64_t before = clock().counter();
    ASSERT_TRUE(app.runFrame());
    EXPECT_GE(clock().counter() - before, 200000u);
    EXPECT_EQ(*app.log, (HandlerLog{"rendering off"}));
    EXPECT_EQ(device.state().presentCount, presented);

    device.allowReset();
    // The frame that resets the device does not draw: the count rises by one only with the frame
    // after it.
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(app.deviceLost);
    EXPECT_TRUE(traced("device ready to be reset"));
    EXPECT_TRUE(traced("device is reset"));
    EXPECT_FALSE(VolatileManager::instance()->lost());
    EXPECT_EQ(device.presentParameters().backBufferWidth, 640);
    EXPECT_EQ(device.presentParameters().backBufferHeight, 480);
    // The mode's format in a window.
    EXPECT_EQ(device.presentParameters().backBufferFormat, platform::PixelFormat::R5G6B5);

    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(*app.log, (HandlerLog{"rendering off", "rendering on"}));
    EXPECT_EQ(device.state().presentCount, presented + 1);
}

TEST_F(ApplicationTest, AFailedResetIsTriedAgainNextFrame)
{
    ASSERT_TRUE(app.initialize());
    auto& device = windows.graphics.device();
    DisplaySettings::instance()->fullScreen = true;
    device.simulateLoss();
    ASSERT_TRUE(app.runFrame());
    ASSERT_TRUE(app.deviceLost);
    device.allowReset();
    // A default-pool resource still alive makes the device refuse the reset.
    std::shared_ptr<platform::DeviceTexture> held;
    ASSERT_EQ(device.createTexture(4, 4, 1, 0, platform::PixelFormat::A8R8G8B8, platform::Pool::Default, held),
              platform::GraphicsResult::Ok);
    ASSERT_TRUE(app.runFrame());
    EXPECT_TRUE(app.deviceLost);
    EXPECT_FALSE(traced("device is reset"));

    // Drops the last reference to the texture; this is the shared pointer's reset, not the
    // device's. With it gone the next frame's attempt succeeds.
    held.reset();
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(app.deviceLost);
    EXPECT_TRUE(traced("device is reset"));
    // The desktop's format in full screen.
    EXPECT_EQ(device.presentParameters().backBufferFormat, DisplaySettings::instance()->desktopFormat);
    EXPECT_FALSE(device.presentParameters().windowed);
}

TEST_F(ApplicationTest, AFrameThatFailsOnADeviceThatIsNotLostIsRecoveredByAReset)
{
    ASSERT_TRUE(app.initialize());
    auto& device = windows.graphics.device();
    // The present fails while the device itself stays operational, so there is no waiting for
    // permission: loss and reset both happen within this one frame.
    device.state().failNext(platform::HeadlessOperation::Present, platform::GraphicsResult::Failed);
    ASSERT_TRUE(app.runFrame());
    EXPECT_TRUE(traced("device lost"));
    EXPECT_TRUE(traced("device is reset"));
    EXPECT_FALSE(app.deviceLost);
    const int presented = device.state().presentCount;
    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(device.state().presentCount, presented + 1);
}

// A device lost for good (the desktop's window gone) can never draw again: whether its frame
// failed or a size change found it so, the next frame tells the player and ends the loop, rather
// than trying a reset every frame in silence.
TEST_F(ApplicationTest, ADeviceLostForGoodIsSaidAndTheGameEnds)
{
    struct Case {
        const char* name;
        bool byResize;
    };
    for (const Case c : {Case{"a frame fails", false}, Case{"a size change resets", true}}) {
        SCOPED_TRACE(c.name);
        TestApplication application;
        ASSERT_TRUE(application.initialize());
        auto& device = windows.graphics.device();
        ASSERT_TRUE(application.runFrame());
        // The trace also holds the text of start-up and of the case before, so only what is added
        // from here on is searched.
        const size_t tracedBefore = trace().size();
        device.state().condition = platform::HeadlessGraphicsState::Condition::Gone;
        if (c.byResize) {
            windows.graphics.window.place({0, 0, 600, 400});
            application.resizeDevice();
            EXPECT_TRUE(application.deviceLost);
        }
        const size_t boxes = windows.graphics.guard.messageBox().shown().size();
        EXPECT_FALSE(application.runFrame());
        const auto& shown = windows.graphics.guard.messageBox().shown();
        ASSERT_EQ(shown.size(), boxes + 1);
        EXPECT_EQ(shown.back().text, Application::deviceGoneText);
        EXPECT_EQ(shown.back().caption, Application::deviceGoneCaption);
        const std::string said = trace().substr(tracedBefore);
        EXPECT_NE(said.find("device lost for good\n"), std::string::npos) << said;
        // Shows that no reset was attempted on a device that cannot come back.
        EXPECT_EQ(said.find("device ready to be reset"), std::string::npos) << said;
        test::resetApplicationState();
        // The simulated device is shared by both cases, so it has to work again before the next
        // application starts.
        device.state().condition = platform::HeadlessGraphicsState::Condition::Operational;
    }
}

// A device lost again after each reset (the window system refusing its memory once more during
// the reset, or refusing every swap, its refusal coming in after the present returned) is not
// reset without end: after a few tries without a frame drawn the player is told, as for a device
// lost for good, and the game ends with its status.
TEST_F(ApplicationTest, ADeviceLostAgainAfterEveryResetIsGivenUpAfterAFewTriesAndSaid)
{
    struct Case {
        const char* name;
        bool refusedLater;
        // Frames run before the game gives up: a frame after each reset when the refusal comes
        // after its present.
        int frames;
    };
    constexpr int tries = Application::maxResetsWithoutAFrame;
    // With n tries, failing presents are each recovered in the same frame, giving n frames before
    // the one that gives up. Refusals that arrive later need a first frame, then a reset frame and
    // a present frame for each try: 2n + 1.
    for (const Case c : {Case{"each present fails", false, tries}, Case{"each present refused later", true, 2 * tries + 1}}) {
        SCOPED_TRACE(c.name);
        TestApplication application;
        ASSERT_TRUE(application.initialize());
        auto& device = windows.graphics.device();
        ASSERT_TRUE(application.runFrame());
        // Every frame fails until the game gives up (one more than it tries to reset for); the
        // loop below gives it many more frames than that.
        if (c.refusedLater)
            device.state().presentsRefusedLater = true;
        else
            for (int i = 0; i <= tries; ++i)
                device.state().failNext(platform::HeadlessOperation::Present, platform::GraphicsResult::Failed);
        // An upper bound that keeps the loop from running forever. It has to stay above 2 * tries
        // + 1, or the loop would stop before the application gives up.
        constexpr int frames = 20;
        const size_t boxes = windows.graphics.guard.messageBox().shown().size();
        const size_t tracedBefore = trace().size();
        int ran = 0;
        // The frame that returns false ends the loop without being counted, so the total holds
        // only frames after which the game went on.
        while (ran < frames && application.runFrame())
            ++ran;
        EXPECT_EQ(ran, c.frames) << "a reset every frame";
        const auto& shown = windows.graphics.guard.messageBox().shown();
        ASSERT_EQ(shown.size(), boxes + 1);
        EXPECT_EQ(shown.back().text, Application::deviceGoneText);
        EXPECT_EQ(application.exitStatus, Application::cannotGoOnStatus);
        const std::string said = trace().substr(tracedBefore);
        EXPECT_NE(said.find("device lost again after every reset; given up\n"), std::string::npos) << said;
        device.state().presentsRefusedLater = false;
        device.state().condition = platform::HeadlessGraphicsState::Condition::Operational;
        test::resetApplicationState();
    }

    // A frame drawn between two losses counts the tries afresh.
    TestApplication again;
    ASSERT_TRUE(again.initialize());
    auto& device = windows.graphics.device();
    // Twice as many losses as the limit allows, but each pair of calls is one failing frame and
    // one drawn frame. The drawn one clears the count, so the limit is never reached.
    for (int loss = 0; loss < 2 * Application::maxResetsWithoutAFrame; ++loss) {
        device.state().failNext(platform::HeadlessOperation::Present, platform::GraphicsResult::Failed);
        ASSERT_TRUE(again.runFrame()) << loss;
        ASSERT_TRUE(again.runFrame()) << loss;
    }
    EXPECT_EQ(again.exitStatus, 0);
}

TEST_F(ApplicationTest, ResizingResetsTheDeviceUnlessMinimisedOrLost)
{
    ASSERT_TRUE(app.initialize());
    auto& device = windows.graphics.device();
    windows.graphics.window.place({0, 0, 500, 300});
    app.resizeDevice();
    EXPECT_FALSE(app.deviceLost);
    EXPECT_EQ(device.presentParameters().backBufferWidth, 500);
    EXPECT_EQ(device.presentParameters().backBufferHeight, 300);
    EXPECT_EQ(Renderer::instance()->width, 500);
    EXPECT_FALSE(VolatileManager::instance()->lost());

    // An empty client area stands for a minimised window. No reset is made and the back buffer
    // keeps its 500 pixels, since a device cannot be given a useful buffer of size zero.
    windows.graphics.window.place({0, 0, 0, 0});
    app.resizeDevice();
    EXPECT_EQ(device.presentParameters().backBufferWidth, 500);
    EXPECT_FALSE(app.deviceLost);

    windows.graphics.window.place({0, 0, 400, 300});
    device.simulateLoss();
    // While the device is lost a resize changes nothing: the buffer stays at 500 although the
    // window is already 400 wide. Recovery is left to the frame step.
    app.resizeDevice();
    EXPECT_EQ(device.presentParameters().backBufferWidth, 500);
    EXPECT_FALSE(VolatileManager::instance()->lost());

    // A reset that fails marks the device lost for the frame step to recover.
    device.allowReset();
    // A live default-pool texture makes the device refuse the reset, which is how this part forces
    // a failure.
    std::shared_ptr<platform::DeviceTexture> held;
    ASSERT_EQ(device.createTexture(4, 4, 1, 0, platform::PixelFormat::A8R8G8B8, platform::Pool::Default, held),
              platform::GraphicsResult::Ok);
    app.resizeDevice();
    EXPECT_TRUE(app.deviceLost);
    EXPECT_TRUE(traced("device lost"));
    held.reset();
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(app.deviceLost);
    // Recovery uses the window's size at the time of the reset, so the resize that failed is not
    // lost.
    EXPECT_EQ(device.presentParameters().backBufferWidth, 400);
}

TEST_F(ApplicationTest, TogglingFullScreenTwiceRestoresTheWindowAndResetsTheDevice)
{
    ASSERT_TRUE(app.initialize());
    auto& window = windows.graphics.window;
    auto& display = *DisplaySettings::instance();
    display.fullScreenRect = {0, 0, 1024, 768};
    // The four values are edges, not a size: the width is 1064 - 20 = 1044 and the height 828 - 20
    // = 808, the numbers expected in the trace and back buffer after the return to a window.
    const platform::Rect before{20, 20, 1064, 828};
    window.place(before);
    std::vector<bool> changes;
    display.fullScreenChanged.connect([&](bool fullScreen) { changes.push_back(fullScreen); });

    ASSERT_TRUE(display.toggleFullScreen());
    EXPECT_TRUE(display.fullScreen);
    EXPECT_EQ(window.style(), platform::Window::Style::Borderless);
    EXPECT_EQ(window.windowRect(), (platform::Rect{0, 0, 1024, 768}));
    EXPECT_TRUE(traced("set fs"));
    EXPECT_TRUE(traced("set full screen 1024, 768"));
    // The traced rectangle lists the bottom edge before the right one, so 768 comes ahead of 1024,
    // while the size in brackets has the width first.
    EXPECT_TRUE(traced("size after fs 0, 0, 768, 1024 (1024, 768)"));
    // The size change the window announces resets the device at the screen's size.
    auto event = window.nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, platform::WindowEvent::Kind::SizeChanged);
    app.resizeDevice();
    EXPECT_EQ(windows.graphics.device().presentParameters().backBufferWidth, 1024);
    EXPECT_FALSE(windows.graphics.device().presentParameters().windowed);

    ASSERT_TRUE(display.toggleFullScreen());
    EXPECT_FALSE(display.fullScreen);
    EXPECT_EQ(window.style(), platform::Window::Style::Decorated);
    EXPECT_EQ(window.windowRect(), before);
    EXPECT_TRUE(traced("set windowed 1044, 808"));
    // Called by hand, as the test does not run the event handling that would react to the size
    // change.
    app.resizeDevice();
    EXPECT_EQ(windows.graphics.device().presentParameters().backBufferWidth, 1044);
    EXPECT_TRUE(windows.graphics.device().presentParameters().windowed);
    // One notice per toggle, carrying the new state.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(display.switchingMode);
}

TEST_F(ApplicationTest, TheFrameRateIsShownOnlyAfterMoreThanTwoSeconds)
{
    ASSERT_TRUE(app.initialize());
    auto fps = std::make_shared<TextControl>();
    // The frame step finds the text control by this name, so any window control called "fps"
    // receives the rate.
    fps->name = "fps";
    WindowManager::instance()->addWindow(false, fps, WindowScope::session());
    const float totalBefore = app.frameTimer.totalTime;
    // Eight frames of 250 ms make 2.0 s. A quarter of a second is exact in binary, so the sum is
    // exactly 2 and no rounding error pushes it over the limit.
    for (int i = 0; i < 8; ++i) {
        clock().advanceMs(250);
        ASSERT_TRUE(app.runFrame());
    }
    // 2.0 s exactly is not more than the interval.
    EXPECT_EQ(fps->text, "");
    clock().advanceMs(250);
    ASSERT_TRUE(app.runFrame());
    // Ten frames counted (the start-up's measurement is the first) in 2.25 s.
    EXPECT_EQ(fps->text, "FPS: 4.4");
    // Showing the rate starts a new count, while the total time runs on: it has grown by nine
    // times 0.25 s, or 2.25 s. The rate above is 10 / 2.25 = 4.44, shown with one decimal.
    EXPECT_EQ(app.frameTimer.frameCount, 0);
    EXPECT_FLOAT_EQ(app.frameTimer.totalTime - totalBefore, 2.25f);
    fps->close();
}

} // namespace
} // namespace vx
