#pragma once

// The screen bench: the client started headless as the application's tests start it (the packed
// Vantorix.bar, a manual clock, the application object stepping whole frames), its conductor on
// the loopback TestGameServer and logged in by the server's scripted "Login" reply, or in local
// mode without a server. Screens are then driven as a player drives them: windows found by path,
// clicked through the headless mouse and the window manager's input handler, typed into through
// the headless keyboard, frames stepped on the manual clock, and what the client did to the
// platform read back (message boxes, opened addresses, sounds, settings).
//
//   ScreenBench bench;
//   ASSERT_TRUE(bench.start()) << bench.trace();
//   ServerMessage::open("hello");
//   bench.step(10, 0.5f);
//   EXPECT_TRUE(bench.shown<ServerMessage>().empty());
//
// On the desktop backend (tests/app/desktop: SDL's offscreen driver on Mesa) the same bench also
// takes pictures: screenshot(name) draws the window tree on a black screen-sized target, saves
// name.png in the test-output folder and keeps it for expectInk(window) and expectColour.
//
// Every loop is bounded in count and time. One bench at a time: it sets the engine's singletons
// and puts them back when it ends. A test that starts GameApp by hand (tests/app/GameAppFixture.h)
// starts it the same way, from the bundled data folder instead of the packed archive.

#include "support/PackedArchive.h"
#include "ClientServicesReset.h"
#include "WindowPath.h"
#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/DisplaySettings.h"
#include "app/LoggedInPlayer.h"
#include "app/game/GameFlowState.h"
#include "app/game/MapLoader.h"
#include "app/game/UndoStack.h"
#include "app/screens/TaskBar.h"
#include "brask/Camera.h"
#include "game/World.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/VirtualDevice.h"
#include "ui/ChatDispatcher.h"
#include "ui/ChatLogSink.h"
#include "world/AchievementList.h"
#include "world/HexTransform.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"
#include "tessera/PushDropSink.h"
#include "brask/InputHandlerStack.h"
#include "audio/SoundManager.h"
#include "graphics/Device.h"
#include "graphics/Image.h"
#include "graphics/Renderer.h"
#include "graphics/TextureLibrary.h"
#include "barpack/BarPacker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "ui/EditBox.h"
#include "ui/FontManager.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenRect.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/UiColorRgb.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessGraphicsSystem.h"
#include "platform/headless/HeadlessInputSystem.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "platform/headless/HeadlessSettingsStore.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"
#include "support/ReplyDocuments.h"
#include "support/TestCertificates.h"
#include "tessera/ConductorTesting.h"
#include "support/TestGameServer.h"
#include "tessera/SocketConductor.h"
#include "tessera/rpcs/LoginRpc.h"
#include "world/services/ClientSession.h"
#include "support/CodePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// How the bench's client meets a server.
enum class BenchMode {
    Online, // connected to the loopback TestGameServer and logged in by its "Login" reply
    Local,  // no server: the conductor answers the game calls itself
};

// The bench's player, "Ann".
inline constexpr uint32_t benchPlayerId = 500;

// The login reply of the bench's player (id 500, "Ann", rank 4, global chat room 9).
inline std::string benchLoginReply()
{
    using namespace wire;
    return st({{"playerId", i(static_cast<int>(benchPlayerId))}, {"superUser", b(false)}, {"rank", i(4)}, {"username", s("Ann")},
        {"globalChatRoomId", i(9)}, {"myTournaments", arr({})}, {"myGames", arr({})}, {"webSessionKey", s("wk")},
        {"bootCampMapId", i(2)}});
}

// Hears the bench's own login.
class BenchLoginReceiver : public TesseraReceiver {
public:
    explicit BenchLoginReceiver(std::shared_ptr<MyGamesAndTournaments> myGames_) : myGames(std::move(myGames_)) {}
    void onLogin(int playerId, const std::string& username, int rank, bool superUser, int globalChatRoomId,
        const std::vector<MyGameRecord>& games, const std::vector<TournamentRecord>& tournaments, int bootCampMapId,
        const std::string& webSessionKey) override
    {
        setLoggedInPlayer(*myGames, rank, username, playerId, superUser, globalChatRoomId, games, tournaments,
            bootCampMapId, webSessionKey);
        loggedIn = true;
    }
    void onLoginError(int /*faultCode*/, const std::string& faultString) override { error = faultString; }

