#include "app/ClientStartUp.h"

#include "app/ConnectionManager.h"
#include "app/DisplayModeChoice.h"
#include "app/DisplaySettings.h"
#include "app/GameApp.h"
#include "app/LaunchState.h"
#include "app/LocalServer.h"
#include "app/LoggedInPlayer.h"
#include "app/MyGamesAndTournaments.h"
#include "app/game/CardExport.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/ServerErrorReporter.h"
#include "app/screens/GameUi3.h"
#include "app/screens/Login.h"
#include "app/screens/TaskBar.h"
#include "ui/ShowMessageDialog.h"
#include "audio/SoundManager.h"
#include "brask/ClientConfig.h"
#include "brask/Registry.h"
#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveFolder.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/InputDeviceFactory.h"
#include "brask/io/PersistableFactory.h"
#include "game/UnitDisplayFactoryClient.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "graphics/materials/InterfacePictures.h"
#include "platform/HeapTrim.h"
#include "platform/Platform.h"
#include "platform/WindowEvent.h"
#include "tessera/FaultResponse.h"
#include "tessera/PushDropSink.h"
#include "tessera/SocketConductor.h"
#include "tessera/rpcs/LoginRpc.h"
#include "ui/ChatDispatcher.h"
#include "ui/ChatLogSink.h"
#include "ui/FontManager.h"
#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace vx {

namespace {

platform::Window& mainWindow()
{
    return platform::Platform::instance().window();
}

// The window's first frame, shown while start-up builds the first screen: the deep blue behind the
// login page (ui/main/loginBackground), the first screen of a start without a game.
constexpr uint32_t firstFrameColour = 0xFF0D1424u;

// A path of the command line as the player meant it: relative to the folder the program was
// started in, whatever folder start-up moves to later.
std::string fromStartFolder(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return failed ? path : absolute.lexically_normal().string();
}

// Our icon: a hexagon in the game's steel blue with a light rim, on a clear ground.
std::vector<uint32_t> programIcon(int size)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(size * size), 0u);
    const float centre = (size - 1) / 2.0f;
    const float radius = size * 0.46f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A pointy-top hexagon: inside all three pairs of parallel edges.
            const float dx = std::abs(x - centre);
            const float dy = std::abs(y - centre);
            const float edge = std::max(dx, dx * 0.5f + dy * 0.8660254f);
            const float inner = radius * 0.8660254f;
            if (edge <= inner * 0.8f)
                pixels[static_cast<size_t>(y * size + x)] = 0xFF2E5C8Au;
            else if (edge <= inner)
                pixels[static_cast<size_t>(y * size + x)] = 0xFFD8E4F0u;
        }
    return pixels;
}

} // namespace

ClientStartUp::ClientStartUp(std::vector<std::string> arguments, std::istream& passwordInput)
    : arguments_(std::move(arguments)), passwordInput_(passwordInput)
{
    // Before start-up's allocations, so that its large ones can go back when freed.
    platform::HeapTrim::configure();
    programPath = arguments_.empty() ? std::string() : arguments_.front();
}

ClientStartUp::~ClientStartUp()
{
    if (errorReporter && ServerErrorLog::instance()->channel() == errorReporter)
        ServerErrorReporter::uninstall();
    if (gameLog)
        GameLogger::instance()->setSink(nullptr);
    if (app)
        app->releaseConductor();
    if (connection)
        connection->disconnectAll();
}

int ClientStartUp::run()
{
    // The command line first: help and a bad option end the program before any window. The
    // window shows a frame as soon as the device is there, before the long work of start-up.
    if (!parseCommandLine() || !openWindow() || !openDevice() || !initializeClient())
        return failure.empty() ? 0 : 1;
    showWindow();
    while (runPass()) {
    }
    return finish();
}

