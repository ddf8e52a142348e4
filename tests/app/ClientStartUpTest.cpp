// The client program's start-up: command line, display mode, launch URL, the blocking login, the
// main loop's resizes and quit, the card export, and a whole run from the command line to an
// offline game's turn editing and a quit.
#include "app/ClientOptions.h"
#include "app/ClientStartUp.h"
#include "app/ConnectionManager.h"
#include "app/DisplayModeChoice.h"
#include "app/LaunchState.h"
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/GameUi3.h"
#include "app/game/GameFlowState.h"
#include "app/game/MapLoader.h"
#include "app/game/ServerErrorReporter.h"
#include "app/screens/Home2.h"
#include "app/screens/Login.h"
#include "app/screens/PlayerFinder.h"
#include "app/screens/ReconnectDialog.h"
#include "app/screens/TaskBar.h"
#include "app/screens/TaskWindow.h"
#include "ui/MenuStack.h"
#include "brask/ClientConfig.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/Registry.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "ui/MenuStack.h"
#include "ui/ChatLogSink.h"
#include "ui/LogControl.h"
#include "ui/MessageDialog.h"
#include "ui/TextControl.h"
#include "ui/WindowCommandType.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessGraphicsSystem.h"
#include "support/PlatformGuard.h"
#include "ClientRun.h"
#include "OfflineMapsOfTheHelp.h"
#include "support/MissionDialogs.h"
#include "support/ScreenBench.h"
#include "support/LoopbackListener.h"
#include "support/TempDir.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace vx::test {
namespace {

using platform::DisplayMode;
using platform::PixelFormat;

bool parse(std::vector<std::string> arguments, ClientOptions& options, std::string& error, const std::string& input = "")
{
    std::istringstream in(input);
    return parseClientOptions(arguments, options, error, in);
}

TEST(ClientOptions, ReadsEachOptionAndThePasswordFromStandardInput)
{
    ClientOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--url", "vantorix://play.vantorix.net", "--username", "ann", "--password", "-", "--bar",
                          "other.bar", "--dump", "x", "--appear-offline", "--map", "outpost", "--trace", "t.log"},
        options, error, "s3cret pass\r\nnext line\n"))
        << error;
    EXPECT_EQ(options.url, "vantorix://play.vantorix.net");
    EXPECT_EQ(options.username, "ann");
    EXPECT_EQ(options.password, "s3cret pass");
    EXPECT_EQ(options.bar, "other.bar");
    EXPECT_EQ(options.dump, "x");
    EXPECT_TRUE(options.appearOffline);
    EXPECT_EQ(options.map, "outpost");
    EXPECT_EQ(options.trace, "t.log");
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.window);
    EXPECT_FALSE(options.writecards);

    ASSERT_TRUE(parse({"--password", "plain"}, options, error));
    EXPECT_EQ(options.password, "plain");
}

TEST(ClientOptions, RefusesUnknownOptionsAndMissingValues)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{{"--fly"}, "unrecognised option '--fly'"},
             {{"--map"}, "the required argument for option '--map' is missing"},
             {{"--map", "a", "--map", "b"}, "option '--map' cannot be specified more than once"}}) {
        ClientOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.arguments, options, error)) << c.arguments.front();
        EXPECT_EQ(error, c.message);
    }
}

