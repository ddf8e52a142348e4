#pragma once

#include "PressAsManager.h"
#include "brask/io/ObjectBinder.h"
#include "ui/AlphaAnimator.h"
#include "ui/MenuBase.h"
#include "ui/Window.h"
#include "ui/WindowController.h"
#include "ui/WindowVisual.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A visual that records what its window hands it.
class RecordingVisual : public WindowVisual {
    VX_PERSISTABLE(RecordingVisual)

public:
    template <BinderOf<RecordingVisual> Binder>
    static void bindFields(Binder& b) { b.bind("tag", &RecordingVisual::tag); }

    struct Draw {
        Matrix32 transform;
        float alpha = 0.0f;
        float time = 0.0f;
    };

    void render(const Matrix32& transform, const RenderContext& context, float alpha) override
    {
        draws.push_back({transform, alpha, context.time});
    }
    void resize(const Vector2i& screenSize, const platform::Rect& windowRect) override
    {
        lastScreen = screenSize;
        lastRect = windowRect;
        ++resizes;
    }

    std::string tag;
    std::vector<Draw> draws;
    Vector2i lastScreen;
    platform::Rect lastRect;
    int resizes = 0;
};

// Puts its window at a fixed place; finishes after a number of updates (never when 0) and may
// close the window when it does.
class TestController : public WindowController {
    VX_PERSISTABLE(TestController)

public:
    template <BinderOf<TestController> Binder>
    static void bindFields(Binder& b) { b.bind("place", &TestController::place); }

    bool update(float, const platform::Rect&, Vector2i& position, Vector2i&, bool& close, bool& keep) override
    {
        position = place;
        ++updates;
        const bool finished = finishAfter > 0 && updates >= finishAfter;
        if (finished && closeOnFinish) {
            close = true;
            keep = keepWindow;
        }
        return finished;
    }

    Vector2i place;
    int finishAfter = 0;
    int updates = 0;
};

// A window that writes its hooks, commands and updates into a shared log.
class LoggingWindow : public Window {
    VX_PERSISTABLE(LoggingWindow)

public:
    template <BinderOf<LoggingWindow> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    void onMouseOverStart() override { note("mouseOverStart"); }
    void onMouseOverEnd() override { note("mouseOverEnd"); }
    void onMouseOffStart() override { note("mouseOffStart"); }
    void onMouseOffEnd() override { note("mouseOffEnd"); }
    void onOpenStart() override { note("openStart"); }
    void onOpenEnd() override { note("openEnd"); }
    void onCloseStart() override { note("closeStart"); }
    void onCloseEnd() override
    {
        note("closeEnd");
        Window::onCloseEnd();
    }
    void onCommand(int type, const std::string& commandName) override
    {
        note("command " + std::to_string(type) + " " + commandName);
        Window::onCommand(type, commandName);
    }
    bool executeEvent(const std::string& eventName) override
    {
        note("event " + eventName);
        return Window::executeEvent(eventName);
    }
    bool update(float seconds, const platform::Rect& parentRect) override
    {
        note("update");
        return Window::update(seconds, parentRect);
    }

    void note(const std::string& line)
    {
        if (log)
            log->push_back(name + ": " + line);
    }

    std::shared_ptr<std::vector<std::string>> log;
};

// A menu page that writes its events and the commands it hears into a shared log.
class LoggingPage : public MenuBase {
    VX_PERSISTABLE(LoggingPage)

public:
    template <BinderOf<LoggingPage> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    bool executeEvent(const std::string& eventName) override
    {
        note("event " + eventName);
        return MenuBase::executeEvent(eventName);
    }
    void onCommand(int type, const std::string& commandName) override
    {
        note("command " + std::to_string(type) + " " + commandName);
        MenuBase::onCommand(type, commandName);
    }
    void note(const std::string& line)
    {
        if (log)
            log->push_back(name + ": " + line);
    }

    std::shared_ptr<std::vector<std::string>> log;
};

// A control of class Base that notes its "activate" event in a shared log, so that its order
// against the commands its parent hears shows.
template <class Base>
class ActivateNoting : public Base {
public:
    bool executeEvent(const std::string& eventName) override
    {
        if (eventName == "activate" && log)
            log->push_back(this->name + ": event activate");
        return Base::executeEvent(eventName);
    }
    std::shared_ptr<std::vector<std::string>> log;
};

// An alpha animator towards target at speed, firing onComplete when it arrives.
inline std::shared_ptr<AlphaAnimator> fade(float target, float speed, const std::string& onComplete = "")
{
    auto a = std::make_shared<AlphaAnimator>();
    a->target = target;
    a->speed = speed;
    a->onComplete = onComplete;
    return a;
}

} // namespace vx::test
