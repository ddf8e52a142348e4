#pragma once

#include "platform/Rect.h"
#include "platform/desktop/gl/GlContext.h"
#include "platform/desktop/gl/GlProgramCache.h"
#include "platform/graphics/EffectDescription.h"
#include "platform/graphics/GraphicsTypes.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {

class GlTextProgram;

// One linked program of an effect pass with the locations the device and the effect set.
struct GlProgram {
    GLuint id = 0;
    GLint targetSize = -1;
    GLint light0Direction = -1;
    GLint light0Diffuse = -1;
    GLint light0Enabled = -1;
    GLint depthBias = -1;
    GLint toWindow = -1;
    std::vector<GLint> parameterLocations;  // per effect parameter, -1 when the program has none
};

// What the GL device shares with its resources and effects.
class GlDeviceState {
public:
    explicit GlDeviceState(std::shared_ptr<GlContext> context) : context(std::move(context)) {}

    std::shared_ptr<GlContext> context;
    const GlProgram* activeProgram = nullptr;  // the program of the effect pass in progress
    bool passUsesDepth = false;  // that pass tests or writes depth
    CullMode passCull = CullMode::None;  // the faces that pass culls, as the engine's screen winds them
    int targetWidth = 0;
    int targetHeight = 0;
    GLuint targetFramebuffer = 0;  // the framebuffer of the current render target
    // The current target is the window's own framebuffer (GL's name 0), whose rows count from the
    // bottom; every other target holds its rows from the top.
    bool targetIsWindow() const { return targetFramebuffer == 0; }
    // The framebuffer of the back buffer (0: the window's own).
    GLuint backFramebuffer = 0;
    // The back buffer holds the frame last presented, untouched since. Whatever writes into the
    // current target says so through targetWritten (the device's draws and clears, text), so no
    // way of drawing into the back buffer leaves the promise standing.
    bool holdsPresented = false;
    // Where the back buffer was written since the last present, rows from the top (all of it for
    // a write not limited to a region); none where nothing was. The device's copy of the frame it
    // shows takes only that at the next present.
    std::optional<Rect> writtenSincePresent;
    void targetWritten()
    {
        if (targetFramebuffer == backFramebuffer)
            backBufferWritten(targetRegion.value_or(Rect{0, 0, targetWidth, targetHeight}));
    }
    void backBufferWritten(const Rect& reach)
    {
        holdsPresented = false;
        if (!writtenSincePresent) {
            writtenSincePresent = reach;
            return;
        }
        Rect& written = *writtenSincePresent;
        written = {std::min(written.left, reach.left), std::min(written.top, reach.top),
                   std::max(written.right, reach.right), std::max(written.bottom, reach.bottom)};
    }
    // Where draws into the current target may reach (rows from the top), when limited: text is
    // clipped to it too.
    std::optional<Rect> targetRegion;
    std::shared_ptr<GlTextProgram> textProgram;  // made by the first text drawn
    // Cleared when the device goes: objects that outlive it (an effect kept in a material cache,
    // a buffer or texture a singleton still holds) must not delete their names in whatever
    // context is current then, where the same numbers may name another device's objects. Their
    // names go with the context.
    bool deviceAlive = true;
    // Linked programs by their two sources. Effects of one file (a material per colour or
    // texture) share them: each program holds llvmpipe's compiled code, megabytes apiece, and
    // an effect hands all its values to the program at each pass.
    std::map<std::string, std::weak_ptr<const GlProgram>> programs;
    // Where linked programs are looked for before compiling and kept after; made with the device.
    std::unique_ptr<GlProgramCache> programCache;
};

} // namespace vx::platform