TEST(ClientOptions, HelpListsTheOptionsIn80Columns)
{
    const std::string help = clientOptionsHelp();
    ASSERT_EQ(help.rfind("Allowed options:\n", 0), 0u) << help;
    std::istringstream lines(help);
    std::string line;
    size_t column = std::string::npos;
    int described = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        for (const char* description : {"produce help message", "url containing host", "don't show in player"})
            if (const size_t at = line.find(description); at != std::string::npos) {
                // The descriptions start in one column, at most 40 in, leaving them 40 columns.
                EXPECT_LE(at, 40u) << line;
                if (column == std::string::npos)
                    column = at;
                EXPECT_EQ(at, column) << line;
                ++described;
            }
    }
    EXPECT_EQ(described, 3);
    // After the list, how to start a game: offline on a map of the game, or online with a login.
    const size_t howTo = help.find("To play offline");
    ASSERT_NE(howTo, std::string::npos) << help;
    EXPECT_NE(help.find("--map outpost", howTo), std::string::npos) << help;
    EXPECT_NE(help.find("To play online", howTo), std::string::npos) << help;
    for (const char* option : {"--help", "--username", "--password", "--bar", "--writecards", "--dump",
             "--appear-offline", "--map", "--window", "--trace"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(DisplayModeChoice, PrefersTheScreenSizeThenTheFormatOrder)
{
    const DisplayMode x1280{1280, 1024, 75, PixelFormat::X8R8G8B8};
    const DisplayMode x1280b{1280, 1024, 60, PixelFormat::X8R8G8B8};
    const DisplayMode r1280{1280, 1024, 60, PixelFormat::R5G6B5};
    const DisplayMode x1024{1024, 768, 60, PixelFormat::X8R8G8B8};
    const DisplayMode a1024{1024, 768, 60, PixelFormat::A8R8G8B8};
    const DisplayMode x800{800, 600, 60, PixelFormat::X8R8G8B8};
    struct Case {
        std::vector<DisplayMode> modes;
        bool found;
        DisplayMode chosen;
    };
    for (const Case& c : std::vector<Case>{
             {{r1280, x1280, x1280b, x1024}, true, {1280, 1024, 0, PixelFormat::X8R8G8B8}},
             {{r1280, x1024}, true, {1280, 1024, 0, PixelFormat::R5G6B5}},
             {{x800, x1024, a1024}, true, {1024, 768, 0, PixelFormat::A8R8G8B8}},
             {{x800}, false, {}},
             {{}, false, {}},
         }) {
        DisplayMode chosen;
        EXPECT_EQ(selectAdapterMode(c.modes, 1280, 1024, chosen), c.found) << c.modes.size();
        if (c.found) {
            EXPECT_EQ(chosen, c.chosen);
        }
    }
    EXPECT_EQ(filterModesByFormat({r1280, x1280, x1024}, PixelFormat::X8R8G8B8),
        (std::vector<DisplayMode>{x1280, x1024}));
    EXPECT_EQ(filterModesBySize({r1280, x1280, x1024}, 1280, 1024), (std::vector<DisplayMode>{r1280, x1280}));
}

class ClientStartUpTest : public ::testing::Test {
protected:
    void SetUp() override { run.begin(); }
    void TearDown() override { run.end(); }

    ClientStartUp& make(std::vector<std::string> arguments, const std::string& input = "")
    {
        return run.make(std::move(arguments), input);
    }
    bool start(std::vector<std::string> arguments) { return run.start(std::move(arguments)); }
    static platform::HeadlessWindow& window()
    {
        return dynamic_cast<platform::HeadlessWindow&>(platform::Platform::instance().window());
    }
    std::string trace() { return guard.debugOutput().text(); }
    bool traced(const std::string& line) { return ("\n" + trace()).find("\n" + line + "\n") != std::string::npos; }
    ClientState state() { return run.client->app->clientState(); }
    template <class Condition>
    bool passUntil(Condition condition)
    {
        return run.passUntil(guard.clock(), condition);
    }

    // The menu stack's top page when it is a T on screen.
    template <class T>
    static std::shared_ptr<T> shownTopPage()
    {
        const auto& pages = MenuStack::instance()->pages();
        auto page = pages.empty() ? nullptr : std::dynamic_pointer_cast<T>(pages.back());
        return page && page->show ? page : nullptr;
    }

    PlatformGuard guard;
    ClientRun run;
};

TEST_F(ClientStartUpTest, MapOutpostRunsFromTheCommandLineToTurnEditingAndAScriptedQuit)
{
    ASSERT_TRUE(start({"--map", "outpost"})) << trace();
    // No "fullscreen" setting: a full-screen window over the 1024 x 768 screen.
    EXPECT_EQ(window().style(), platform::Window::Style::Borderless);
    EXPECT_EQ(window().windowRect(), (platform::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(window().title(), "Vantorix Build 388");
    EXPECT_EQ(window().icon().size(), 32u * 32u);
    // Shown with its first frame as soon as the device was made.
    EXPECT_TRUE(window().shown());
    EXPECT_EQ(LocalServer::instance()->conductor(), run.client->conductor);
    EXPECT_EQ(run.client->conductor->port, 1178);
    EXPECT_EQ(run.client->conductor->host, ClientConfig::serverHost());

    run.client->showWindow();
    // The map's title dialog holds turn 1 until the player closes it; then the deck page.
    ASSERT_TRUE(passUntil([&] { return state() == ClientState::MissionDialogOpen; })) << trace();
    ASSERT_TRUE(passUntil([&] { return test::closeShownMissionDialogs() > 0; })) << trace();
    ASSERT_TRUE(passUntil([&] { return state() == ClientState::EditDeck; })) << trace();
    EXPECT_EQ(GameContext::instance()->turnNumber, 1);

    // Nobody logged in: the deck page has the bundled collection's deck, and offers it among the
    // saved decks. The player takes it and submits it.
    std::shared_ptr<DeckSelector> selector;
    ASSERT_TRUE(passUntil([&] { return (selector = shownTopPage<DeckSelector>()) != nullptr; })) << trace();
    const std::vector<DeckRecord>& saved = SessionRecords::instance()->inventory.decks;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(selector->slotCardNames(0), saved[0].cards);
    selector->slots[0]->onCommand(WindowCommandType::click, "select");
    std::shared_ptr<CurrentDeckDlg> page;
    ASSERT_TRUE(passUntil([&] { return (page = shownTopPage<CurrentDeckDlg>()) != nullptr; })) << trace();
    EXPECT_EQ(page->deckSlots(), saved[0].cards);
    page->onCommand(WindowCommandType::click, "submit");

    // Turn 2: the deck is the hand, in the root screen's card tray.
    ASSERT_TRUE(passUntil([&] {
        test::closeShownMissionDialogs();
        return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2;
    })) << trace();
    // Each change of state gave the device's leftovers back as well as the heap's.
    const auto& calls = dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device()).state().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "trim"), calls.end());
    const Player* me = GameContext::instance()->editState->findPlayer(ClientSession::instance()->playerId);
    ASSERT_NE(me, nullptr);
    ASSERT_EQ(me->cards.size(), saved[0].cards.size());
    const std::vector<std::string> hand = GameFlowState::instance()->rootScreen->cardTray->getCardNames();
    for (const auto& card : me->cards)
        EXPECT_EQ(hand.at(static_cast<size_t>(card.slot)), card.code);
    // Window events are traced on a channel start-up silences: none reached the output.
    EXPECT_EQ(trace().find("executing event"), std::string::npos);
    EXPECT_NE(trace().find("client state change"), std::string::npos) << "the other channels still write";

    window().pushEvent({platform::WindowEvent::Kind::Quit});
    EXPECT_FALSE(run.client->runPass());
    EXPECT_EQ(run.client->finish(), 0);
}

TEST_F(ClientStartUpTest, WithoutALoginTheFirstPageIsTheLoginPage)
{
    ASSERT_TRUE(start({})) << trace();
    const auto& pages = MenuStack::instance()->pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<Login>(pages.back()));
    EXPECT_EQ(state(), ClientState::Menu);
}

TEST_F(ClientStartUpTest, TheGameLogReachesTheChatLogWindow)
{
    ASSERT_TRUE(start({"--map", "outpost"})) << trace();
    run.client->showWindow();
    std::shared_ptr<LogControl> log;
    ASSERT_TRUE(passUntil([&] { return findLogControl(*WindowManager::instance(), ChatLogSink::windowName, log); }))
        << trace();
    GameLogger::instance()->log("not enough gold to execute card");
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.front().text, "not enough gold to execute card");
}

