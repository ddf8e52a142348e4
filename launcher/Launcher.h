#pragma once

#include "Download.h"
#include "SplashPicture.h"

#include "platform/SplashWindow.h"

#include <memory>
#include <optional>
#include <string>

namespace vx::platform {
class UserLock;
} // namespace vx::platform

namespace vx::launcher {

// What the launcher starts from.
struct LauncherSetup {
    std::optional<std::string> launchUrl; // from the command line
    std::string programPath;              // the launcher's own file
    std::string currentFolder;
    // The trace goes to launcher.log in the game's state folder, opened only once this launcher
    // holds the single-instance lock (the program; tests trace where their fixture says).
    bool traceToStateFolder = false;
};

// The launcher program: one splash window with a status line; on its first activation it asks
// the update service whether the installed build is current, then starts the client or fetches,
// checks and starts the update installer. Runs on the platform's services (processes, message
// boxes, splash window, settings), so tests drive it headless.
class Launcher {
public:
    static constexpr const char* windowTitle = "Vantorix Launcher";
    static constexpr const char* lockName = "vantorix-launcher";
    static constexpr const char* installerName = "VantorixUpdate";
    static constexpr int tickMs = 500;

    explicit Launcher(LauncherSetup setup);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // The whole run; the program's exit code.
    int run();

    const std::string& status() const { return status_; }
    const std::string& gameFolder() const { return gameFolder_; }
    const std::string& installerPath() const { return installerPath_; }
    int buildNumber() const { return buildNumber_; }

private:
    void openArchive();
    void setStatus(const std::string& text);
    void fail(const std::string& text);
    void handleEvent(platform::SplashEvent::Kind kind);
    void startUpdateCheck();
    void tick();
    void handleReply(const std::string& body);
    void finishInstallerDownload();
    void install();
    void startClient();
    void close();
    void removeInstaller();
    DownloadOptions downloadOptions() const;

    LauncherSetup setup_;
    std::unique_ptr<platform::UserLock> lock_;
    std::unique_ptr<platform::SplashWindow> window_;
    std::unique_ptr<SplashPicture> picture_;
    std::string gameFolder_;
    std::string status_;
    int buildNumber_ = 0;
    std::unique_ptr<Download> updateCheck_;
    std::unique_ptr<Download> installerDownload_;
    std::string expectedDigest_;
    std::string installerFolder_;
    std::string installerPath_;
    bool activationPending_ = true;
    bool finished_ = false;
    int buttonsDown_ = 0;
    std::optional<int> exitCode_;
};

} // namespace vx::launcher
