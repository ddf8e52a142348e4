#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/MessageBox.h"
#include "platform/Sockets.h"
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

    // Replaces every service by the chosen backend's.
    static void select(Backend backend);
    Backend backend() const { return backend_; }

    Clock& clock() { return *clock_; }
    DebugOutput& debugOutput() { return *debugOutput_; }
    MessageBox& messageBox() { return *messageBox_; }
    Clipboard& clipboard() { return *clipboard_; }
    Sockets& sockets() { return *sockets_; }

    // Each returns the service it replaced, so a test can put it back.
    std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock);
    std::unique_ptr<DebugOutput> setDebugOutput(std::unique_ptr<DebugOutput> output);
    std::unique_ptr<MessageBox> setMessageBox(std::unique_ptr<MessageBox> box);
    std::unique_ptr<Clipboard> setClipboard(std::unique_ptr<Clipboard> clipboard);
    std::unique_ptr<Sockets> setSockets(std::unique_ptr<Sockets> sockets);

    // Makes the graphics system of the backend (null when the machine has none).
    using GraphicsSystemFactory = std::function<std::unique_ptr<GraphicsSystem>()>;
    std::unique_ptr<GraphicsSystem> createGraphicsSystem();
    GraphicsSystemFactory setGraphicsSystemFactory(GraphicsSystemFactory factory);

private:
    Platform();
    void installHeadless();

    Backend backend_ = Backend::Headless;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<DebugOutput> debugOutput_;
    std::unique_ptr<MessageBox> messageBox_;
    std::unique_ptr<Clipboard> clipboard_;
    GraphicsSystemFactory graphicsSystemFactory_;
    std::unique_ptr<Sockets> sockets_;
};

} // namespace vx::platform
