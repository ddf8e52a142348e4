/*
 * Holds the process-wide set of operating-system services and lets them be swapped, all together
 * or one at a time. The first call of instance() fills the slots with the headless services;
 * select() fills them anew and, for the desktop, runs the registered installer over them, so
 * registration must come before selection. Graphics systems and splash windows are not held here:
 * a stored factory is asked for one on each request. A reference taken before a swap still means
 * the old service, so fetch it afresh.
 */
#include "platform/Platform.h"

#include "platform/PosixSockets.h"
#include "platform/SystemClock.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessGraphicsSystem.h"
#include "platform/headless/HeadlessInputSystem.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "platform/headless/HeadlessProcessControl.h"
#include "platform/headless/HeadlessSecretStore.h"
#include "platform/headless/HeadlessSettingsStore.h"
#include "platform/headless/HeadlessSplashWindow.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "platform/headless/HeadlessWindow.h"

#include <stdexcept>

namespace vx::platform {

namespace {

// Puts a new service in place and hands back the one it replaced.
template <class T>
T exchange(T& slot, T replacement)
{
    // After the swap the parameter holds the old service, and returning it moves it out, so this
    // works for the move-only unique_ptr too.
    std::swap(slot, replacement);
    return replacement;
}

} // namespace

Platform& Platform::instance()
{
    // Never destroyed: trace lines may still be written while static objects are torn down.
    static Platform* const platform = new Platform();
    return *platform;
}

// Runs while the static in instance() is being initialized, so nothing built here may call
// instance() itself: re-entering it is undefined behavior.
Platform::Platform()
{
    installHeadless();
}

// Filling a slot destroys the service it held, including one a test had substituted.
// desktopInstaller_ is left alone, so the desktop can still be selected afterwards.
void Platform::installHeadless()
{
    backend_ = Backend::Headless;
    clock_ = std::make_unique<SystemClock>();
    debugOutput_ = std::make_unique<HeadlessDebugOutput>();
    messageBox_ = std::make_unique<HeadlessMessageBox>();
    clipboard_ = std::make_unique<HeadlessClipboard>();
    graphicsSystemFactory_ = [] { return std::make_unique<HeadlessGraphicsSystem>(); };
    audio_ = std::make_unique<HeadlessAudioDevice>();
    // Headless tests talk to real servers on the loopback interface.
    sockets_ = std::make_unique<PosixSockets>();
    inputSystem_ = std::make_unique<HeadlessInputSystem>();
    cursor_ = std::make_unique<HeadlessCursor>();
    window_ = std::make_unique<HeadlessWindow>();
    // In memory: tests and tools never touch the user's settings or keyring.
    settingsStore_ = std::make_unique<HeadlessSettingsStore>();
    secretStore_ = std::make_unique<HeadlessSecretStore>();
    // Records starts instead of running programs.
    processes_ = std::make_unique<HeadlessProcessControl>();
    // Records addresses instead of starting a browser.
    urlOpener_ = std::make_unique<HeadlessUrlOpener>();
    splashWindowFactory_ = [] { return std::make_unique<HeadlessSplashWindow>(); };
}

void Platform::select(Backend backend)
{
    Platform& p = instance();
    if (backend == Backend::Headless) {
        p.installHeadless();
        return;
    }
    // Checked before any slot is touched, so the present services stay in place when this throws.
    if (!p.desktopInstaller_)
        throw std::runtime_error("the desktop backend is not built into this program");
    // Start from the headless services so that nothing of an earlier backend outlives the switch.
    p.installHeadless();
    // An installer that throws halfway may have replaced some slots already; the second headless
    // install clears that mixture before the error goes on to the caller.
    try {
        p.desktopInstaller_(p);
    } catch (...) {
        p.installHeadless();
        throw;
    }
    // Set last, so backend() still says Headless while the installer runs and after one that
    // failed.
    p.backend_ = backend;
}

// Only stores the pointer for select() to run. A later desktop registration replaces the earlier
// one; an installer given for Headless is ignored.
void Platform::registerBackend(Backend backend, Installer installer)
{
    if (backend == Backend::Desktop)
        instance().desktopInstaller_ = installer;
}

// The new service must not be null, here and in the other setters for single services, since the
// getters dereference their slot without a check. A caller that drops the result destroys the old
// service.
std::unique_ptr<Clock> Platform::setClock(std::unique_ptr<Clock> clock)
{
    return exchange(clock_, std::move(clock));
}

std::unique_ptr<DebugOutput> Platform::setDebugOutput(std::unique_ptr<DebugOutput> output)
{
    return exchange(debugOutput_, std::move(output));
}

std::unique_ptr<MessageBox> Platform::setMessageBox(std::unique_ptr<MessageBox> box)
{
    return exchange(messageBox_, std::move(box));
}

std::unique_ptr<Clipboard> Platform::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    return exchange(clipboard_, std::move(clipboard));
}

std::unique_ptr<GraphicsSystem> Platform::createGraphicsSystem()
{
    // Calling an empty std::function would throw, so a missing factory is answered with null
    // instead.
    return graphicsSystemFactory_ ? graphicsSystemFactory_() : nullptr;
}

Platform::GraphicsSystemFactory Platform::setGraphicsSystemFactory(GraphicsSystemFactory factory)
{
    return exchange(graphicsSystemFactory_, std::move(factory));
}

std::unique_ptr<AudioDevice> Platform::setAudio(std::unique_ptr<AudioDevice> audio)
{
    return exchange(audio_, std::move(audio));
}

std::unique_ptr<Sockets> Platform::setSockets(std::unique_ptr<Sockets> sockets)
{
    return exchange(sockets_, std::move(sockets));
}

std::unique_ptr<Window> Platform::setWindow(std::unique_ptr<Window> window)
{
    return exchange(window_, std::move(window));
}

std::unique_ptr<InputSystem> Platform::setInputSystem(std::unique_ptr<InputSystem> inputSystem)
{
    return exchange(inputSystem_, std::move(inputSystem));
}

std::unique_ptr<Cursor> Platform::setCursor(std::unique_ptr<Cursor> cursor)
{
    return exchange(cursor_, std::move(cursor));
}

std::unique_ptr<SettingsStore> Platform::setSettingsStore(std::unique_ptr<SettingsStore> store)
{
    return exchange(settingsStore_, std::move(store));
}

std::unique_ptr<SecretStore> Platform::setSecretStore(std::unique_ptr<SecretStore> store)
{
    return exchange(secretStore_, std::move(store));
}

std::unique_ptr<ProcessControl> Platform::setProcesses(std::unique_ptr<ProcessControl> processes)
{
    return exchange(processes_, std::move(processes));
}

std::unique_ptr<UrlOpener> Platform::setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    return exchange(urlOpener_, std::move(opener));
}

std::unique_ptr<SplashWindow> Platform::createSplashWindow()
{
    return splashWindowFactory_ ? splashWindowFactory_() : nullptr;
}

// Splash windows already made are not touched; an empty factory makes createSplashWindow() return
// null.
Platform::SplashWindowFactory Platform::setSplashWindowFactory(SplashWindowFactory factory)
{
    return exchange(splashWindowFactory_, std::move(factory));
}

} // namespace vx::platform
