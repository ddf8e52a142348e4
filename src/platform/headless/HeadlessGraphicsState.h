#pragma once

#include "platform/Rect.h"
#include "platform/graphics/DeviceTexture.h"
#include "platform/graphics/EffectDescription.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {

// Calls of the headless device that a test can make fail once.
enum class HeadlessOperation {
    CreateVertexDeclaration,
    CreateVertexBuffer,
    CreateIndexBuffer,
    CreateTexture,
    CreateEffect,
    CreateFont,
    Lock,
    SetVertexDeclaration,
    Draw,
    Reset,
    ValidateTechnique,  // the device cannot run the technique asked about
    Clear,
    BeginScene,
    EndScene,
    Present,
};

// The effect, technique, pass and committed parameter values in force for a draw.
struct HeadlessEffectBinding {
    std::string effect;
    std::string technique;
    std::string pass;
    int passIndex = -1;
    EffectPassDesc states;  // the pass as the file gives it: programs and render states
    std::map<std::string, std::vector<float>> values;
    std::map<std::string, std::shared_ptr<DeviceTexture>> textures;
};

struct HeadlessDraw {
    PrimitiveType type = PrimitiveType::TriangleList;
    bool indexed = false;
    int baseVertex = 0;
    uint32_t minIndex = 0;
    uint32_t vertexCount = 0;
    uint32_t start = 0;  // start vertex, or start index when indexed
    uint32_t primitiveCount = 0;
    std::vector<VertexElement> declaration;
    uint32_t stride = 0;
    std::vector<uint8_t> vertices;  // the whole of stream 0 at the time of the draw
    std::vector<uint16_t> indices;  // the whole index buffer, when indexed
    std::optional<HeadlessEffectBinding> effect;
    std::shared_ptr<DeviceTexture> renderTarget;  // null: the back buffer
};

// One text drawn by a headless font: what was asked and where its lines landed.
struct HeadlessTextDraw {
    std::string face;  // the family the font was made from
    int pixelHeight = 0;
    bool bold = false;
    std::string text;
    Rect rect;
    uint32_t flags = 0;
    uint32_t color = 0;  // 0xAARRGGBB
    std::vector<Rect> lineBoxes;
    std::shared_ptr<DeviceTexture> renderTarget;  // null: the back buffer
};

// What the headless device and its resources share: the record of calls, the device state and
// the failures a test asked for.
class HeadlessGraphicsState {
public:
    // Gone: lost for good (the desktop's window gone); no reset brings it back.
    enum class Condition { Operational, Lost, NotReset, Gone };

    // One line per call, in order ("clear 3 ff000000 1 0", "beginScene", "drawPrimitive 2 0 1" ...).
    std::vector<std::string> calls;
    std::vector<HeadlessDraw> draws;
    std::vector<HeadlessTextDraw> texts;
    // The device's render target, which fonts draw into (null: the back buffer).
    std::shared_ptr<DeviceTexture> renderTarget;
    std::optional<HeadlessEffectBinding> activePass;
    Condition condition = Condition::Operational;
    int presentCount = 0;
    // Every present answers Ok and leaves the device to be reset (NotReset): a window system that
    // refuses each swap, its refusal coming in after the present returned.
    bool presentsRefusedLater = false;

    // For benchmarks: calls and draws are only counted, not recorded (recording costs more than
    // the work measured). Draws are still checked.
    bool countOnly = false;
    uint64_t callCount = 0;
    uint64_t drawCount = 0;
    // Whether the device takes frame digests (beginDigest): off unless a test asks, as drawables
    // of tests that log each draw would see every frame twice.
    bool takesDigests = false;
    // Counts one call; true when it is to be recorded as well.
    bool record()
    {
        ++callCount;
        return !countOnly;
    }

    // The next call of that kind fails with the result.
    void failNext(HeadlessOperation operation, GraphicsResult result) { failures_[operation].push_back(result); }
    // The result a call should give: a queued failure or Ok.
    GraphicsResult take(HeadlessOperation operation)
    {
        auto it = failures_.find(operation);
        if (it == failures_.end() || it->second.empty())
            return GraphicsResult::Ok;
        GraphicsResult r = it->second.front();
        it->second.pop_front();
        return r;
    }

    bool hasCall(const std::string& call) const
    {
        for (const auto& c : calls)
            if (c == call)
                return true;
        return false;
    }

private:
    std::map<HeadlessOperation, std::deque<GraphicsResult>> failures_;
};

} // namespace vx::platform