bool ClientStartUp::openWindow()
{
    auto& boxes = platform::Platform::instance().messageBox();
    Device& device = *Device::instance();
    if (!device.createDirect3D()) {
        boxes.show("unable to create d3d", "VantorixClient");
        Trace::print("create direct3d object failed");
        return fail("the graphics system could not be started");
    }
    const platform::Rect screen = mainWindow().screenRect();
    if (!chooseDisplayMode(device, screen.width(), screen.height())) {
        boxes.show("unable to find appropriate adapter mode", "VantorixClient");
        return fail("no display mode of the screen can be used");
    }
    DisplaySettings& display = *DisplaySettings::instance();
    bool opened = false;
    if (display.fullScreen) {
        display.creatingWindow = true;
        opened = mainWindow().open("Vantorix", platform::Window::Style::Borderless, display.fullScreenRect);
        display.creatingWindow = false;
    } else {
        opened = mainWindow().open("Vantorix", platform::Window::Style::Decorated, display.windowedRect);
    }
    if (!opened) {
        boxes.show("unable to create window [" + mainWindow().error() + "]", "VantorixClient");
        return fail("the window could not be opened: " + mainWindow().error());
    }
    // Below this the game screen's panels would cover one another.
    mainWindow().keepMinimumSize(GameUi3::smallestWidth, GameUi3::smallestHeight);
    const std::vector<uint32_t> icon = programIcon(32);
    mainWindow().setIcon(icon.data(), 32, 32);
    display.windowHandle = &mainWindow();
    pacer = FramePacer(display.desktopRefresh);
    return true;
}

bool ClientStartUp::parseCommandLine()
{
    if (parsed_)
        return true;
    std::string error;
    const std::vector<std::string> rest(arguments_.begin() + (arguments_.empty() ? 0 : 1), arguments_.end());
    if (!parseClientOptions(rest, options, error, passwordInput_)) {
        Trace::print("%s", error.c_str());
        return fail(error);
    }
    if (options.help) {
        std::cout << clientOptionsHelp() << "\n";
        std::cout.flush();
        return false;
    }
    // Before start-up moves to the game's folder.
    if (options.bar)
        options.bar = fromStartFolder(*options.bar);
    if (options.trace)
        options.trace = fromStartFolder(*options.trace);
    if (options.writecards)
        options.writecards = fromStartFolder(*options.writecards);
    // A map is a name in the archive unless it names a file of the start folder.
    std::error_code failed;
    if (options.map && std::filesystem::is_regular_file(*options.map, failed))
        options.map = fromStartFolder(*options.map);
    // The log named on the command line takes every line from here on: the window's and the
    // display modes' come before the device.
    if (options.trace)
        Trace::instance()->logToFile(*options.trace);
    parsed_ = true;
    return true;
}

bool ClientStartUp::fail(const std::string& given)
{
    // A reason may quote the command line (a map's name): its control bytes are shown, not sent.
    const std::string reason = escapeControlBytes(given);
    failure = reason;
    Trace::print("start-up failed: %s", reason.c_str());
    std::cerr << "Vantorix: " << reason << std::endl;
    // A player who started the game from a desktop icon reads no standard error: once the window
    // is up, it would close without a word. The window goes first, so that a full-screen one does
    // not hide the box.
    if (windowShown_) {
        mainWindow().hide();
        windowShown_ = false;
        platform::Platform::instance().messageBox().show(startFailedText + reason, startFailedCaption);
    }
    return false;
}

bool ClientStartUp::openArchive()
{
    const std::string barName = options.bar.value_or(gameArchiveName);
    BarArchive& archive = ArchiveManager::instance()->archive();
    if (archive.open(barName)) {
        Trace::print("using barfile %s", barName.c_str());
        return true;
    }
    // Without the archive the data folder's own files stand in; but an archive the player named,
    // or one that is there and cannot be read, is an error of its own.
    std::error_code failed;
    if (options.bar || std::filesystem::exists(barName, failed))
        return fail("the archive " + fromStartFolder(barName) + " cannot be read: " + archive.error());
    Trace::print("no barfile, reading the data folder");
    return true;
}