    std::shared_ptr<MyGamesAndTournaments> myGames;
    bool loggedIn = false;
    std::string error;
};

class ScreenBench {
public:
    struct Options {
        BenchMode mode = BenchMode::Online;
        // The server's answer to every call but "Login"; default: the call's first int parameter.
        TestGameServer::RequestScript onRequest;
        // Scripted answer to "Login": true accepts it with benchLoginReply(), false refuses it.
        std::function<bool()> acceptLogin;
        // The reply to an accepted "Login" (default: benchLoginReply()).
        std::function<std::string()> loginReply;
        // The client starts as a new player finds it, connected to nothing and logged out (the
        // login page's tests); "Login" then goes to onRequest like every other call.
        bool loggedOut = false;
        // How the server greets each connection (default: it speaks TLS).
        std::function<TestGameServer::Greeting(int connection)> greeting;
        int width = 1024;
        int height = 768;
        // Members added to the archive the client reads ("definitions/ui/mainMenu.bp2" and its
        // text), for screens no shipped flow opens; the bench then runs from a copy of the game
        // folder (the archive and the help page) with them packed in.
        std::vector<BarPacker::Member> extraMembers;
        // What the settings store holds when the client starts (what an earlier run wrote).
        std::map<std::string, platform::SettingsValue> settings;
    };

    ScreenBench() = default;
    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;
    ~ScreenBench() { stop(); }

    // Starts the client; false with the reason in failure() (and the trace in trace()).
    bool start() { return start(Options()); }
    bool start(Options options)
    {
        options_ = std::move(options);
        desktop_ = platform::Platform::instance().backend() == platform::Backend::Desktop;
        auto& p = platform::Platform::instance();
        if (!desktop_) {
            p.select(platform::Backend::Headless);
            Device::instance()->release();
            headlessWindow().open("bench", platform::Window::Style::Decorated,
                {0, 0, options_.width, options_.height});
            if (!Device::instance()->createDirect3D()
                || !Device::instance()->chooseDeviceFormat(p.window(), platform::PixelFormat::X8R8G8B8, false))
                return fail("no headless device");
        }
        auto clock = std::make_unique<platform::ManualClock>();
        clock_ = clock.get();
        p.setClock(std::move(clock));
        // What the client does to the desktop is recorded, on either backend: the pictures are
        // the desktop's, the input, boxes, addresses, sounds and settings the bench's.
        p.setUrlOpener(std::make_unique<platform::HeadlessUrlOpener>());
        p.setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
        p.setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
        p.setInputSystem(std::make_unique<platform::HeadlessInputSystem>());
        p.setCursor(std::make_unique<platform::HeadlessCursor>());
        auto settings = std::make_unique<platform::HeadlessSettingsStore>();
        for (const auto& [name, value] : options_.settings)
            settings->set(name, value);
        p.setSettingsStore(std::move(settings));
        p.setAudio(std::make_unique<platform::HeadlessAudioDevice>());
        Trace::instance()->resetChannels();

        if (!openArchive())
            return false;
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        WindowManager& windows = *WindowManager::instance();
        if (!windows.createDeviceObjects())
            return fail("no window quad");
        screen_ = {0, 0, options_.width, options_.height};
        ScreenRect::instance()->setRect(screen_);
        windows.setScreenRect(screen_);
        if (desktop_)
            p.window().place(screen_);
        Renderer::instance()->postProcessing = false;
        Renderer::instance()->init(p.window(), &windows);
        // The screen is the bench's, whatever the window system made of the window.
        ScreenRect::instance()->setRect(screen_);
        windows.setScreenRect(screen_);

        DisplaySettings::instance()->fullScreen = false;
        DisplaySettings::instance()->windowHandle = &p.window();
        SoundManager::instance()->initDevice();
        GameLogger::instance()->setSink(std::make_shared<ChatLogSink>());
        // Handlers a test pushes go above this label and are taken off again at the end.
        InputHandlerStack::instance()->setLabel("screenBench");
        InputHandlerStack::instance()->processPending();

        session().username = "ann";
        session().password = "bench-Secret-1";
        if (options_.mode == BenchMode::Online && !startServer())
            return fail("the test game server did not start");
        conductor_ = std::make_shared<SocketConductor>("localhost", port_, TlsSettings{ServerCertificates::shared().caFile});
        conductor_->localGame = options_.mode == BenchMode::Local;
        PushDropSink::install(conductor_);
        // As the client starts: the application (whose engine start-up puts its input handlers in
        // place), its pushes, then the connection manager it counts down.
        app_ = std::make_shared<GameApp>(conductor_);
        if (!app_->initialize())
            return fail("the application did not start");
        InputHandlerStack::instance()->processPending();
        app_->registerPushes();
        myGames_->registerPushes(*conductor_);
        app_->myGames = myGames_;
        app_->setActive(true);
        connection_ = std::make_shared<ConnectionManager>(conductor_, myGames_);
        connection_->connectSignals();
        app_->connectionManager = connection_;
        app_->connectResubscribe(*connection_);
        app_->setClientState(ClientState::Menu);
        if (options_.mode == BenchMode::Online && !options_.loggedOut && !logIn())
            return false;
        return true;
    }

