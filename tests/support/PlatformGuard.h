#pragma once

#include "brask/Trace.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessInputSystem.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "platform/headless/HeadlessWindow.h"

#include <memory>

namespace vx::test {

// Gives a test fresh headless services (recording debugger output, message boxes, clipboard and
// a manual clock) and puts trace channels back to the debugger output afterwards.
class PlatformGuard {
public:
    PlatformGuard()
    {
        auto& p = platform::Platform::instance();
        p.select(platform::Backend::Headless);
        auto clock = std::make_unique<platform::ManualClock>();
        clock_ = clock.get();
        p.setClock(std::move(clock));
        Trace::instance()->resetChannels();
        Trace::instance()->showMessageBox = true;
    }
    ~PlatformGuard()
    {
        Trace::instance()->resetChannels();
        platform::Platform::instance().select(platform::Backend::Headless);
    }
    PlatformGuard(const PlatformGuard&) = delete;
    PlatformGuard& operator=(const PlatformGuard&) = delete;

    // The manual clock, unless useSystemClock replaced it.
    platform::ManualClock& clock() { return *clock_; }
    // The machine's clock instead of the manual one, for a test whose waits must take real time:
    // a blocking TLS connect sleeps on the platform clock between looks at its handshake, and a
    // manual clock would run out its time-out while the server has had no time to answer.
    void useSystemClock()
    {
        clock_ = nullptr;
        platform::Platform::instance().setClock(std::make_unique<platform::SystemClock>());
    }
    platform::HeadlessDebugOutput& debugOutput()
    {
        return dynamic_cast<platform::HeadlessDebugOutput&>(platform::Platform::instance().debugOutput());
    }
    platform::HeadlessMessageBox& messageBox()
    {
        return dynamic_cast<platform::HeadlessMessageBox&>(platform::Platform::instance().messageBox());
    }
    platform::HeadlessClipboard& clipboard()
    {
        return dynamic_cast<platform::HeadlessClipboard&>(platform::Platform::instance().clipboard());
    }
    platform::HeadlessAudioDevice& audio()
    {
        return dynamic_cast<platform::HeadlessAudioDevice&>(platform::Platform::instance().audio());
    }
    platform::HeadlessUrlOpener& urlOpener()
    {
        return dynamic_cast<platform::HeadlessUrlOpener&>(platform::Platform::instance().urlOpener());
    }
    platform::HeadlessWindow& window()
    {
        return dynamic_cast<platform::HeadlessWindow&>(platform::Platform::instance().window());
    }
    platform::HeadlessInputSystem& inputSystem()
    {
        return dynamic_cast<platform::HeadlessInputSystem&>(platform::Platform::instance().inputSystem());
    }
    platform::HeadlessKeyboard& keyboard() { return inputSystem().keyboard(); }
    platform::HeadlessMouse& mouse() { return inputSystem().mouse(); }
    platform::HeadlessCursor& cursor()
    {
        return dynamic_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }

private:
    platform::ManualClock* clock_ = nullptr;
};

} // namespace vx::test
