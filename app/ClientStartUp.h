#pragma once

#include "app/ClientOptions.h"
#include "app/ClientState.h"
#include "app/FramePacer.h"
#include "brask/LaunchUrl.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

namespace platform {
struct WindowEvent;
}

class ChatDispatcher;
class ConnectionManager;
class GameApp;
class GameLogSink;
class MyGamesAndTournaments;
class ServerErrorReporter;
class SocketConductor;
class Window;

// The client program from its command line to its exit: the window and display mode, the
// start-up that builds the client's lasting objects in order, the first screen, and the main
// loop that feeds the window's messages to the application and runs its frames. Works on the
// selected platform backend (the desktop for the program, headless for tests).
class ClientStartUp {
public:
    // `arguments` as main gets them, the program's path first. A password of "-" is read from
    // `passwordInput`.
    ClientStartUp(std::vector<std::string> arguments, std::istream& passwordInput);
    ~ClientStartUp();
    ClientStartUp(const ClientStartUp&) = delete;
    ClientStartUp& operator=(const ClientStartUp&) = delete;

    // The box of a start-up that fails once the window is shown: this text, then the reason.
    static constexpr const char* startFailedText = "Vantorix could not start:\n";
    static constexpr const char* startFailedCaption = "Vantorix Error";

    // The whole program; its exit code: 1 when start-up failed (a bad option, no window, no
    // device, data or map that cannot be read), after one line on standard error and, once the
    // window was shown, a message box with the same reason.
    int run();

    // The graphics system, the display mode and the hidden window; false, after a message box,
    // when any of them fails.
    bool openWindow();
    // The device on the window, then (but for the card export) the window shown with a first frame
    // in the login page's background colour, before the long work of start-up. Reads the command
    // line first unless run did; false when the program is to end (help, a bad option, no device).
    bool openDevice();
    // Builds the client (opening the device first unless run did); false when the program is to
    // end (help, a bad option, the card export, a failure).
    bool initializeClient();
    // Sizes the device to the window and shows it.
    void showWindow();
    // One pass of the main loop: at most one window message, then one frame, held to the display's
    // refresh rate. False once the quit message was taken.
    bool runPass();
    // After the loop: the connection goes; the quit code (0, or 1 when a stop signal ended the game
    // or it could not go on).
    int finish();
    void handleWindowEvent(const platform::WindowEvent& event);

    // Connects, logs in and waits for the answer; true when the server accepted the login.
    bool loginBlocking(bool appearOffline, const std::string& username, const std::string& password);

    // The server and launch action from "url" (or the configured server without one).
    void readLaunchUrl();
    // The launch URL's replay or offline game, left for the home screen.
    void recordLaunchAction();
    // Logs in with the command line's user name and password, else with the remembered ones; the
    // remembered password is forgotten when the server refuses it.
    void logInAtStart();

    // A launch URL's host names our own server only: exactly the configured server or campaign
    // host, with no port, path or user part.
    static bool acceptLaunchHost(const std::string& host);
    // Moves to the folder that holds the game's data: the program's own when the archive lies
    // beside it, else the one above the program's folder. The folder made current, or "" when
    // unchanged.
    static std::string locateExecutableDir(const std::string& programPath);

    ClientOptions options;
    LaunchUrl launch;
    std::string programPath;
    bool loggedIn = false;
    // The last blocking login was answered with the server's refusal.
    bool loginRefused = false;
    // The fault of the last blocking login that failed: the login page says it when it opens.
    std::optional<int> loginFault;
    // Why start-up failed, as told on standard error; empty while it has not.
    std::string failure;
    bool inSizeMove = false;
    int quitCode = 0;
    // Set to the desktop's refresh rate when the window opens.
    FramePacer pacer;

    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<MyGamesAndTournaments> myGames;
    std::shared_ptr<GameApp> app;
    std::shared_ptr<ChatDispatcher> chat;
    std::shared_ptr<ConnectionManager> connection;
    // Installed for the run's rules and protocol; taken out again when the client goes.
    std::shared_ptr<ServerErrorReporter> errorReporter;
    // The game log's way to the chat log window; taken out again when the client goes.
    std::shared_ptr<GameLogSink> gameLog;
    std::shared_ptr<Window> taskBar;
    std::shared_ptr<Window> debugWindow;
    std::string debugWindowName;

    // Reads the command line and makes its file paths absolute from the start folder; false when
    // the program is to end (the help printed, a bad option). Needs no platform service, so that
    // the help is printed without opening the desktop.
    bool parseCommandLine();

private:
    // Records the failure, tells it on standard error (and in a box once the window is shown);
    // false.
    bool fail(const std::string& reason);
    bool openArchive();
    void createSocketConductor(const std::string& host, int port);
    void configureSound();
    bool openFirstScreen();

    std::vector<std::string> arguments_;
    std::istream& passwordInput_;
    bool parsed_ = false;
    bool deviceOpen_ = false;
    // The window is on screen: a failure from here on is told in a box as well.
    bool windowShown_ = false;
    // The game's frame step asked to end; the loop ends at the quit it posted.
    bool ending_ = false;
    // The state the heap was last trimmed in.
    ClientState trimmedState_ = ClientState::Menu;
};

} // namespace vx