    // Puts the engine's singletons back; the test's own windows go with the tree.
    void stop()
    {
        if (!app_ && !conductor_)
            return;
        stopClient(app_, conductor_, connection_, "screenBench");
        server_.reset();
        gameFolder_.reset();
        Trace::instance()->resetChannels();
        if (!desktop_) {
            Device::instance()->release();
            platform::Platform::instance().select(platform::Backend::Headless);
        }
    }

    // --- frames ---

    // One frame of the client: the manual clock moves on by `seconds`, then the application's
    // frame step runs (input, update, windows, drawing). False when the application asked to quit.
    bool frame(float seconds = 1.0f / 60.0f)
    {
        clock_->advanceUs(static_cast<uint64_t>(seconds * 1e6f + 0.5f));
        const bool running = app_->runFrame();
        InputHandlerStack::instance()->processPending();
        noteSounds();
        if (!running)
            quitSeen_ = true;
        return running;
    }
    // `count` frames of `seconds`; false as soon as one asks to quit.
    bool step(int count, float seconds = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            if (!frame(seconds))
                return false;
        return true;
    }
    // Frames until the condition holds: at most `maxFrames`, and three minutes of real time (the
    // server answers on its own thread; a drawn frame under the sanitizers on a loaded two-core
    // machine can take a second, and a wait for a reply drawn frame by frame took a minute there).
    template <class Condition>
    bool stepUntil(Condition condition, int maxFrames = 2000, float seconds = 1.0f / 60.0f)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
            if (condition())
                return true;
            frame(seconds);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }
    // The application asked to quit in some frame.
    bool quitRequested() const { return quitSeen_; }

    // --- windows ---

    // A window by path: names from the top of the tree joined by "/", each found below the one
    // before it ("reconnectDlg/quit"); a single name is searched in the whole tree.
    std::shared_ptr<Window> find(const std::string& path) const { return findWindowByPath(path); }
    template <class T>
    std::shared_ptr<T> find(const std::string& path) const
    {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // The task bar as a login opens it: "ui/taskbar/taskbar" on the system layer, its window
    // "taskbar" the current task bar; null when it does not open.
    std::shared_ptr<TaskBar> openTaskBar()
    {
        std::shared_ptr<TaskBar> bar;
        if (const auto panel = createWindow(TaskBar::definitionName, WindowLayer::system, WindowScope::session()))
            panel->findChild("taskbar", bar);
        TaskBar::current() = bar;
        frame();
        return bar;
    }
    // The top-level windows of the class that are shown and not closing.
    template <class T>
    std::vector<std::shared_ptr<T>> shown() const
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(window); typed && window->show && !window->removeOnClose)
                out.push_back(typed);
        return out;
    }
    // The text of a text control, a directly drawn text or an edit box; empty for anything else.
    std::string text(const std::string& path) const
    {
        const auto window = find(path);
        if (const auto label = std::dynamic_pointer_cast<TextControl>(window))
            return label->text;
        if (const auto direct = std::dynamic_pointer_cast<TextControlDr>(window))
            return direct->text;
        if (const auto edit = std::dynamic_pointer_cast<EditBox>(window))
            return edit->text;
        return {};
    }
    // Shown, with every window above it.
    bool isShown(const std::string& path) const
    {
        const auto window = find(path);
        return window && window->isShownInTree();
    }

    // --- input ---

    // A left click in the middle of the window, as the player makes it: the pointer moves there,
    // the button goes down in one frame and up in the next. False when there is no such window or
    // another window lies over its middle. A pointer already over the window first leaves it: the
    // window manager hovers what the pointer moves onto, and the game opens and moves windows
    // under a resting pointer.
    bool click(const std::string& path) { return click(find(path)); }
    // The same on a window in hand (one whose name another window shares).
    bool click(const std::shared_ptr<Window>& target)
    {
        if (!target)
            return false;
        const platform::Rect& r = target->absoluteRect;
        moveOff(r);
        moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        if (WindowManager::instance()->mouseOver() != target)
            return false;
        mouse().setButton(0, true);
        frame();
        mouse().setButton(0, false);
        frame();
        return true;
    }
    // Presses and releases the button at a screen point; the window the pointer was over then.
    std::shared_ptr<Window> clickAt(int x, int y)
    {
        moveTo(x, y);
        const std::shared_ptr<Window> under = WindowManager::instance()->mouseOver();
        mouse().setButton(0, true);
        frame();
        mouse().setButton(0, false);
        frame();
        return under;
    }
    // Drags the window from its middle by (dx, dy), as the player drags a slider's knob: pressed
    // in one frame, moved in the next, released in the one after. False when there is no such
    // window or another lies over its middle.
    bool drag(const std::string& path, int dx, int dy)
    {
        const auto target = find(path);
        if (!target)
            return false;
        const platform::Rect& r = target->absoluteRect;
        moveOff(r);
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        moveTo(x, y);
        if (WindowManager::instance()->mouseOver() != target)
            return false;
        mouse().setButton(0, true);
        frame();
        moveTo(x + dx, y + dy);
        mouse().setButton(0, false);
        frame();
        return true;
    }
    // Moves the pointer to a screen point, seen in one frame.
    void moveTo(int x, int y)
    {
        cursor().setPosition({x, y});
        mouse().move(1, 0);
        frame();
    }
    // With the pointer inside the rectangle, moves it just outside, on the screen; a rectangle
    // that covers the whole screen leaves it where it is.
    void moveOff(const platform::Rect& r)
    {
        const platform::Point at = cursor().position();
        if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom)
            return;
        const platform::Point outside[] = {{r.left - 2, at.y}, {r.right + 1, at.y}, {at.x, r.top - 2}, {at.x, r.bottom + 1}};
        for (const platform::Point& p : outside) {
            if (p.x >= screen_.left && p.x < screen_.right && p.y >= screen_.top && p.y < screen_.bottom) {
                moveTo(p.x, p.y);
                return;
            }
        }
    }
    // Types UTF-8 text, one character a frame.
    void type(const std::string& utf8)
    {
        for (const char32_t code : codePoints(utf8)) {
            keyboard().type(0, code);
            frame();
        }
    }
    // Presses and releases a key (a scan code: 28 Enter, 1 Escape), seen in one frame.
    void press(uint8_t scanCode)
    {
        keyboard().press(scanCode);
        keyboard().release(scanCode);
        frame();
    }

    // --- what the client did ---

    const std::vector<platform::HeadlessMessageBox::Shown>& messageBoxes() const
    {
        return dynamic_cast<platform::HeadlessMessageBox&>(platform::Platform::instance().messageBox()).shown();
    }
    // The message dialogs of the game on screen (OK and OK/Cancel boxes).
    std::vector<std::shared_ptr<MessageDialog>> messageDialogs() const { return shown<MessageDialog>(); }
    // Addresses handed to the desktop's browser.
    const std::vector<std::string>& urls() const
    {
        return dynamic_cast<platform::HeadlessUrlOpener&>(platform::Platform::instance().urlOpener()).opened();
    }
    // The counts of the main window's flashes, oldest first (headless only; none on the desktop).
    std::vector<int> flashes() const
    {
        const auto* window = dynamic_cast<platform::HeadlessWindow*>(&platform::Platform::instance().window());
        return window ? window->flashes() : std::vector<int>{};
    }
    // Sounds played, by their names as the sound manager was asked for them.
    const std::vector<std::string>& sounds() const { return sounds_; }
    // A setting as the settings store holds it ("" when unset).
    std::string setting(const std::string& name) const
    {
        const auto* store = dynamic_cast<platform::HeadlessSettingsStore*>(&platform::Platform::instance().settingsStore());
        if (!store)
            return {};
        const auto found = store->values().find(name);
        return found == store->values().end() ? std::string() : found->second.text;
    }
    // Everything the settings store holds.
    std::map<std::string, platform::SettingsValue> settings() const
    {
        const auto* store = dynamic_cast<platform::HeadlessSettingsStore*>(&platform::Platform::instance().settingsStore());
        return store ? store->values() : std::map<std::string, platform::SettingsValue>{};
    }
    std::string trace() const
    {
        return dynamic_cast<platform::HeadlessDebugOutput&>(platform::Platform::instance().debugOutput()).text();
    }
    // Whether a line starting with the text was traced.
    bool traced(const std::string& lineStart) const
    {
        const std::string all = "\n" + trace();
        return all.find("\n" + lineStart) != std::string::npos;
    }
    // How many lines starting with the text were traced.
    size_t traceCount(const std::string& lineStart) const
    {
        const std::string all = "\n" + trace();
        size_t count = 0;
        for (size_t at = all.find("\n" + lineStart); at != std::string::npos; at = all.find("\n" + lineStart, at + 1))
            ++count;
        return count;
    }
    const std::string& failure() const { return failure_; }

    // --- the pieces ---

    GameApp& app() { return *app_; }
    SocketConductor& conductor() { return *conductor_; }
    ConnectionManager& connection() { return *connection_; }
    // The server while it runs (Online mode).
    TestGameServer* server() { return server_.get(); }
    // Stops the server: the client finds the connection lost in a later frame.
    void stopServer() { server_.reset(); }
    // Starts the server again on the same port.
    bool startServer()
    {
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.port = port_;
        options.greeting = options_.greeting;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            if (request.method == "Login" && !options_.loggedOut) {
                const bool accept = !options_.acceptLogin || options_.acceptLogin();
                if (accept)
                    session.respondWith(request.reqid, options_.loginReply ? options_.loginReply() : benchLoginReply());
                else
                    session.fault(request.reqid, 7, "bad password");
            } else if (options_.onRequest) {
                options_.onRequest(session, request);
            } else {
                session.respondValue(request.reqid, request.value);
            }
        };
        try {
            server_ = std::make_unique<TestGameServer>(std::move(options));
        } catch (const std::exception&) {
            return false;
        }
        port_ = server_->port();
        return true;
    }
    static ClientSession& session() { return *ClientSession::instance(); }
    platform::ManualClock& clock() { return *clock_; }

    // --- pictures (desktop backend only) ---

    // Draws the window tree as it stands on a black screen-sized target, saves test-output/
    // <name>.png and keeps the picture for the checks below.
    const Image& screenshot(const std::string& name)
    {
        picture_ = Image();
        if (!desktop_) {
            ADD_FAILURE() << "screenshots need the desktop backend";
            return picture_;
        }
        auto& device = *Device::instance()->device();
        std::shared_ptr<platform::DeviceTexture> target;
        const auto previous = device.renderTarget();
        if (device.createTexture(screen_.right, screen_.bottom, 1, platform::Usage::RenderTarget,
                platform::PixelFormat::A8R8G8B8, platform::Pool::Default, target) != platform::GraphicsResult::Ok
            || !target) {
            ADD_FAILURE() << "no render target\n" << trace();
            return picture_;
        }
        device.setRenderTarget(target);
        device.clear(platform::ClearFlags::Target | platform::ClearFlags::ZBuffer, 0xff000000, 1.0f, 0);
        EXPECT_EQ(device.beginScene(), platform::GraphicsResult::Ok);
        WindowManager::instance()->render(RenderContext{});
        EXPECT_EQ(device.endScene(), platform::GraphicsResult::Ok);
        std::vector<uint32_t> pixels;
        const auto read = device.getRenderTargetData(target, pixels);
        EXPECT_EQ(read, platform::GraphicsResult::Ok) << "the picture cannot be read\n" << trace();
        if (read == platform::GraphicsResult::Ok) {
            picture_.width = screen_.right;
            picture_.height = screen_.bottom;
            picture_.pixels = std::move(pixels);
        }
        device.setRenderTarget(previous);
        EXPECT_TRUE(saveTestPicture(name, picture_.width, picture_.height, picture_.pixels)) << name;
        return picture_;
    }
    const Image& picture() const { return picture_; }
    // Pixels of the last screenshot unlike the backdrop (the colour 3 px inside the window's top
    // left corner) within the window's rectangle, kept 2 px clear of its edges.
    int inkCount(const Window& window, int tolerance = 40) const
    {
        const platform::Rect& r = window.absoluteRect;
        if (picture_.width == 0)
            return 0;
        const uint32_t backdrop = picture_.at(std::clamp(r.left + 3, 0, picture_.width - 1),
            std::clamp(r.top + 3, 0, picture_.height - 1));
        int count = 0;
        for (int y = std::max(r.top + 2, 0); y < std::min(r.bottom - 2, picture_.height); ++y)
            for (int x = std::max(r.left + 2, 0); x < std::min(r.right - 2, picture_.width); ++x)
                if (!colourNear(picture_.at(x, y), backdrop, tolerance))
                    ++count;
        return count;
    }
    // Fails the test when the window shows no ink (text or picture) in the last screenshot.
    void expectInk(const Window& window, int atLeast = 20) const
    {
        EXPECT_GE(inkCount(window), atLeast) << "no ink in " << window.name;
    }
    // Pixels of the last screenshot within `tolerance` of the colour in each channel, inside the
    // rectangle.
    int pixelsNear(const platform::Rect& r, uint32_t rgb, int tolerance) const
    {
        int count = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture_.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, picture_.width); ++x)
                if (colourNear(picture_.at(x, y), 0xff000000u | rgb, tolerance))
                    ++count;
        return count;
    }
    // The colour of a list cell's colour index, as 0xRRGGBB.
    static uint32_t uiRgb(int index)
    {
        Vector3i c;
        EXPECT_TRUE(uiColorRgb(index, c)) << index;
        return static_cast<uint32_t>(c.x) << 16 | static_cast<uint32_t>(c.y) << 8 | static_cast<uint32_t>(c.z);
    }
    void expectColour(int x, int y, uint32_t rgb, int tolerance) const
    {
        ASSERT_GT(picture_.width, 0) << "no screenshot";
        const uint32_t got = picture_.at(x, y);
        EXPECT_TRUE(colourNear(got, 0xff000000u | rgb, tolerance))
            << "at (" << x << ", " << y << "): " << std::hex << got << " instead of " << rgb;
    }
    static bool colourNear(uint32_t actual, uint32_t expected, int tolerance)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((actual >> shift) & 0xff);
            const int e = static_cast<int>((expected >> shift) & 0xff);
            if (std::abs(a - e) > tolerance)
                return false;
        }
        return true;
    }