// A bundled map the help does not offer for offline play has no computer seat: started offline it
// would be won before its first turn. Start-up refuses it as it refuses a map it cannot read.
TEST_F(ClientStartUpTest, ABundledMapWithoutAComputerSeatIsRefusedOffline)
{
    const std::vector<std::string> offered = offlineMapsOfTheHelp();
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<std::string> refused;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(source) / "data" / "maps")) {
        const std::string map = file.path().stem().string();
        if (std::find(offered.begin(), offered.end(), map) != offered.end())
            continue;
        SCOPED_TRACE(map);
        guard.messageBox().clear();
        ClientStartUp& client = make({"--map", map});
        EXPECT_EQ(client.run(), 1);
        EXPECT_EQ(client.failure, "the map " + map + " has no computer player, so it is not played offline");
        // Refused after the window showed, as an unknown map is: told in a box, the window hidden.
        ASSERT_EQ(guard.messageBox().shown().size(), 1u);
        EXPECT_EQ(guard.messageBox().shown()[0].text, ClientStartUp::startFailedText + client.failure);
        EXPECT_FALSE(window().shown());
        EXPECT_FALSE(GameContext::instance()->localGame);
        EXPECT_TRUE(LocalServer::instance()->turns.empty());
        refused.push_back(map);
    }
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, (std::vector<std::string>{"crossroads", "duel"}));
}

// A relative --map, --bar and --trace name files of the folder the player started in, although
// start-up then moves to the game's folder (here the one above the program's).
TEST_F(ClientStartUpTest, RelativePathsAreTakenFromTheFolderStartedIn)
{
    const std::filesystem::path started = run.folder.path() / "started";
    std::filesystem::create_directories(started);
    std::filesystem::create_directories(run.folder.path() / "app");
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::filesystem::path(source) / "data" / "maps" / "outpost.bp2", started / "m.bp2");
    std::filesystem::copy_file(packedArchive(), started / "game.bar");
    std::filesystem::current_path(started);
    std::istringstream none;
    run.client = std::make_unique<ClientStartUp>(std::vector<std::string>{(run.folder.path() / "app" / "Vantorix").string(),
                                                     "--map", "m.bp2", "--bar", "game.bar", "--trace", "t.log"},
        none);
    ASSERT_TRUE(run.client->openWindow());
    const bool initialized = run.client->initializeClient();
    // The trace went to the file: back to the test's output.
    Trace::instance()->resetChannels();
    EXPECT_TRUE(initialized) << run.client->failure;
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()), std::filesystem::canonical(run.folder.path()));
    EXPECT_EQ(ArchiveManager::instance()->archive().path(), (started / "game.bar").string());
    EXPECT_EQ(LocalServer::instance()->mode, LocalServer::modeMapFile);
    EXPECT_EQ(GameContext::instance()->localGame, true);
    EXPECT_GT(std::filesystem::file_size(started / "t.log"), 0u);
    EXPECT_FALSE(std::filesystem::exists(run.folder.path() / "t.log"));
}

TEST_F(ClientStartUpTest, ErrorsOfTheRulesAndTheProtocolGoOverTheClientsConnection)
{
    ASSERT_TRUE(start({})) << trace();
    const std::shared_ptr<ServerErrorReporter> reporter = run.client->errorReporter;
    ASSERT_TRUE(reporter);
    EXPECT_EQ(ServerErrorLog::instance()->channel(), reporter);
    EXPECT_EQ(ServerErrorSink::current(), reporter);
    // Nobody logged in and no connection: the report reaches only the trace.
    EXPECT_FALSE(reporter->isConnected());
    ServerErrorSink::report("Conductor.cpp", 7, "bad push");
    EXPECT_TRUE(traced("logging error: file Conductor.cpp line 7 bad push")) << trace();
    // The client gone, so is its reporter.
    run.stop();
    EXPECT_FALSE(ServerErrorLog::instance()->channel());
    EXPECT_FALSE(ServerErrorSink::current());
}

TEST_F(ClientStartUpTest, ALaunchUrlsOfflineGameStartsWithoutALoginOrAServer)
{
    ASSERT_TRUE(start({"--url", "vantorix:" + ClientConfig::serverHost() + "?action=local&map=outpost"})) << trace();
    EXPECT_FALSE(LaunchState::instance()->pendingAction);
    EXPECT_EQ(LocalServer::instance()->mode, LocalServer::modeMapFile);
    ASSERT_TRUE(passUntil([&] { return state() == ClientState::MissionDialogOpen; })) << trace();
}

TEST_F(ClientStartUpTest, ASavedWindowedModeOpensTheWindowAt20And20)
{
    platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    ClientStartUp& c = make({});
    ASSERT_TRUE(c.openWindow()) << trace();
    EXPECT_EQ(window().style(), platform::Window::Style::Decorated);
    EXPECT_EQ(window().windowRect(), (platform::Rect{20, 20, 1064, 828}));
    EXPECT_EQ(DisplaySettings::instance()->fullScreenRect, (platform::Rect{0, 0, 1024, 768}));
}

// The program's window keeps the smallest size its game screen is laid out for: made smaller, it
// grows back to it; larger sizes it takes as they come.
TEST_F(ClientStartUpTest, TheWindowKeepsTheSmallestSizeTheGameScreenIsLaidOutFor)
{
    platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    ClientStartUp& c = make({});
    ASSERT_TRUE(c.openWindow()) << trace();
    const std::pair<platform::Rect, platform::Rect> cases[] = {
        {{20, 20, 420, 320}, {0, 0, 640, 480}},
        {{20, 20, 700, 400}, {0, 0, 680, 480}},
        {{20, 20, 660, 500}, {0, 0, 640, 480}},
        {{20, 20, 820, 620}, {0, 0, 800, 600}},
    };
    for (const auto& [placed, kept] : cases) {
        window().place(placed);
        EXPECT_EQ(window().clientRect(), kept) << placed.width() << " x " << placed.height();
    }
}

