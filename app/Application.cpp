#include "app/Application.h"

#include "app/DisplaySettings.h"
#include "audio/SoundManager.h"
#include "brask/Camera.h"
#include "brask/EngineClock.h"
#include "brask/InputHandlerStack.h"
#include "brask/Registry.h"
#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/InputDevice.h"
#include "brask/io/InputDeviceFactory.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/VirtualDevice.h"
#include "game/World.h"
#include "graphics/Device.h"
#include "graphics/DirectionalLight.h"
#include "graphics/EmitterPointManager.h"
#include "graphics/ParticleManager.h"
#include "graphics/Renderer.h"
#include "graphics/VolatileManager.h"
#include "platform/Platform.h"
#include "platform/graphics/FontLibrary.h"
#include "ui/FontManager.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/WindowManager.h"
#include "world/HexTransform.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vx {

// The number the client logs in with and the archive ships in "build.txt" must be one.
static_assert(Application::clientBuildNumber == VX_BUILD_NUMBER);

int32_t frameNumber = 0;
std::shared_ptr<HexTransform> hexTransform;

namespace {

platform::Clock& clock()
{
    return platform::Platform::instance().clock();
}

} // namespace

Application::~Application() = default;

bool Application::initialize()
{
    frameTimer = FrameTimer{};
    restartFrameTimer();
    updateFrameRate();
    frameTimer.updateInterval = 2.0f;

    buildNumber = clientBuildNumber;
    readBuildNumber();
    if (buildNumber != 0 && installedBuildNumber != 0 && buildNumber != installedBuildNumber) {
        platform::Platform::instance().messageBox().show("Files are out of sync. Please reinstall Vantorix",
                                                         "Unable to start Vantorix");
        return false;
    }

    World& world = *World::instance();
    hexTransform = std::make_shared<HexTransform>(10.0f);
    ParticleManager::instance();

    const Vector3 lightDirection = Vector3{0.3f, 0.0f, 1.2f}.normalized();
    world.lights.push_back(std::make_shared<DirectionalLight>(lightDirection));
    Renderer::instance()->lightDirection = lightDirection;

    auto camera = std::make_shared<Camera>();
    camera->angles.y = 0.8f;
    camera->rebuildView();
    camera->angles.z = 0.0f;
    camera->rebuildView();
    camera->angles.x = 0.0f;
    camera->rebuildView();
    camera->setPosition({0.0f, 40.0f, -20.0f});
    camera->aspectRatio = Renderer::instance()->aspectRatio;
    camera->updateProjection();
    camera->updateViewProjection();
    currentCamera = camera;

    if (!PersistableFactory::instance()->restore("ui/profile", profileOverlay) || !profileOverlay) {
        Trace::print("error restoring ui/profile");
        profileOverlay.reset();
        return false;
    }
    WindowManager::instance()->setOverlayWindow(profileOverlay, WindowScope::program());
    WindowManager::instance()->notifyTree();

    inputDevices.clear();
    inputDevices.push_back(InputDeviceFactory::instance()->createDevice(InputDeviceFactory::keyboard));
    inputDevices.push_back(InputDeviceFactory::instance()->createDevice(InputDeviceFactory::mouse));
    virtualDevice = std::make_shared<VirtualDevice>();
    inputDevices.push_back(virtualDevice);

    if (!addInputHandlers()) {
        Trace::print("error adding input handlers");
        return false;
    }

    Trace::print("loading fonts");
    platform::FontLibrary::instance();
    if (!FontManager::loadStartupFonts())
        return false;

    Trace::print("config sound manager");
    ArchiveManager& archives = *ArchiveManager::instance();
    SoundManager& sounds = *SoundManager::instance();
    std::shared_ptr<ScopedReader> reader;
    if (archives.openReader(reader, ArchiveManager::Config, "soundmanager.bpf"))
        sounds.restoreFromReader(*reader);
    std::shared_ptr<InputStream> aliases;
    uint32_t size = 0;
    if (archives.openFile(aliases, size, ArchiveManager::Config, "aliases"))
        sounds.readAliases(*aliases);

    // Without the file there are simply no starbursts.
    EmitterPointManager::instance()->load();

    bool replay2x = false;
    if (!Registry::instance()->getReplay2x(replay2x))
        replay2x = false;
    world.timeScale = replay2x ? 2.0f : 1.0f;

    setActive(true);
    return true;
}