private:
    bool fail(const std::string& why)
    {
        failure_ = why;
        return false;
    }

    bool openArchive()
    {
        std::string path = vx::test::packedArchive();
        if (!options_.extraMembers.empty()) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            BarArchive packed;
            if (!packed.open(path))
                return fail("cannot open " + path + ": " + packed.error());
            std::vector<BarPacker::Member> members = options_.extraMembers;
            for (const auto& entry : packed.entries()) {
                const bool replaced = std::any_of(members.begin(), members.end(),
                    [&](const BarPacker::Member& m) { return BarArchive::sameName(m.name, entry.name); });
                if (!replaced && uint64_t{entry.offset} + entry.size <= bytes.size())
                    members.push_back({entry.name, bytes.substr(entry.offset, entry.size)});
            }
            std::string archive;
            std::string error;
            if (!BarPacker::build(members, archive, error))
                return fail("cannot pack the bench's archive: " + error);
            gameFolder_ = std::make_unique<TempDir>();
            path = gameFolder_->write("Vantorix.bar", archive);
            std::error_code ignored;
            std::filesystem::copy(std::filesystem::path(vx::test::packedArchive()).parent_path() / "help",
                gameFolder_->path() / "help", std::filesystem::copy_options::recursive, ignored);
        }
        if (!ArchiveManager::instance()->archive().open(path))
            return fail("cannot open " + path);
        return true;
    }

    bool logIn()
    {
        if (!conductor_->connect(false))
            return fail("no connection to the test game server");
        const auto receiver = std::make_shared<BenchLoginReceiver>(myGames_);
        conductor_->send(std::make_shared<LoginRpc>(receiver, session().username, session().password,
                             Application::clientBuildNumber, false),
            false);
        if (!stepUntil([&] { return receiver->loggedIn || !receiver->error.empty(); }))
            return fail("no answer to the login");
        if (!receiver->loggedIn)
            return fail("login refused: " + receiver->error);
        if (connection_->state != ConnectionState::connected)
            return fail("the connection manager is not watching the connection");
        return true;
    }

    void noteSounds()
    {
        for (const auto& sound : SoundManager::instance()->playing()) {
            if (std::find(soundIds_.begin(), soundIds_.end(), sound.id) != soundIds_.end())
                continue;
            soundIds_.push_back(sound.id);
            sounds_.push_back(sound.record.name);
        }
    }
    static platform::HeadlessWindow& headlessWindow()
    {
        return dynamic_cast<platform::HeadlessWindow&>(platform::Platform::instance().window());
    }
    static platform::HeadlessMouse& mouse()
    {
        return dynamic_cast<platform::HeadlessInputSystem&>(platform::Platform::instance().inputSystem()).mouse();
    }
    static platform::HeadlessKeyboard& keyboard()
    {
        return dynamic_cast<platform::HeadlessInputSystem&>(platform::Platform::instance().inputSystem()).keyboard();
    }
    static platform::HeadlessCursor& cursor()
    {
        return dynamic_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }

    Options options_;
    std::unique_ptr<TempDir> gameFolder_;
    bool desktop_ = false;
    bool quitSeen_ = false;
    std::string failure_;
    platform::ManualClock* clock_ = nullptr;
    platform::Rect screen_;
    uint16_t port_ = 0;
    std::unique_ptr<TestGameServer> server_;
    std::shared_ptr<SocketConductor> conductor_;
    std::shared_ptr<GameApp> app_;
    std::shared_ptr<MyGamesAndTournaments> myGames_ = std::make_shared<MyGamesAndTournaments>();
    std::shared_ptr<ConnectionManager> connection_;
    std::vector<std::string> sounds_;
    std::vector<uint32_t> soundIds_;
    Image picture_;
};

} // namespace vx::test