TEST_F(ClientStartUpTest, AnAdapterWithoutModesOffersTheDesktopsMode)
{
    platform::HeadlessGraphicsConfig config;
    config.modes = {};
    config.desktopMode = {1280, 1024, 60, PixelFormat::X8R8G8B8};
    auto previous = platform::Platform::instance().setGraphicsSystemFactory(
        [config] { return std::make_unique<platform::HeadlessGraphicsSystem>(config); });
    window().setScreenRect({0, 0, 1280, 1024});
    ClientStartUp& c = make({});
    EXPECT_TRUE(c.openWindow()) << trace();
    platform::Platform::instance().setGraphicsSystemFactory(std::move(previous));
    EXPECT_EQ(window().windowRect(), (platform::Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(DisplaySettings::instance()->modeFormat, PixelFormat::X8R8G8B8);
}

TEST_F(ClientStartUpTest, ThePassesOfTheMainLoopAreHeldToTheDesktopsRefreshRate)
{
    // The program's frames on a display of 75 Hz whose presenting does not wait: passes that cost
    // nothing on the manual clock take 1/75 s each, the pacer's sleeps moving the clock.
    platform::HeadlessGraphicsConfig config;
    config.desktopMode = {1024, 768, 75, PixelFormat::X8R8G8B8};
    auto previous = platform::Platform::instance().setGraphicsSystemFactory(
        [config] { return std::make_unique<platform::HeadlessGraphicsSystem>(config); });
    const bool started = start({});
    platform::Platform::instance().setGraphicsSystemFactory(std::move(previous));
    ASSERT_TRUE(started) << trace();
    EXPECT_EQ(run.client->pacer.framesPerSecond(), 75);
    run.client->showWindow();
    ASSERT_TRUE(run.client->runPass());
    const uint64_t first = guard.clock().counter();
    for (int i = 0; i < 75; ++i)
        ASSERT_TRUE(run.client->runPass());
    const uint64_t took = guard.clock().counter() - first;
    EXPECT_GE(took, 1000000u);
    EXPECT_LE(took, 1001000u);
    // Passes that take longer than a refresh are not held back.
    const uint64_t slowStart = guard.clock().counter();
    for (int i = 0; i < 5; ++i) {
        guard.clock().advanceUs(50000);
        ASSERT_TRUE(run.client->runPass());
    }
    EXPECT_LE(guard.clock().counter() - slowStart, 250000u + 14000u);
}

TEST_F(ClientStartUpTest, ShowingTheWindowKeepsTheSurfacesMadeAtStartWhileItsSizeIsTheDevices)
{
    platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    ASSERT_TRUE(start({})) << trace();
    auto& device = dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device());
    const auto resets = [&] {
        std::vector<std::string> found;
        for (const std::string& call : device.state().calls)
            if (call.starts_with("reset "))
                found.push_back(call);
        return found;
    };
    const PostProcessor& post = Renderer::instance()->postProcessor();
    const std::shared_ptr<platform::DeviceTexture> glow = post.glowTarget();
    ASSERT_TRUE(glow && post.blurTarget()) << post.missing();
    run.client->showWindow();
    ASSERT_TRUE(run.client->runPass());
    EXPECT_EQ(post.glowTarget(), glow) << "the glow target was made again";
    EXPECT_EQ(resets(), std::vector<std::string>{}) << "the back buffer was made again";

    // A size of its own is a reset to that size.
    window().place({20, 20, 820, 620});
    run.client->app->resizeDevice();
    EXPECT_EQ(resets(), std::vector<std::string>{"reset 800 600 X8R8G8B8 windowed"});
}

TEST_F(ClientStartUpTest, TheWindowShowsAFrameInTheLoginBackgroundsColourBeforeTheRestOfStartUp)
{
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        platform::Platform::instance().settingsStore().set(
            "fullscreen", platform::SettingsValue::ofNumber(fullScreen ? 1u : 0u));
        ClientStartUp& client = make({"--map", "outpost"});
        guard.debugOutput().clear();
        // The whole program: a quit waiting in the window ends it at its first pass.
        window().pushEvent({platform::WindowEvent::Kind::Quit});
        ASSERT_EQ(client.run(), 0) << trace();
        EXPECT_TRUE(window().shown());
        EXPECT_EQ(window().title(), "Vantorix Build 388");

        // The first frame presented is a clear in the login page's background colour, before any
        // texture, effect, font or buffer of the first screen is made.
        auto& device = dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device());
        const std::vector<std::string>& calls = device.state().calls;
        const auto present = std::find(calls.begin(), calls.end(), "present");
        ASSERT_NE(present, calls.end());
        ASSERT_NE(present, calls.begin());
        EXPECT_TRUE(std::prev(present)->starts_with("clear 3 ff0d1424 ")) << *std::prev(present);
        for (auto call = calls.begin(); call != present; ++call)
            EXPECT_FALSE(call->starts_with("create")) << *call << " before the first frame";
        // One back buffer all along: the window was shown at the device's size.
        for (const std::string& call : calls)
            EXPECT_FALSE(call.starts_with("reset ")) << call;

        // Before the archive is opened, the first screen restored and the map's game started.
        const std::string lines = trace();
        const size_t shown = lines.find("first frame shown");
        ASSERT_NE(shown, std::string::npos) << lines;
        for (const char* later : {"using barfile", "client state change"}) {
            const size_t at = lines.find(later);
            EXPECT_NE(at, std::string::npos) << later;
            EXPECT_LT(shown, at) << later;
        }
        EXPECT_EQ(LocalServer::instance()->mode, LocalServer::modeMapFile);
    }
}