void Application::shutdown()
{
    std::exit(0);
}

void Application::setRendering(bool newRendering)
{
    rendering = newRendering;
}

void Application::draw(Renderer& renderer)
{
    World::instance()->draw(renderer);
    ParticleManager::instance()->draw(renderer);
}

bool Application::update(float /*dt*/)
{
    return true;
}

bool Application::runFrame()
{
    const DisplaySettings& display = *DisplaySettings::instance();
    // A device the window system refused something since its last frame draws nothing more until
    // it is reset: a draw into a window that is gone can bring the driver down.
    if (!deviceLost && Device::instance()->device()) {
        if (Device::instance()->testCooperativeLevel() != platform::GraphicsResult::Ok) {
            deviceLost = true;
            Trace::print("device lost");
        } else if (frameToConfirm_) {
            resetsWithoutAFrame_ = 0;
        }
    }
    frameToConfirm_ = false;
    const bool drawing = !deviceLost && (active || !display.fullScreen);
    if (drawing != drewLastFrame)
        setRendering(drawing);
    ++frameNumber;
    drewLastFrame = drawing;

    if (!drawing)
        sleepRestOfIdleFrame();

    InputHandlerStack::instance()->processPending();

    float dt = static_cast<float>(secondsSince(frameTimer.lastCount));
    updateFrameRate();
    // Written so that a NaN also becomes the limit.
    if (!(dt <= maxFrameSeconds))
        dt = maxFrameSeconds;

    if (!update(dt))
        return false;

    World::instance()->update(dt);

    WindowManager& windows = *WindowManager::instance();
    if (currentCamera)
        windows.viewProjection = Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
    if (windows.uiVisible)
        windows.update(dt);

    if (profileOverlay)
        profileOverlay->text.clear();

    SoundManager::instance()->update();
    ParticleManager::instance()->update(dt);
    EmitterPointManager::instance()->update(dt);
    if (currentCamera)
        currentCamera->update(dt);

    if (drawing) {
        Renderer& renderer = *Renderer::instance();
        draw(renderer);
        if (renderer.render()) {
            frameToConfirm_ = true;
        } else {
            deviceLost = true;
            Trace::print("device lost");
        }
    }

    // A device that answers Ok was never lost (the frame failed otherwise): waiting for it to ask
    // for a reset would stop drawing for good, so it is reset now like one that asks. One lost
    // for good (its window gone), or lost again after every reset, can never draw again: the
    // player is told, and the game ends.
    if (deviceLost) {
        const platform::GraphicsResult level = Device::instance()->testCooperativeLevel();
        if (level == platform::GraphicsResult::NotAvailable)
            return giveUpDevice("device lost for good");
        if (level != platform::GraphicsResult::DeviceLost && !recoverDevice())
            return giveUpDevice("device lost again after every reset; given up");
    }

    pollDevices();
    return true;
}

bool Application::recoverDevice()
{
    if (resetsWithoutAFrame_ >= maxResetsWithoutAFrame)
        return false;
    ++resetsWithoutAFrame_;
    Trace::print("device ready to be reset");
    if (!resetToClientSize())
        return true;
    Trace::print("device is reset");
    deviceLost = false;
    VolatileManager::instance()->deviceReset();
    return true;
}

bool Application::giveUpDevice(const char* why)
{
    Trace::print("%s", why);
    exitStatus = cannotGoOnStatus;
    platform::Platform::instance().messageBox().show(deviceGoneText, deviceGoneCaption);
    return false;
}

bool Application::resetToClientSize()
{
    const platform::Rect client = Renderer::instance()->getClientRect();
    VolatileManager::instance()->deviceLost();
    const DisplaySettings& display = *DisplaySettings::instance();
    return Device::instance()->resetDevice(client.width(), client.height(), display.resetFormat(), display.fullScreen);
}

