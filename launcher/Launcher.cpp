/*
 * Carries one launch from start to exit, driven by window events. run() takes the lock, looks for
 * the game, opens the archive and the window, then hands events to handleEvent() until exitCode_
 * is set. The first activation starts the update check; later ticks poll the downloads, which run
 * on threads of their own and do not call back. A reply leads to startClient(), to an installer
 * download followed by a digest check and install(), or to fail(), which leaves the window up
 * until a click.
 */
#include "Launcher.h"

#include "ArchiveBytes.h"
#include "FileDigest.h"
#include "GameFolder.h"
#include "LauncherTrace.h"
#include "UpdateReply.h"

#include "brask/ClientConfig.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveFolder.h"
#include "brask/io/ArchiveManager.h"
#include "platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace vx::launcher {

namespace {

using platform::Platform;
using platform::SplashEvent;

std::string temporaryFolder()
{
    // A relative or empty TMPDIR is passed over for "/tmp", so the installer's path does not
    // depend on the current folder.
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

} // namespace

Launcher::Launcher(LauncherSetup setup)
    : setup_(std::move(setup))
{
}

// Defined here because the header only declares UserLock, and unique_ptr needs the complete type
// to delete it.
Launcher::~Launcher() = default;

int Launcher::run()
{
    Platform& platform = Platform::instance();
    // Kept in a member, so the lock lasts as long as the Launcher and not just for this call. A
    // second launcher leaves with 0, before it touches the trace or opens a window.
    lock_ = platform.processes().lock(lockName);
    if (!lock_) {
        Trace::print("another launcher is running");
        return 0;
    }
    if (setup_.traceToStateFolder)
        openLauncherTrace();

    std::string gameDir;
    Registry::instance()->readString("GameDir", gameDir);
    // Made absolute so that a relative setting still names the same folder when the client is
    // started from it. An empty one stays empty and findGameFolder() skips it.
    if (!gameDir.empty())
        gameDir = std::filesystem::absolute(gameDir).string();
    gameFolder_ = findGameFolder(setup_.programPath, setup_.currentFolder, gameDir);
    // Must come before the font, the splash and the icon, which are all read through the archive
    // manager.
    openArchive();

    auto font = SplashPicture::statusFont();
    if (!font)
        Trace::print("no font for the launcher's status line");
    picture_ = std::make_unique<SplashPicture>(
        SplashPicture::decode(archiveBytes(ArchiveManager::Root, "launcher/splash.png")), std::move(font));
    const platform::ArgbImage icon = SplashPicture::decode(archiveBytes(ArchiveManager::Root, "launcher/icon.png"));

    window_ = platform.createSplashWindow();
    if (!window_ || !window_->open(windowTitle, SplashPicture::width, SplashPicture::height, icon, tickMs)) {
        Trace::print("cannot create the launcher window: %s", window_ ? window_->error().c_str() : "no window");
        platform.messageBox().show("Couldn't create window", "Fatal Error Creating Window");
        return 1;
    }
    window_->show(picture_->compose(status_));

    while (!exitCode_)
        handleEvent(window_->nextEvent().kind);
    return *exitCode_;
}

void Launcher::openArchive()
{
    // Where the client itself finds it, so that the build number, the splash and the status
    // line's font come from the game the launcher starts.
    const std::string path = gameFolder_.empty()
        ? std::string(gameArchiveName)
        : (archiveFolder(gameFolder_) / gameArchiveName).lexically_normal().string();
    if (ArchiveManager::instance()->archive().open(path))
        Trace::print("using barfile %s", path.c_str());
}

void Launcher::setStatus(const std::string& text)
{
    // tick() sets the progress text twice a second; text that has not changed costs no new
    // picture.
    if (text == status_)
        return;
    status_ = text;
    if (window_ && picture_)
        window_->show(picture_->compose(status_));
}

// Ends the work but not the run: exitCode_ stays unset, so the message remains readable until
// handleEvent() sees a full click and closes with code 0.
void Launcher::fail(const std::string& text)
{
    // Every failure the status line shows is in the trace too, for whoever reads it afterwards.
    Trace::print("failed: %s", text.c_str());
    setStatus(text);
    finished_ = true;
}

void Launcher::handleEvent(SplashEvent::Kind kind)
{
    switch (kind) {
    case SplashEvent::Kind::Tick:
        tick();
        break;
    case SplashEvent::Kind::Activated:
        // A window can be activated many times; clearing the flag first lets only the first
        // activation start a check.
        if (activationPending_) {
            activationPending_ = false;
            startUpdateCheck();
        }
        break;
    case SplashEvent::Kind::CloseRequested:
        // The launcher closes itself; the close button and Escape never do.
        break;
    case SplashEvent::Kind::ButtonDown:
        ++buttonsDown_;
        break;
    case SplashEvent::Kind::ButtonUp:
        // A release whose press went to another window must not take the count below zero. With
        // two buttons down, the first release leaves 1 and only the second can close.
        if (buttonsDown_ > 0)
            --buttonsDown_;
        // After a final error, a click (every button released) ends the launcher.
        if (buttonsDown_ == 0 && finished_)
            close();
        break;
    case SplashEvent::Kind::Quit:
        exitCode_ = 1;
        break;
    }
}

DownloadOptions Launcher::downloadOptions() const
{
    DownloadOptions options;
    options.caFile = ClientConfig::caFile();
    options.connectTimeoutSeconds = static_cast<long>(ClientConfig::updateConnectTimeout());
    options.stallTimeoutSeconds = static_cast<long>(ClientConfig::updateStallTimeout());
    return options;
}

void Launcher::startUpdateCheck()
{
    buildNumber_ = readBuildNumber();
    setStatus("Checking for updates...");
    // The service's address comes from the settings alone: a launch URL names a game server,
    // never where updates come from.
    char number[16];
    // At least four digits: build 57 is sent as "0057", an unreadable build number as "0000". Nine
    // digits and the NUL fit in the 16 bytes.
    std::snprintf(number, sizeof number, "%04d", buildNumber_);
    const std::string url = ClientConfig::clientCheckUrl() + number;
    Trace::print("checking for updates at %s", url.c_str());
    updateCheck_ = std::make_unique<Download>(url, std::string(), std::string(), downloadOptions());
}

void Launcher::tick()
{
    if (updateCheck_ && updateCheck_->done()) {
        // Moved out of the member so that the next tick does not handle the same reply again; the
        // Download is destroyed at the end of this block.
        std::unique_ptr<Download> check = std::move(updateCheck_);
        if (check->success() && check->size() > 0) {
            handleReply(std::string(check->data().data(), check->size()));
        } else {
            Trace::print("update check failed: %s", check->success() ? "empty reply" : check->error().c_str());
            fail("Unable to check for updates.");
        }
    }
    // Not an else branch: a reply handled just above may have created this download, and its
    // progress then shows in the same tick.
    if (installerDownload_) {
        if (!installerDownload_->done()) {
            char text[64];
            // Whole units of 1024 bytes, rounded down: 1,536,000 bytes show as "1500K". size() is
            // atomic, so it can be read while the transfer thread writes.
            std::snprintf(text, sizeof text, "Downloading update... %zuK", installerDownload_->size() / 1024);
            setStatus(text);
        } else {
            finishInstallerDownload();
        }
    }
}

void Launcher::handleReply(const std::string& body)
{
    const UpdateReply reply = UpdateReply::parse(body);
    switch (reply.kind) {
    case UpdateReply::Kind::UpToDate:
        startClient();
        close();
        return;
    case UpdateReply::Kind::Error:
        fail("Error checking for updates.");
        return;
    case UpdateReply::Kind::Empty:
        Trace::print("update check failed: empty reply");
        fail("Unable to check for updates.");
        return;
    case UpdateReply::Kind::Installer:
        break;
    }
    // Refused before anything is made on disk, so this path has no folder to remove.
    if (!reply.validInstaller()) {
        Trace::print("the update service named no https installer with its SHA-256");
        fail("Download failed.");
        return;
    }
    setStatus("Downloading update...");
    // A private folder of our own: nobody else can put a file where the installer will be.
    std::string pattern = temporaryFolder() + "/VantorixUpdate.XXXXXX";
    // mkdtemp creates the folder with mode 0700 and replaces the six X in place, so pattern holds
    // the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Platform::instance().messageBox().show("Couldn't create temporary file", "Fatal Error Downloading Update");
        exitCode_ = 1;
        return;
    }
    installerFolder_ = pattern;
    installerPath_ = installerFolder_ + "/" + installerName;
    // Kept until the transfer ends, when finishInstallerDownload() compares the file with it.
    expectedDigest_ = reply.digest;
    installerDownload_ = std::make_unique<Download>(reply.address, installerPath_, std::string(), downloadOptions());
}