TEST_F(ClientStartUpTest, NoUsableModeEndsWithAMessage)
{
    platform::HeadlessGraphicsConfig config;
    config.modes = {{PixelFormat::X8R8G8B8, {{800, 600, 60, PixelFormat::X8R8G8B8}}}};
    auto previous = platform::Platform::instance().setGraphicsSystemFactory(
        [config] { return std::make_unique<platform::HeadlessGraphicsSystem>(config); });
    ClientStartUp& c = make({});
    EXPECT_EQ(c.run(), 1);
    platform::Platform::instance().setGraphicsSystemFactory(std::move(previous));
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_EQ(guard.messageBox().shown()[0].text, "unable to find appropriate adapter mode");
    EXPECT_EQ(c.failure, "no display mode of the screen can be used");
    EXPECT_FALSE(window().isOpen());
}

TEST_F(ClientStartUpTest, ADeviceFailureHidesTheWindowAndNamesTheRequirements)
{
    platform::HeadlessGraphicsConfig config;
    config.createResults = {{platform::VertexProcessing::Mixed, platform::GraphicsResult::NotAvailable},
        {platform::VertexProcessing::Software, platform::GraphicsResult::NotAvailable}};
    auto previous = platform::Platform::instance().setGraphicsSystemFactory(
        [config] { return std::make_unique<platform::HeadlessGraphicsSystem>(config); });
    EXPECT_EQ(make({}).run(), 1);
    platform::Platform::instance().setGraphicsSystemFactory(std::move(previous));
    ASSERT_EQ(guard.messageBox().shown().size(), 1u) << trace();
    const auto& box = guard.messageBox().shown()[0];
    EXPECT_EQ(box.text.rfind("Your system doesn't meet the minimum requirements for Vantorix", 0), 0u) << box.text;
    EXPECT_EQ(box.caption, "Unable to run on this system");
    EXPECT_FALSE(window().shown());
    EXPECT_TRUE(traced("create device failed")) << trace();
}

// Once the window is up, a player who started the game from a desktop icon reads no standard
// error: each failure of the rest of start-up is told in a box with the same reason, after the
// window is taken down so that a full-screen one cannot hide it.
TEST_F(ClientStartUpTest, FailuresAfterTheWindowIsShownAreToldInABox)
{
    const std::filesystem::path damaged = run.folder.path() / "damaged.bar";
    std::ofstream(damaged) << std::string(4096, 'x');
    const std::string program = (run.folder.path() / "app" / "Vantorix").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{program, "--map", "nosuchmap", "--bar", packedArchive()}, "the map nosuchmap was not found or could not be read"},
        {{program, "--bar", damaged.string()}, "the archive " + damaged.string() + " cannot be read: "},
        // No archive beside the program or above it, and no data folder there.
        {{program}, "the game's data was not found or could not be read in "},
    };
    std::istringstream none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        run.stop();
        guard.messageBox().clear();
        run.client = std::make_unique<ClientStartUp>(c.arguments, none);
        EXPECT_EQ(run.client->run(), 1) << trace();
        EXPECT_EQ(run.client->failure.rfind(c.reason, 0), 0u) << run.client->failure;
        ASSERT_EQ(guard.messageBox().shown().size(), 1u) << trace();
        const auto& box = guard.messageBox().shown()[0];
        EXPECT_EQ(box.text, ClientStartUp::startFailedText + run.client->failure);
        EXPECT_EQ(box.caption, ClientStartUp::startFailedCaption);
        EXPECT_FALSE(window().shown());
    }
    // A failure before the window shows has its own box, and a bad option none.
    run.stop();
    guard.messageBox().clear();
    EXPECT_EQ(make({"--fly"}).run(), 1);
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST_F(ClientStartUpTest, ALaunchUrlPutsItsHostInTheTitle)
{
    const std::string server = ClientConfig::serverHost();
    ASSERT_TRUE(start({"--url", "vantorix:" + server + "?action=replay&game=7&player=3"})) << trace();
    EXPECT_EQ(window().title(), "Vantorix Build 388 [" + server + "]");
    EXPECT_EQ(LaunchState::instance()->pendingAction, (PendingLaunchAction{7, 2, 3, false, ""}));
    EXPECT_EQ(ClientSession::instance()->siteBaseUrl, server);
}

