#pragma once

#include "app/Application.h"
#include "app/DisplaySettings.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/VirtualDevice.h"
#include "game/World.h"
#include "support/RecordingInputHandler.h"
#include "ui/WindowManager.h"
#include "world/HexTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The smallest game on the engine's application object: its handler sees every event first and
// notes it in the log, like the renderer switches and (when set) each update.
class TestApplication : public Application {
public:
    explicit TestApplication(std::shared_ptr<HandlerLog> log_ = std::make_shared<HandlerLog>()) : log(std::move(log_))
    {
    }

    bool addInputHandlers() override
    {
        if (!handlersAdded)
            return false;
        handler = std::make_shared<RecordingInputHandler>("game", log);
        handler->consume = false;
        InputHandlerStack::instance()->fixedHandlers.push_back(handler);
        return true;
    }
    void setRendering(bool flag) override
    {
        Application::setRendering(flag);
        log->push_back(flag ? "rendering on" : "rendering off");
    }
    bool update(float dt) override
    {
        updates.push_back(dt);
        if (onUpdate)
            onUpdate(dt);
        return keepRunning;
    }

    std::shared_ptr<HandlerLog> log;
    std::shared_ptr<RecordingInputHandler> handler;
    std::vector<float> updates;
    std::function<void(float)> onUpdate;
    bool handlersAdded = true;
    bool keepRunning = true;
};

// Puts back what an application's start-up leaves in the engine's singletons.
inline void resetApplicationState()
{
    auto& stack = *InputHandlerStack::instance();
    stack.fixedHandlers.clear();
    stack.setActive(false);
    World::instance()->clear();
    World::instance()->lights.clear();
    World::instance()->timeScale = 1.0f;
    currentCamera.reset();
    virtualDevice.reset();
    hexTransform.reset();
    auto& display = *DisplaySettings::instance();
    display.fullScreenChanged.disconnectAll();
    display.fullScreen = false;
    display.windowHandle = nullptr;
}

} // namespace vx::test