bool ClientStartUp::initializeClient()
{
    if (!openDevice())
        return false;
    locateExecutableDir(programPath);
    // From here on every game log line has the chat log window to go to.
    gameLog = std::make_shared<ChatLogSink>();
    GameLogger::instance()->setSink(gameLog);
    InputDeviceFactory::instance()->init();

    platform::Window& window = mainWindow();
    Device& device = *Device::instance();
    ClientSession::instance();
    GameContext::instance()->reset();
    myGames = std::make_shared<MyGamesAndTournaments>();
    createGameStates(std::make_shared<UnitDisplayFactoryClient>());

    if (!openArchive())
        return false;

    if (device.lowShaderModel())
        Renderer::instance()->postProcessing = false;
    Renderer::instance()->init(window, WindowManager::instance());

    createSocketConductor(launch.host, launch.port);
    app = std::make_shared<GameApp>(conductor);
    app->myGames = myGames;
    chat = std::make_shared<ChatDispatcher>(conductor);
    ChatDispatcher::setInstance(chat);
    app->registerPushes();
    chat->registerPushes(*conductor);
    myGames->registerPushes(*conductor);
    ClientSession::instance()->siteBaseUrl = launch.host;

    if (!SoundManager::instance()->initDevice())
        SoundManager::instance()->setMute(true);

    if (!app->initialize()) {
        Trace::print("application initialize failed");
        std::error_code failed;
        const bool archived = ArchiveManager::instance()->archive().isOpen();
        return fail("the game's data was not found or could not be read in "
            + (archived ? ArchiveManager::instance()->archive().path()
                        : std::filesystem::current_path(failed).string()));
    }
    if (options.writecards) {
        // The export is the whole run: it ends here, with the reason when it could not be made.
        if (!writeCardsXml(*options.writecards))
            return fail("the cards could not be written into " + *options.writecards);
        return false;
    }

    connection = std::make_shared<ConnectionManager>(conductor, myGames);
    connection->connectSignals();
    app->connectionManager = connection;
    app->connectResubscribe(*connection);
    ChatDispatcher::connectRejoinRooms(*chat, connection->reconnected);

    configureSound();

    ClientSession::instance()->appearOffline = options.appearOffline;
    logInAtStart();
    recordLaunchAction();
    app->setClientState(ClientState::Menu);
    return openFirstScreen();
}

bool ClientStartUp::openDevice()
{
    if (deviceOpen_)
        return true;
    if (!parseCommandLine())
        return false;
    Trace::instance()->setNullChannel();

    const DisplaySettings& display = *DisplaySettings::instance();
    platform::Window& window = mainWindow();
    Device& device = *Device::instance();
    if (!device.chooseDeviceFormat(window, display.modeFormat, display.fullScreen)) {
        const std::string text = "Your system doesn't meet the minimum requirements for Vantorix\n"
                                 "Vertex and pixel shader 1.1 required\n["
            + device.lastError() + "]";
        window.hide();
        platform::Platform::instance().messageBox().show(text, "Unable to run on this system");
        Trace::print("create device failed");
        return fail("the graphics device could not be created: " + device.lastError());
    }
    deviceOpen_ = true;

    // The title names the server a launch URL chose, so the launch is read before the window shows.
    readLaunchUrl();
    std::string title = "Vantorix Build " + std::to_string(Application::clientBuildNumber);
    if (options.url)
        title += " [" + launch.host + "]";
    window.setTitle(title);
    // The card export ends without a window.
    if (options.writecards)
        return true;
    // At the device's size, which is the window's: showWindow later finds nothing to reset.
    window.show();
    windowShown_ = true;
    if (Renderer::instance()->presentColour(firstFrameColour))
        Trace::print("first frame shown");
    return true;
}

void ClientStartUp::readLaunchUrl()
{
    launch = LaunchUrl{};
    const std::string defaultHost = ClientConfig::serverHost();
    launch.host = defaultHost;
    if (options.url)
        parseLaunchUrl(*options.url, launch);
    // The host decides where the login goes, which remembered password is sent and which site
    // the client's web pages open: only our own servers are accepted from a launch URL.
    if (!acceptLaunchHost(launch.host)) {
        Trace::print("launch url host refused: %s", launch.host.c_str());
        launch.host = defaultHost;
    }
    launch.port = ClientConfig::serverPort();
    LaunchState::instance()->campaignEnabled = launch.host == ClientConfig::campaignHost();
}

bool ClientStartUp::acceptLaunchHost(const std::string& host)
{
    if (host.empty() || host.find_first_of(":/\\@?#") != std::string::npos)
        return false;
    return host == ClientConfig::serverHost() || host == ClientConfig::campaignHost();
}

void ClientStartUp::createSocketConductor(const std::string& host, int port)
{
    conductor = std::make_shared<SocketConductor>(host, port, ClientConfig::tlsSettings());
    // A page that closes gives its push registrations back to this conductor.
    PushDropSink::install(conductor);
    LocalServer::instance()->attach(conductor);
    // The rules' and the protocol's errors reach the server's log over this connection.
    errorReporter = ServerErrorReporter::install(conductor);
}