TEST_F(ClientStartUpTest, HelpAndBadOptionsEndBeforeTheWindowShows)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(make({"--help"}).run(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Allowed options:", 0), 0u) << out;
    EXPECT_FALSE(window().shown());

    // A bad option is a failure: the program ends with 1.
    EXPECT_EQ(make({"--fly"}).run(), 1);
    EXPECT_TRUE(traced("unrecognised option '--fly'")) << trace();
    EXPECT_EQ(run.client->failure, "unrecognised option '--fly'");
    // The option last, with nothing after it (the run's own "--bar" would be taken as its value).
    std::istringstream none;
    ClientStartUp missing({"Vantorix", "--map"}, none);
    EXPECT_EQ(missing.run(), 1);
    EXPECT_TRUE(traced("the required argument for option '--map' is missing")) << trace();
    EXPECT_FALSE(window().isOpen());
}

TEST_F(ClientStartUpTest, AResizeWaitsForTheDragToEndAndAQuitFromTheFrameEndsTheLoop)
{
    using Kind = platform::WindowEvent::Kind;
    platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    ASSERT_TRUE(start({})) << trace();
    run.client->showWindow();
    window().pushEvent({Kind::Activated});
    ASSERT_TRUE(run.client->runPass());
    ASSERT_TRUE(run.client->app->active);
    EXPECT_EQ(Renderer::instance()->width, 1044);

    // The frame dragged to 800 x 600: the device keeps its size until the drag ends.
    window().place({20, 20, 820, 620});
    // The window announces its new size, during a drag with the drag's flag.
    std::optional<platform::WindowEvent> announced = window().nextEvent();
    ASSERT_TRUE(announced && announced->kind == Kind::SizeChanged);
    announced->inSizeMove = true;
    window().pushEvent(*announced);
    ASSERT_TRUE(run.client->runPass());
    EXPECT_EQ(Renderer::instance()->width, 1044);
    EXPECT_FALSE(traced("wm_size")) << trace();
    window().pushEvent({Kind::SizeMoveEnded});
    ASSERT_TRUE(run.client->runPass());
    EXPECT_EQ(Renderer::instance()->width, 800);
    EXPECT_EQ(Renderer::instance()->height, 600);
    // A change without a drag (the window maximised) resets at once.
    window().place({0, 0, 1024, 768});
    ASSERT_TRUE(run.client->runPass());
    EXPECT_TRUE(traced("wm_size")) << trace();
    EXPECT_EQ(Renderer::instance()->width, 1024);

    // The screens' quit: the frame step answers false, the pass posts the quit and the next one
    // ends the loop on it; the program's code is 0.
    run.client->app->requestQuit();
    EXPECT_TRUE(run.client->runPass());
    EXPECT_FALSE(run.client->runPass());
    EXPECT_EQ(run.client->finish(), 0);
}

// The export goes into the folder named, made with any missing folder above it; a folder that
// cannot be made ends the run as a failure, not as a finished export.
TEST_F(ClientStartUpTest, WritecardsExportsIntoTheNamedFolderAndEndsWithoutShowingTheWindow)
{
    EXPECT_EQ(make({"--writecards", "out/cards"}).run(), 0) << run.client->failure;
    EXPECT_FALSE(window().shown());
    EXPECT_TRUE(std::filesystem::is_regular_file(run.folder.path() / "out" / "cards" / "cards.xml")) << trace();
    EXPECT_FALSE(std::filesystem::exists(run.folder.path() / "cards"));

    std::ofstream(run.folder.path() / "plain") << "a file";
    EXPECT_EQ(make({"--writecards", "plain/cards"}).run(), 1);
    EXPECT_EQ(run.client->failure,
        "the cards could not be written into " + (std::filesystem::canonical(run.folder.path()) / "plain" / "cards").string());
    EXPECT_FALSE(window().shown());
}

TEST_F(ClientStartUpTest, LaunchUrlsGiveThePendingActionAndOnlyOurHosts)
{
    const std::string server = ClientConfig::serverHost();
    const std::string campaign = ClientConfig::campaignHost();
    struct Case {
        std::string url;
        std::string host;
        std::optional<PendingLaunchAction> action;
        bool campaign;
    };
    for (const Case& c : std::vector<Case>{
             {"vantorix:" + server + "?action=replay&game=7&player=3", server, PendingLaunchAction{7, 2, 3, false, ""},
                 false},
             {"vantorix:" + campaign + "?action=local&map=outpost", campaign, PendingLaunchAction{0, 0, 0, true, "outpost"},
                 true},
             {"vantorix:" + server + ":4443?action=replay&game=1", server, PendingLaunchAction{1, 2, 0, false, ""}, false},
             {"vantorix:evil.example?game=1", server, std::nullopt, false},
             {"vantorix:" + server + "/x", server, std::nullopt, false},
         }) {
        ClientStartUp& client = make({"--url", c.url});
        std::string error;
        std::istringstream none;
        ASSERT_TRUE(parseClientOptions({"--url", c.url}, client.options, error, none));
        LaunchState::instance()->pendingAction.reset();
        client.readLaunchUrl();
        client.recordLaunchAction();
        EXPECT_EQ(client.launch.host, c.host) << c.url;
        EXPECT_EQ(client.launch.port, 1178) << c.url;
        EXPECT_EQ(LaunchState::instance()->pendingAction, c.action) << c.url;
        EXPECT_EQ(LaunchState::instance()->campaignEnabled, c.campaign) << c.url;
    }
    EXPECT_TRUE(traced("launch url host refused: evil.example")) << trace();
}

// The blocking login against the loopback game server: the client's conductor is pointed at it
// and the server accepts "Login" unless the password is "wrong" (refused) or "drop" or empty (the
// connection dropped, no reply). The connect sleeps on the platform clock while the handshake goes
// on: these tests run on the machine's clock.
class ClientLoginTest : public ClientStartUpTest {
protected:
    void SetUp() override
    {
        ClientStartUpTest::SetUp();
        guard.useSystemClock();
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.onRequest = [](GameSession& session, const GameRequest& request) {
            if (request.method != "Login")
                session.respondValue(request.reqid, 0);
            else if (request.stringParam(1) == "wrong")
                session.fault(request.reqid, 7, "bad password");
            else if (request.stringParam(1) == "incorrect")
                session.fault(request.reqid, 101, "no such user");
            else if (request.stringParam(1) == "misshapen")
                session.respondWith(request.reqid, wire::s("welcome"));
            else if (request.stringParam(1) == "drop" || request.stringParam(1).empty())
                session.drop();
            else
                session.respondWith(request.reqid, benchLoginReply());
        };
        server = std::make_unique<TestGameServer>(std::move(options));
    }
    void TearDown() override
    {
        ClientStartUpTest::TearDown();
        server.reset();
    }
    // A client that has parsed its command line and has a conductor on the server (or on a
    // closed port).
    ClientStartUp& client(std::vector<std::string> arguments, bool serverUp = true)
    {
        ClientStartUp& c = make({});
        std::string error;
        std::istringstream none;
        EXPECT_TRUE(parseClientOptions(arguments, c.options, error, none)) << error;
        c.myGames = std::make_shared<MyGamesAndTournaments>();
        const int port = serverUp ? server->port() : closedPort();
        c.conductor = std::make_shared<SocketConductor>("localhost", port, TlsSettings{ServerCertificates::shared().caFile});
        return c;
    }
    static int closedPort()
    {
        LoopbackListener listener;
        return listener.port();
    }
    // Passes of the main loop on the machine's clock until the condition holds; bounded in count
    // and time.
    template <class Condition>
    bool passUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < deadline; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!run.client->runPass())
                return false;
            InputHandlerStack::instance()->processPending();
        }
        return condition();
    }
    // The start-up's own configuration names the server (or a closed port).
    void serve(bool serverUp = true)
    {
        Registry& registry = *Registry::instance();
        ASSERT_TRUE(registry.writeString("localhost", "serverHost"));
        ASSERT_TRUE(registry.writeString(ServerCertificates::shared().caFile, "caFile"));
        const int port = serverUp ? server->port() : closedPort();
        ASSERT_TRUE(platform::Platform::instance().settingsStore().set(
            "serverPort", platform::SettingsValue::ofNumber(static_cast<uint32_t>(port))));
    }
    void remember(const std::string& name, const std::string& password)
    {
        auto& settings = platform::Platform::instance().settingsStore();
        settings.set("rememberPassword", platform::SettingsValue::ofNumber(1));
        settings.set("username", platform::SettingsValue::ofText(name));
        ASSERT_TRUE(Registry::instance()->writeString(password, Registry::passwordValue));
    }
    // The message boxes on screen, by their text.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (const auto box = std::dynamic_pointer_cast<MessageDialog>(window);
                box && box->show && !box->removeOnClose && box->text)
                texts.push_back(box->text->text);
        return texts;
    }
    static size_t reconnectDialogs()
    {
        size_t count = 0;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (std::dynamic_pointer_cast<ReconnectDialog>(window) && window->show && !window->removeOnClose)
                ++count;
        return count;
    }
    // "name/password" of each login the server was sent.
    std::vector<std::string> logins()
    {
        std::vector<std::string> names;
        for (const auto& request : server->requestsOf("Login"))
            names.push_back(request.stringParam(0) + "/" + request.stringParam(1));
        return names;
    }

    std::unique_ptr<TestGameServer> server;
};