void Application::setActive(bool newActive)
{
    active = newActive;
    if (active) {
        // The player is back: the resets without a frame are counted afresh.
        resetsWithoutAFrame_ = 0;
        SoundManager::instance()->updateVolumes();
        // The stack is still inactive: what the devices buffered meanwhile is read and dropped.
        pollDevices();
        platform::Platform::instance().cursor().show(true);
    }
    InputHandlerStack::instance()->setActive(active);
    Trace::print(active ? "got focus" : "lost focus");
}

void Application::resizeDevice()
{
    if (Device::instance()->testCooperativeLevel() == platform::GraphicsResult::DeviceLost)
        return;
    if (!Renderer::instance()->resize())
        return;
    // A device already of the window's size and mode keeps its surfaces: a reset would only make
    // the back buffer and every target again (the first show of the window at start).
    const Renderer& renderer = *Renderer::instance();
    const DisplaySettings& display = *DisplaySettings::instance();
    const platform::PresentParameters& current = Device::instance()->presentParameters();
    if (Device::instance()->device() && current.backBufferWidth == renderer.width &&
        current.backBufferHeight == renderer.height && current.backBufferFormat == display.resetFormat() &&
        current.windowed == !display.fullScreen)
        return;
    if (resetToClientSize()) {
        VolatileManager::instance()->deviceReset();
        return;
    }
    Trace::print("device lost");
    deviceLost = true;
}

void Application::applyTopCursor()
{
    WindowManager::instance()->reapplyCursor();
}

void Application::restartFrameTimer()
{
    frameTimer.frequency = static_cast<int64_t>(clock().counterFrequency());
    frameTimer.lastCount = static_cast<int64_t>(clock().counter());
}

void Application::updateFrameRate()
{
    float dt = static_cast<float>(secondsSince(frameTimer.lastCount));
    // A time the counter cannot give (it ran backwards, or no frequency) must not poison the
    // running totals that every animation reads.
    if (!std::isfinite(dt) || dt < 0.0f)
        dt = 0.0f;
    frameTimer.lastCount = static_cast<int64_t>(clock().counter());
    ++frameTimer.frameCount;
    frameTimer.accumulated += dt;
    frameTimer.totalTime += dt;
    EngineClock::instance()->advance(dt);
    if (!(frameTimer.accumulated > frameTimer.updateInterval))
        return;
    frameTimer.framesPerSecond = static_cast<float>(frameTimer.frameCount) / frameTimer.accumulated;
    frameTimer.frameCount = 0;
    frameTimer.accumulated = 0.0f;
    std::shared_ptr<TextControl> fps;
    if (WindowManager::instance()->root()->findChild("fps", fps) && fps) {
        std::array<char, 64> text{};
        std::snprintf(text.data(), text.size(), "FPS: %.1f", static_cast<double>(frameTimer.framesPerSecond));
        fps->setText(text.data());
    }
}

bool Application::readBuildNumber()
{
    installedBuildNumber = 0;
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Root, "build.txt"))
        return false;
    std::array<char, 1024> line{};
    if (!stream->readLine(line.data(), line.size()))
        return false;
    // Held at the int32 range: an overlong number must not overflow.
    installedBuildNumber = leadingInteger(line.data());
    return true;
}

void Application::sleepRestOfIdleFrame()
{
    // In counter ticks and whole milliseconds rounded up, so the frame never ends short of it.
    const int64_t frequency = frameTimer.frequency;
    if (frequency <= 0)
        return;
    const int64_t elapsed = static_cast<int64_t>(clock().counter()) - frameTimer.lastCount;
    const int64_t remaining = frequency / idleFramesPerSecond - elapsed;
    if (remaining > 0)
        clock().sleepMs(static_cast<uint32_t>((remaining * 1000 + frequency - 1) / frequency));
}

void Application::pollDevices()
{
    InputHandlerStack& stack = *InputHandlerStack::instance();
    for (const auto& device : inputDevices)
        if (device)
            device->poll(stack);
}

double Application::secondsSince(int64_t count) const
{
    const int64_t now = static_cast<int64_t>(clock().counter());
    return static_cast<double>(now - count) / static_cast<double>(frameTimer.frequency);
}

} // namespace vx