void Launcher::finishInstallerDownload()
{
    std::unique_ptr<Download> download = std::move(installerDownload_);
    // Each failure from here on removes the folder before fail(), so a partial or wrong file is
    // not left behind.
    if (!download->success()) {
        Trace::print("installer download failed: %s", download->error().c_str());
        removeInstaller();
        fail("Download failed.");
        return;
    }
    const std::string digest = sha256OfFile(installerPath_);
    // The digest is taken from the file as it lies on disk. An unreadable file gives an empty one
    // and is refused; letter case is ignored, as sha256OfFile() writes only lower case.
    if (digest.empty() || strcasecmp(digest.c_str(), expectedDigest_.c_str()) != 0) {
        Trace::print("the installer's SHA-256 is not the one the update service named");
        removeInstaller();
        fail("Download failed.");
        return;
    }
    setStatus("Download complete.");
    install();
}

void Launcher::install()
{
    Platform& platform = Platform::instance();
    ::chmod(installerPath_.c_str(), 0700);
    const std::string client = gameFolder_ + clientProgramName;
    // Looked up anew after each Retry. Cancel is the only other way out; it discards the download
    // and ends the run with 1.
    while (platform.processes().isRunning(client)) {
        if (!platform.messageBox().askRetryCancel(
                "Patch cannot be applied while Vantorix is running. Please close Vantorix", "Error patching")) {
            removeInstaller();
            exitCode_ = 1;
            return;
        }
    }
    std::vector<std::string> args;
    // One argument in the installer's own form; startClient() passes the same URL as two, "--url"
    // and the URL.
    if (setup_.launchUrl)
        args.push_back("/url=" + *setup_.launchUrl);
    // The installer runs as the user: it asks for more rights itself if it needs them.
    if (const int error = platform.processes().start(installerPath_, args, std::string()); error != 0) {
        platform.messageBox().show("CreateProcessFailed " + std::to_string(error), "error");
        Trace::print("CreateProcess failed");
    }
    // The code is 1 whether or not the start worked. The folder stays, because the installer runs
    // from it.
    exitCode_ = 1;
}

// Reports a failed start but leaves exitCode_ alone; the caller closes the launcher in either
// case.
void Launcher::startClient()
{
    Platform& platform = Platform::instance();
    std::vector<std::string> args;
    if (setup_.launchUrl)
        args = {"--url", *setup_.launchUrl};
    if (const int error = platform.processes().start(gameFolder_ + clientProgramName, args, gameFolder_);
        error != 0) {
        platform.messageBox().show("CreateProcessFailed " + std::to_string(error), "error");
        Trace::print("CreateProcess failed");
    }
}

void Launcher::close()
{
    exitCode_ = 0;
}

void Launcher::removeInstaller()
{
    if (installerFolder_.empty())
        return;
    std::error_code ignored;
    // The error_code form keeps a failed deletion from throwing. Clearing the path makes a second
    // call do nothing.
    std::filesystem::remove_all(installerFolder_, ignored);
    installerFolder_.clear();
}

} // namespace vx::launcher