TEST_F(ClientLoginTest, CommandLineCredentialsComeBeforeRememberedOnesWhichNeedTheFlag)
{
    auto& settings = platform::Platform::instance().settingsStore();
    settings.set("rememberPassword", platform::SettingsValue::ofNumber(1));
    settings.set("username", platform::SettingsValue::ofText("kept"));
    ASSERT_TRUE(Registry::instance()->writeString("kept-Secret", Registry::passwordValue));
    *ClientSession::instance() = ClientSession();

    ClientStartUp& given = client({"--username", "ann", "--password", "given-Secret", "--appear-offline"});
    given.logInAtStart();
    EXPECT_TRUE(given.loggedIn) << trace();
    EXPECT_EQ(logins(), (std::vector<std::string>{"ann/given-Secret"}));
    // The server's spelling of the name, the password as given for later logins.
    EXPECT_EQ(ClientSession::instance()->username, "Ann");
    EXPECT_EQ(ClientSession::instance()->password, "given-Secret");
    EXPECT_TRUE(ClientSession::instance()->appearOffline);
    EXPECT_EQ(ClientSession::instance()->playerId, 500u);
    EXPECT_EQ(ClientSession::instance()->globalChatRoomId, 9);
    EXPECT_TRUE(traced("login successful")) << trace();

    // A user name without a password: the remembered pair.
    ClientStartUp& remembered = client({"--username", "other"});
    remembered.logInAtStart();
    EXPECT_TRUE(remembered.loggedIn) << trace();
    EXPECT_EQ(logins().back(), "kept/kept-Secret");

    // The remembered pair without the flag: no login at all.
    settings.set("rememberPassword", platform::SettingsValue::ofNumber(0));
    ClientStartUp& none = client({});
    none.logInAtStart();
    EXPECT_FALSE(none.loggedIn);
    EXPECT_EQ(logins().size(), 2u);
    // No password reaches the trace.
    EXPECT_EQ(trace().find("Secret"), std::string::npos) << trace();
}

TEST_F(ClientLoginTest, ARefusedLoginIsTracedWithTheServersReason)
{
    ClientStartUp& refused = client({"--username", "ann", "--password", "wrong"});
    refused.logInAtStart();
    EXPECT_FALSE(refused.loggedIn);
    EXPECT_EQ(logins(), (std::vector<std::string>{"ann/wrong"}));
    EXPECT_TRUE(traced("login failed: bad password")) << trace();
    EXPECT_FALSE(traced("login successful"));
}

TEST_F(ClientLoginTest, NoConnectionIsTracedAndLeavesTheSessionUnset)
{
    *ClientSession::instance() = ClientSession();
    ClientStartUp& unreachable = client({"--username", "ann", "--password", "x-Secret"}, false);
    unreachable.logInAtStart();
    EXPECT_FALSE(unreachable.loggedIn);
    EXPECT_TRUE(traced("unable to connect to server")) << trace();
    EXPECT_EQ(ClientSession::instance()->username, "");
    EXPECT_EQ(ClientSession::instance()->password, "");
}

TEST_F(ClientLoginTest, TheStartUpsLoginOpensTheTaskBarAndTheHomeScreenAndWatchesTheSession)
{
    serve();
    ASSERT_TRUE(start({"--username", "ann", "--password", "given-Secret"})) << trace();
    EXPECT_TRUE(run.client->loggedIn);
    EXPECT_EQ(logins(), (std::vector<std::string>{"ann/given-Secret"}));
    EXPECT_EQ(run.client->conductor->port, server->port());
    ASSERT_TRUE(run.client->taskBar);
    ASSERT_TRUE(TaskBar::current());
    run.client->showWindow();
    ASSERT_TRUE(passUntil([&] { return shownTopPage<Home2>() != nullptr; })) << trace();
    EXPECT_TRUE(run.client->taskBar->isShownInTree());
    EXPECT_EQ(state(), ClientState::Menu);
    EXPECT_EQ(run.client->connection->state, ConnectionState::connected);
}

// A start-up login that fails lands on the login page with the reason said, as the page says its
// own: never an empty login page.
struct FailedStartUpLogin {
    const char* password;
    bool serverUp;
    const char* said;
};

class StartUpLoginFailureTest : public ClientLoginTest, public testing::WithParamInterface<FailedStartUpLogin> {};

