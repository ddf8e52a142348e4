/*
 * Puts together the desktop backend: registerDesktopBackend() registers install() with Platform,
 * and install() fills the services of the platform it is given. One SdlContext is made first and
 * shared by the message box, clipboard, window, input, cursor and splash windows, so they work on
 * the same context; the other services are made without it.
 */
#include "platform/desktop/DesktopBackend.h"

#include "platform/FileSettingsStore.h"
#include "platform/Platform.h"
#include "platform/PosixProcessControl.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopCursor.h"
#include "platform/desktop/DesktopDebugOutput.h"
#include "platform/desktop/DesktopInputSystem.h"
#include "platform/desktop/DesktopSplashWindow.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/LibsecretSecretStore.h"
#include "platform/desktop/SdlClipboard.h"
#include "platform/desktop/SdlContext.h"
#include "platform/desktop/SdlMessageBox.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/gl/GlBackend.h"
#include "platform/desktop/gl/GlProgramCache.h"

namespace vx::platform {

namespace {

void install(Platform& platform)
{
    // Throws before any service is replaced when SDL cannot start.
    auto context = std::make_shared<SdlContext>();
    platform.setClock(std::make_unique<SystemClock>());
    platform.setDebugOutput(std::make_unique<DesktopDebugOutput>());
    platform.setMessageBox(std::make_unique<SdlMessageBox>(context));
    platform.setClipboard(std::make_unique<SdlClipboard>(context));
    platform.setWindow(std::make_unique<DesktopWindow>(context));
    platform.setInputSystem(std::make_unique<DesktopInputSystem>(context));
    platform.setCursor(std::make_unique<DesktopCursor>(context));
    // SDL's audio needs no window; the device opens when the sound manager asks for it.
    platform.setAudio(std::make_unique<SdlAudioDevice>());
    // Graphics go in through their own installer, which gets the platform itself and the program
    // cache's default folder.
    installDesktopGraphics(platform, GlProgramCache::defaultFolder());
    platform.setSettingsStore(std::make_unique<FileSettingsStore>(FileSettingsStore::defaultFolder()));
    platform.setSecretStore(std::make_unique<LibsecretSecretStore>());
    platform.setProcesses(std::make_unique<PosixProcessControl>());
    platform.setUrlOpener(std::make_unique<DesktopUrlOpener>());
    // A splash window is made only when this factory is called. The lambda holds its own
    // reference, so the context lives at least as long as the factory does.
    platform.setSplashWindowFactory([context] { return std::make_unique<DesktopSplashWindow>(context); });
}

} // namespace

void registerDesktopBackend()
{
    // Hands over the function itself; the SdlContext is made when install runs, not here.
    Platform::registerBackend(Backend::Desktop, install);
}

} // namespace vx::platform
