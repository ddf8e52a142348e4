#pragma once

#include "platform/AudioDevice.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/DebugOutput.h"
#include "platform/InputSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProcessControl.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/SplashWindow.h"
#include "platform/Sockets.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"
#include "platform/graphics/GraphicsSystem.h"

#include <functional>
#include <memory>

namespace vx::platform {

enum class Backend { Headless, Desktop };

// The operating-system services of the running backend. The backend is chosen once at start-up;
// until then (tests, tools) the headless one is in place. Tests may substitute single services.
class Platform {
public:
    static Platform& instance();

    // Replaces every service by the chosen backend's. A backend other than the headless one must
    // have been registered by its library first (std::runtime_error otherwise).
    static void select(Backend backend);
    // How a backend library puts its services in place; it may throw std::runtime_error.
    using Installer = void (*)(Platform& platform);
    static void registerBackend(Backend backend, Installer installer);
    Backend backend() const { return backend_; }

    Clock& clock() { return *clock_; }
    DebugOutput& debugOutput() { return *debugOutput_; }
    MessageBox& messageBox() { return *messageBox_; }
    Clipboard& clipboard() { return *clipboard_; }
    AudioDevice& audio() { return *audio_; }
    Sockets& sockets() { return *sockets_; }
    Window& window() { return *window_; }
    InputSystem& inputSystem() { return *inputSystem_; }
    Cursor& cursor() { return *cursor_; }
    SettingsStore& settingsStore() { return *settingsStore_; }
    SecretStore& secretStore() { return *secretStore_; }
    ProcessControl& processes() { return *processes_; }
    UrlOpener& urlOpener() { return *urlOpener_; }

    // Each returns the service it replaced, so a test can put it back.
    std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock);
    std::unique_ptr<DebugOutput> setDebugOutput(std::unique_ptr<DebugOutput> output);
    std::unique_ptr<MessageBox> setMessageBox(std::unique_ptr<MessageBox> box);
    std::unique_ptr<Clipboard> setClipboard(std::unique_ptr<Clipboard> clipboard);
    std::unique_ptr<AudioDevice> setAudio(std::unique_ptr<AudioDevice> audio);
    std::unique_ptr<Sockets> setSockets(std::unique_ptr<Sockets> sockets);
    std::unique_ptr<Window> setWindow(std::unique_ptr<Window> window);
    std::unique_ptr<InputSystem> setInputSystem(std::unique_ptr<InputSystem> inputSystem);
    std::unique_ptr<Cursor> setCursor(std::unique_ptr<Cursor> cursor);
    std::unique_ptr<SettingsStore> setSettingsStore(std::unique_ptr<SettingsStore> store);
    std::unique_ptr<SecretStore> setSecretStore(std::unique_ptr<SecretStore> store);
    std::unique_ptr<ProcessControl> setProcesses(std::unique_ptr<ProcessControl> processes);
    std::unique_ptr<UrlOpener> setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // Makes the graphics system of the backend (null when the machine has none).
    using GraphicsSystemFactory = std::function<std::unique_ptr<GraphicsSystem>()>;
    std::unique_ptr<GraphicsSystem> createGraphicsSystem();
    GraphicsSystemFactory setGraphicsSystemFactory(GraphicsSystemFactory factory);

    // Makes a splash window of the backend (not yet open).
    using SplashWindowFactory = std::function<std::unique_ptr<SplashWindow>()>;
    std::unique_ptr<SplashWindow> createSplashWindow();
    SplashWindowFactory setSplashWindowFactory(SplashWindowFactory factory);

private:
    Platform();
    void installHeadless();

    Backend backend_ = Backend::Headless;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<DebugOutput> debugOutput_;
    std::unique_ptr<MessageBox> messageBox_;
    std::unique_ptr<Clipboard> clipboard_;
    GraphicsSystemFactory graphicsSystemFactory_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Sockets> sockets_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<SettingsStore> settingsStore_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<ProcessControl> processes_;
    std::unique_ptr<UrlOpener> urlOpener_;
    SplashWindowFactory splashWindowFactory_;
    Installer desktopInstaller_ = nullptr;
};

} // namespace vx::platform