void ClientStartUp::configureSound()
{
    SoundManager& sounds = *SoundManager::instance();
    std::shared_ptr<ScopedReader> reader;
    if (ArchiveManager::instance()->openReader(reader, ArchiveManager::Config, "soundmanager.bp2"))
        sounds.restoreFromReader(*reader);
    Registry& registry = *Registry::instance();
    float volume = 0.0f;
    if (registry.getMasterVolume(volume)) {
        sounds.setMasterVolume(volume);
        sounds.updateVolumes();
    }
    if (registry.getMusicVolume(volume)) {
        sounds.setUserVolume(2, volume);
        sounds.updateVolumes();
    }
    if (registry.getDialogVolume(volume)) {
        sounds.setUserVolume(1, volume);
        sounds.updateVolumes();
    }
    if (registry.getEffectsVolume(volume)) {
        sounds.setUserVolume(0, volume);
        sounds.updateVolumes();
    }
}

void ClientStartUp::logInAtStart()
{
    Registry& registry = *Registry::instance();
    std::string rememberedName;
    std::string rememberedPassword;
    const bool remembered = registry.getRememberPassword() && registry.readString(Registry::passwordValue, rememberedPassword)
        && registry.readString("username", rememberedName);
    if (options.username && options.password) {
        loggedIn = loginBlocking(options.appearOffline, *options.username, *options.password);
    } else if (remembered) {
        loggedIn = loginBlocking(options.appearOffline, rememberedName, rememberedPassword);
        // A password changed since must not be tried again at every start.
        if (loginRefused)
            registry.setRememberPassword(false);
    } else {
        loggedIn = false;
    }
}

bool ClientStartUp::loginBlocking(bool appearOffline, const std::string& username, const std::string& password)
{
    loginRefused = false;
    loginFault.reset();
    if (!conductor || !conductor->connect(true)) {
        Trace::print("unable to connect to server");
        loginFault = LocalFault::unableToConnect;
        return false;
    }
    ClientSession& session = *ClientSession::instance();
    session.username = username;
    session.password = password;
    session.appearOffline = appearOffline;
    const auto call = std::make_shared<LoginRpc>(nullptr, username, password, app ? app->buildNumber
                                                                                    : Application::clientBuildNumber,
        appearOffline);
    if (!conductor->send(call, true)) {
        Trace::print("error executing login rpc");
        loginFault = LocalFault::unableToConnect;
        return false;
    }
    if (call->failed) {
        Trace::print("login failed: %s", call->faultString.c_str());
        loginFault = call->faultCode;
        loginRefused = call->faultCode != LocalFault::unableToConnect && call->faultCode != LocalFault::answerLost
            && call->faultCode != LocalFault::unreadableReply;
        // Nothing keeps the password of a login that did not succeed.
        session.password.clear();
        return false;
    }
    setLoggedInPlayer(*myGames, call->rank, call->replyUsername, call->playerId, call->superUser,
        call->globalChatRoomId, call->games, call->tournaments, call->bootCampMapId, call->webSessionKey);
    Trace::print("login successful");
    return true;
}

void ClientStartUp::recordLaunchAction()
{
    if (launch.action == LaunchUrl::replay)
        LaunchState::instance()->pendingAction = PendingLaunchAction{launch.game, launch.turn, launch.player, false, ""};
    else if (launch.action == LaunchUrl::localGame)
        LaunchState::instance()->pendingAction = PendingLaunchAction{0, 0, 0, true, launch.map};
}

bool ClientStartUp::openFirstScreen()
{
    if (options.window) {
        debugWindow = createWindow(*options.window, WindowLayer::game, WindowScope::program());
        debugWindowName = *options.window;
        return true;
    }
    // The login page lies under any game started here: leaving that game lands on it, where the
    // player can log in or quit, not on an empty screen.
    std::shared_ptr<MenuBase> login;
    if (PersistableFactory::instance()->restore(Login::definitionName, login) && login)
        MenuStack::instance()->push(login, WindowScope::program());
    // Only the player's own --map may name a map file outside the archive.
    if (options.map && !LocalServer::instance()->startMap(*options.map, MapFileSource::CommandLine))
        return fail(LocalServer::instance()->refusedWithoutComputer
                ? "the map " + *options.map + " has no computer player, so it is not played offline"
                : "the map " + *options.map + " was not found or could not be read");
    if (options.map)
        return true;
    if (!loggedIn) {
        // An offline game asked for by the launch URL needs no login: a newcomer without a server
        // plays it at once. A replay waits for the home screen after a login.
        std::optional<PendingLaunchAction>& pending = LaunchState::instance()->pendingAction;
        if (pending && pending->isLocal) {
            const std::string map = pending->mapName;
            pending.reset();
            if (LocalServer::instance()->startMap(map))
                return true;
            Trace::print("launch map %s not started", map.c_str());
        }
        // A login tried here and failed: the login page says why, as it does for its own.
        if (loginFault)
            showMessageDialog(messagekind::ok,
                Login::faultMessage(*loginFault, conductor ? conductor->connectProblem : std::string()), true,
                WindowScope::program());
        return true;
    }
    taskBar = TaskBar::open();
    std::shared_ptr<MenuBase> home;
    if (PersistableFactory::instance()->restore("ui/home2/home", home) && home)
        MenuStack::instance()->push(home, WindowScope::session());
    else
        Trace::print("home screen not restored");
    return true;
}