TEST_P(StartUpLoginFailureTest, IsSaidOnTheLoginPage)
{
    const FailedStartUpLogin& c = GetParam();
    serve(c.serverUp);
    ASSERT_TRUE(start({"--username", "ann", "--password", c.password})) << trace();
    EXPECT_FALSE(run.client->loggedIn);
    run.client->showWindow();
    ASSERT_TRUE(passUntil([&] { return shownTopPage<Login>() != nullptr; })) << trace();
    EXPECT_EQ(messages(), std::vector<std::string>{c.said});
}

INSTANTIATE_TEST_SUITE_P(Faults, StartUpLoginFailureTest,
    testing::Values(FailedStartUpLogin{"incorrect", true, "username or password is incorrect"},
        FailedStartUpLogin{"wrong", true, "server error"}, FailedStartUpLogin{"misshapen", true, "server error"},
        FailedStartUpLogin{"x", false, "unable to connect to server"}),
    [](const testing::TestParamInfo<FailedStartUpLogin>& info) { return std::string(info.param.password); });

// A page that closes gives its pushes back to the start-up's conductor: here the task bar's
// player finder, opened and closed again.
TEST_F(ClientLoginTest, APageClosedInTheStartedClientDropsItsPushes)
{
    serve();
    ASSERT_TRUE(start({"--username", "ann", "--password", "given-Secret"})) << trace();
    run.client->showWindow();
    ASSERT_TRUE(TaskBar::current());
    const auto finder = std::dynamic_pointer_cast<PlayerFinder>(TaskBar::current()->tasks.at(0)->getWindow());
    ASSERT_TRUE(finder);
    const auto& pushes = run.client->conductor->pushes;
    finder->setShown(true, false);
    ASSERT_TRUE(passUntil([&] { return pushes.count("PlayerOnline") == 1; })) << trace();
    finder->setShown(false, false);
    ASSERT_TRUE(passUntil([&] { return !finder->show; })) << trace();
    EXPECT_TRUE(passUntil([&] { return pushes.count("PlayerOnline") == 0; })) << trace();
}

// A remembered password the server refuses is not tried again at the next start; one that met
// no server at all is kept.
TEST_F(ClientLoginTest, ARememberedPasswordIsForgottenOnlyWhenTheServerRefusesIt)
{
    struct Case {
        bool serverUp;
        bool kept;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.serverUp ? "refused" : "no server");
        remember("kept", "wrong");
        serve(c.serverUp);
        ASSERT_TRUE(start({})) << trace();
        EXPECT_FALSE(run.client->loggedIn);
        EXPECT_EQ(run.client->loginRefused, c.serverUp);
        EXPECT_EQ(Registry::instance()->getRememberPassword(), c.kept);
        std::string password;
        EXPECT_EQ(Registry::instance()->readString(Registry::passwordValue, password), c.kept);
    }
    EXPECT_EQ(logins(), (std::vector<std::string>{"kept/wrong"}));
}

// The login page's login loses its connection before the reply: the page says so, and nothing
// logs in again on its own (no session existed to bring back). The player's next login opens the
// home screen with no reconnect dialog over it.
TEST_F(ClientLoginTest, ALoginLostBeforeItsReplyIsNotRenewedAndLeavesNoReconnectDialog)
{
    serve();
    ASSERT_TRUE(start({})) << trace();
    run.client->showWindow();
    std::shared_ptr<Login> login;
    ASSERT_TRUE(passUntil([&] { return (login = shownTopPage<Login>()) != nullptr; })) << trace();
    const auto logIn = [&](const std::string& password) {
        login->username->setText("ann");
        login->password->setText(password);
        login->onCommand(WindowCommandType::click, "login");
    };
    logIn("drop");
    ASSERT_TRUE(passUntil([&] { return !messages().empty(); })) << trace();
    // Written, then the connection dropped: its answer did not come.
    EXPECT_EQ(messages(), (std::vector<std::string>{"no response from server"}));

    // 40 seconds of frames, the manager's countdown fed as the frame step feeds it.
    ConnectionManager& manager = *run.client->connection;
    for (int i = 0; i < 160; ++i) {
        if (manager.state == ConnectionState::waitingToRetry)
            manager.tick(0.25f);
        ASSERT_TRUE(run.client->runPass());
    }
    EXPECT_EQ(logins(), (std::vector<std::string>{"ann/drop"}));
    EXPECT_EQ(reconnectDialogs(), 0u);
    EXPECT_EQ(manager.state, ConnectionState::idle);

    for (const auto& window : WindowManager::instance()->root()->getChildren())
        if (const auto box = std::dynamic_pointer_cast<MessageDialog>(window))
            box->onCommand(WindowCommandType::click, "ok");
    logIn("given-Secret");
    ASSERT_TRUE(passUntil([&] { return shownTopPage<Home2>() != nullptr; })) << trace();
    EXPECT_EQ(logins(), (std::vector<std::string>{"ann/drop", "ann/given-Secret"}));
    EXPECT_EQ(reconnectDialogs(), 0u);
    EXPECT_EQ(manager.state, ConnectionState::connected);
}

TEST(ClientStartUpFolder, MovesToTheArchiveBesideTheProgramElseAboveTheProgram)
{
    const auto previous = std::filesystem::current_path();
    TempDir game;
    std::filesystem::create_directories(game.path() / "app");
    std::filesystem::current_path(game.path() / "app");
    EXPECT_EQ(ClientStartUp::locateExecutableDir((game.path() / "app" / "Vantorix").string()),
        (game.path() / "app").string() + "/..");
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()), std::filesystem::canonical(game.path()));
    // The program and its archive in the working folder: it stays.
    for (const char* name : {"Vantorix", "Vantorix.bar"})
        std::ofstream(game.path() / name) << "x";
    EXPECT_EQ(ClientStartUp::locateExecutableDir("Vantorix"), "");
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()), std::filesystem::canonical(game.path()));
    // Started from another folder, the program beside its archive: the program's folder.
    std::filesystem::current_path(game.path() / "app");
    EXPECT_EQ(ClientStartUp::locateExecutableDir((game.path() / "Vantorix").string()), game.path().string());
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()), std::filesystem::canonical(game.path()));
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace vx::test