void ClientStartUp::showWindow()
{
    app->resizeDevice();
    mainWindow().show();
}

bool ClientStartUp::runPass()
{
    const std::optional<platform::WindowEvent> event = mainWindow().nextEvent();
    const bool quit = event && event->kind == platform::WindowEvent::Kind::Quit;
    if (quit && event->exitStatus != 0)
        quitCode = event->exitStatus;
    if (event && !quit)
        handleWindowEvent(*event);
    // Once the game asked to end, no frame runs again: one that gave up its device would say so
    // once more for every message still ahead of the quit.
    if (!ending_ && !app->runFrame()) {
        ending_ = true;
        if (app->exitStatus != 0)
            quitCode = app->exitStatus;
        mainWindow().postQuit();
    }
    // What the window system refused this pass (the game goes on after it) is read in the trace.
    for (const std::string& problem : mainWindow().takeProblems())
        Trace::print("%s", problem.c_str());
    // A new state follows a load, a turn's playback or a screen closing: what they freed goes
    // back to the system, with the pictures of the windows not drawn since the last change (a
    // mission dialog closed) and the font files' pages read so far, and so does the device's
    // compiler.
    if (app->clientState() != trimmedState_) {
        trimmedState_ = app->clientState();
        InterfacePictures::letGoUndrawn();
        FontManager::instance()->giveBackFilePages();
        if (platform::GraphicsDevice* device = Device::instance()->device())
            device->trim();
        platform::HeapTrim::release();
    }
    pacer.endFrame(platform::Platform::instance().clock());
    return !quit;
}

int ClientStartUp::finish()
{
    if (conductor)
        conductor->disconnect();
    return quitCode;
}

void ClientStartUp::handleWindowEvent(const platform::WindowEvent& event)
{
    using Kind = platform::WindowEvent::Kind;
    const DisplaySettings& display = *DisplaySettings::instance();
    // Whatever befell the window, its next frame is drawn and shown even when it is the same.
    Renderer::instance()->redrawNextFrame();
    switch (event.kind) {
    case Kind::Activated:
        app->setActive(true);
        break;
    case Kind::Deactivated:
        app->setActive(false);
        break;
    case Kind::SizeChanged:
        // While the frame is dragged the device keeps its size; the end of the drag resets it.
        // A window resized while another one has the focus (by the desktop, a tiling manager)
        // is followed too: a device of the old size would draw into a corner of it.
        inSizeMove = event.inSizeMove;
        if (!inSizeMove && !display.creatingWindow && !display.switchingMode) {
            Trace::print("wm_size");
            app->resizeDevice();
        }
        break;
    case Kind::SizeMoveEnded:
        inSizeMove = false;
        app->resizeDevice();
        break;
    case Kind::SetCursor:
        app->applyTopCursor();
        break;
    case Kind::Exposed:
        break;
    case Kind::Quit:
        break;
    }
}

std::string ClientStartUp::locateExecutableDir(const std::string& programPath)
{
    namespace fs = std::filesystem;
    Trace::print("path0: %s", programPath.c_str());
    const fs::path program(programPath);
    const fs::path folder = program.has_parent_path() ? program.parent_path() : fs::path(".");
    std::error_code failed;
    // With no archive in either place, the folder above is where a data tree would stand.
    const fs::path target = archiveFolder(folder);
    if (fs::equivalent(target, fs::current_path(failed), failed)) {
        Trace::print("Vantorix found");
        Trace::print("current dir: %s", target.string().c_str());
        return {};
    }
    Trace::print("moving to the game's folder");
    fs::current_path(target, failed);
    Trace::print("current dir: %s", target.string().c_str());
    return failed ? std::string() : target.string();
}

} // namespace vx
