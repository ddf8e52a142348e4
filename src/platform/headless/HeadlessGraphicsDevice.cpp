/*
 * Stands in for a graphics device by checking calls and recording them, with no rasterizing.
 * Bindings collect in bound_, and a draw is checked against them, then stored in the state shared
 * with buffers, effects and fonts. Tests steer it through that state: take() supplies failures for
 * an operation, and condition moves through loss and reset. Between beginDigest and endDigest,
 * bindings still change, but clears and draws go into a digest, and the call log, draw list and
 * pictures stay as they are.
 */
#include "platform/headless/HeadlessGraphicsDevice.h"

#include "platform/graphics/EffectParser.h"
#include "platform/graphics/ElementDeclaration.h"
#include "platform/headless/HeadlessBuffer.h"
#include "platform/headless/HeadlessEffect.h"
#include "platform/headless/HeadlessFont.h"
#include "platform/headless/HeadlessTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vx::platform {

namespace {

using HeadlessVertexBuffer = HeadlessBuffer<DeviceVertexBuffer>;
using HeadlessIndexBuffer = HeadlessBuffer<DeviceIndexBuffer>;

// Pads to eight digits so logged colours and flags have a fixed width: 255 becomes 000000ff.
std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The %g format drops trailing zeros, so a depth of 1.0f is logged as 1 and 0.5f as 0.5.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

HeadlessGraphicsDevice::HeadlessGraphicsDevice(const PresentParameters& parameters, VertexProcessing processing,
                                               DeviceCaps caps)
    : state_(std::make_shared<HeadlessGraphicsState>()), parameters_(parameters), processing_(processing),
      caps_(caps)
{
}

GraphicsResult HeadlessGraphicsDevice::caps(DeviceCaps& caps) const
{
    caps = caps_;
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::testCooperativeLevel()
{
    switch (state_->condition) {
    case HeadlessGraphicsState::Condition::Operational: return GraphicsResult::Ok;
    case HeadlessGraphicsState::Condition::Lost: return GraphicsResult::DeviceLost;
    case HeadlessGraphicsState::Condition::NotReset: return GraphicsResult::DeviceNotReset;
    case HeadlessGraphicsState::Condition::Gone: return GraphicsResult::NotAvailable;
    }
    // Reached only if condition holds a value outside its enumerators.
    return GraphicsResult::Failed;
}

void HeadlessGraphicsDevice::simulateLoss() { state_->condition = HeadlessGraphicsState::Condition::Lost; }

// Only a lost device becomes ready for reset. One that is gone stays gone, and an operational one
// is left alone.
void HeadlessGraphicsDevice::allowReset()
{
    if (state_->condition == HeadlessGraphicsState::Condition::Lost)
        state_->condition = HeadlessGraphicsState::Condition::NotReset;
}

// Keeps track of default-pool resources, which reset requires to be released first. The references
// are weak so that tracking does not keep a resource alive, and void lets buffers and textures
// share one list. Expired entries are removed on each addition, which stops the list from growing
// with every resource ever made.
void HeadlessGraphicsDevice::remember(const std::shared_ptr<void>& resource, Pool pool)
{
    if (pool != Pool::Default)
        return;
    std::erase_if(defaultPool_, [](const std::weak_ptr<void>& w) { return w.expired(); });
    defaultPool_.push_back(resource);
}

int HeadlessGraphicsDevice::liveDefaultPoolResources() const
{
    return static_cast<int>(
        std::count_if(defaultPool_.begin(), defaultPool_.end(), [](const auto& w) { return !w.expired(); }));
}

// Checks run from the outside in: a running digest, a scripted failure, the device's condition,
// then resources still alive. The parameters, condition and bindings change only after all of them
// pass, so a refused reset leaves the device as it was and can be tried again.
GraphicsResult HeadlessGraphicsDevice::reset(const PresentParameters& parameters)
{
    if (digesting())
        return GraphicsResult::InvalidCall;
    digests_.reset();
    // Logged before the outcome is known, so failed attempts show in the calls too.
    if (state_->record())
        state_->calls.push_back("reset " + std::to_string(parameters.backBufferWidth) + " " +
                            std::to_string(parameters.backBufferHeight) + " " +
                            formatName(parameters.backBufferFormat) + (parameters.windowed ? " windowed" : " full"));
    GraphicsResult r = state_->take(HeadlessOperation::Reset);
    if (r != GraphicsResult::Ok)
        return r;
    if (state_->condition == HeadlessGraphicsState::Condition::Lost)
        return GraphicsResult::DeviceLost;
    if (state_->condition == HeadlessGraphicsState::Condition::Gone)
        return GraphicsResult::NotAvailable;
    // One default-pool buffer or texture still held is enough to refuse. A resource bound to the
    // device counts as held, because bound_ is emptied only further down, so callers must unbind
    // it as well as release it. Effects and fonts are not tracked and do not block a reset.
    if (liveDefaultPoolResources() > 0)
        return GraphicsResult::InvalidCall;
    parameters_ = parameters;
    state_->condition = HeadlessGraphicsState::Condition::Operational;
    bound_ = {};
    state_->renderTarget.reset();
    return GraphicsResult::Ok;
}

// The output is emptied first, so a failure never leaves the caller with an old declaration.
// Whether the elements make a valid declaration is decided by ElementDeclaration::make, and only a
// success is logged.
GraphicsResult HeadlessGraphicsDevice::createVertexDeclaration(const std::vector<VertexElement>& elements,
                                                               std::shared_ptr<DeviceVertexDeclaration>& declaration)
{
    declaration.reset();
    GraphicsResult r = state_->take(HeadlessOperation::CreateVertexDeclaration);
    if (r == GraphicsResult::Ok)
        r = ElementDeclaration::make(elements, declaration);
    if (r == GraphicsResult::Ok && state_->record())
        state_->calls.push_back("createVertexDeclaration " + std::to_string(declaration->elements().size()));
    return r;
}

GraphicsResult HeadlessGraphicsDevice::createVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                                          std::shared_ptr<DeviceVertexBuffer>& buffer)
{
    buffer.reset();
    GraphicsResult r = state_->take(HeadlessOperation::CreateVertexBuffer);
    if (r != GraphicsResult::Ok)
        return r;
    // An empty buffer is refused, and so is a dynamic one in the managed pool. The output was
    // already emptied, so the caller gets null.
    if (bytes == 0 || ((usage & Usage::Dynamic) && pool == Pool::Managed))
        return GraphicsResult::InvalidCall;
    auto made = std::make_shared<HeadlessVertexBuffer>(state_, bytes, usage, pool);
    remember(made, pool);
    buffer = made;
    if (state_->record())
        state_->calls.push_back("createVertexBuffer " + std::to_string(bytes) + " " + hex(usage) + " " +
                            std::to_string(static_cast<int>(pool)));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::createIndexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                                         std::shared_ptr<DeviceIndexBuffer>& buffer)
{
    buffer.reset();
    GraphicsResult r = state_->take(HeadlessOperation::CreateIndexBuffer);
    if (r != GraphicsResult::Ok)
        return r;
    // Indices are 16 bits wide, so the size must be even: 6 bytes hold three indices, while 7
    // would end in half of one.
    if (bytes == 0 || bytes % 2 != 0 || ((usage & Usage::Dynamic) && pool == Pool::Managed))
        return GraphicsResult::InvalidCall;
    auto made = std::make_shared<HeadlessIndexBuffer>(state_, bytes, usage, pool);
    remember(made, pool);
    buffer = made;
    if (state_->record())
        state_->calls.push_back("createIndexBuffer " + std::to_string(bytes));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::createTexture(int width, int height, int levels, uint32_t usage,
                                                     PixelFormat format, Pool pool,
                                                     std::shared_ptr<DeviceTexture>& texture)
{
    texture.reset();
    GraphicsResult r = state_->take(HeadlessOperation::CreateTexture);
    if (r != GraphicsResult::Ok)
        return r;
    // Zero levels pass this check and only a negative count fails. A format without a pixel size
    // is refused because the texture's storage could not be sized.
    if (width <= 0 || height <= 0 || levels < 0 || bytesPerPixel(format) == 0)
        return GraphicsResult::InvalidCall;
    // A render target must be in the default pool with exactly one level, so zero levels, accepted
    // above for other textures, are refused here.
    if ((usage & Usage::RenderTarget) && (pool != Pool::Default || levels != 1))
        return GraphicsResult::InvalidCall;
    auto made = std::make_shared<HeadlessTexture>(width, height, levels, usage, format, pool);
    remember(made, pool);
    texture = made;
    if (state_->record())
        state_->calls.push_back("createTexture " + std::to_string(width) + " " + std::to_string(height) + " " +
                            formatName(format) + ((usage & Usage::RenderTarget) ? " target" : ""));
    return GraphicsResult::Ok;
}

// The parser turns the source into a description, and on failure its messages reach the caller
// through errors. A scripted failure returns before parsing and leaves errors empty.
GraphicsResult HeadlessGraphicsDevice::createEffect(const std::string& name, const std::string& source,
                                                    EffectInclude* include, std::shared_ptr<DeviceEffect>& effect,
                                                    std::string& errors)
{
    effect.reset();
    errors.clear();
    GraphicsResult r = state_->take(HeadlessOperation::CreateEffect);
    if (r != GraphicsResult::Ok)
        return r;
    EffectDescription description;
    r = EffectParser::parse(name, source, include, description, errors);
    if (r != GraphicsResult::Ok)
        return r;
    auto made = std::make_shared<HeadlessEffect>(state_, std::move(description));
    // The effect gets the same digest object that clear() adds to, so its work can take part in a
    // digest begun on this device.
    made->setDigest(digests_.digest());
    effect = std::move(made);
    if (state_->record())
        state_->calls.push_back("createEffect " + name);
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::createFont(const FontRequest& request, std::shared_ptr<DeviceFont>& font)
{
    font.reset();
    GraphicsResult r = state_->take(HeadlessOperation::CreateFont);
    if (r != GraphicsResult::Ok)
        return r;
    // Glyphs and metrics come from the process-wide font library. A request it cannot meet gives
    // NotAvailable and leaves font null.
    auto raster = FontLibrary::instance().font(request);
    if (!raster)
        return GraphicsResult::NotAvailable;
    auto made = std::make_shared<HeadlessFont>(state_, std::move(raster));
    made->setDigest(digests_.digest());
    font = std::move(made);
    if (state_->record())
        state_->calls.push_back("createFont " + request.face + " " + std::to_string(request.pixelHeight) +
                                (request.bold ? " bold" : ""));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::setStreamSource(int stream, std::shared_ptr<DeviceVertexBuffer> buffer,
                                                       uint32_t offset, uint32_t stride)
{
    // Only stream 0 exists here. The buffer, offset and stride are stored unchecked; checkDraw
    // refuses a null buffer, a zero stride or a range past the end.
    if (stream != 0)
        return GraphicsResult::InvalidCall;
    bound_.stream = std::move(buffer);
    bound_.streamOffset = offset;
    bound_.stride = stride;
    if (!digesting() && state_->record())
        state_->calls.push_back("setStreamSource " + std::to_string(offset) + " " + std::to_string(stride));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::setVertexDeclaration(std::shared_ptr<DeviceVertexDeclaration> declaration)
{
    // A scripted failure is not asked for during a digest, so it stays for the real call that
    // follows.
    GraphicsResult r = digesting() ? GraphicsResult::Ok : state_->take(HeadlessOperation::SetVertexDeclaration);
    if (r != GraphicsResult::Ok)
        return r;
    // Unlike a stream or index buffer, a declaration cannot be unbound with null; the previous one
    // stays in place.
    if (!declaration)
        return GraphicsResult::InvalidCall;
    bound_.declaration = std::move(declaration);
    if (!digesting() && state_->record())
        state_->calls.push_back("setVertexDeclaration");
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::setIndices(std::shared_ptr<DeviceIndexBuffer> indices)
{
    bound_.indices = std::move(indices);
    if (!digesting() && state_->record())
        state_->calls.push_back("setIndices");
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::setRenderTarget(std::shared_ptr<DeviceTexture> target)
{
    // Null selects the back buffer. A texture must have been created as a render target, and one
    // that was not leaves the current target bound.
    if (target) {
        TextureDesc desc;
        if (target->levelDesc(0, desc) != GraphicsResult::Ok || !(desc.usage & Usage::RenderTarget))
            return GraphicsResult::InvalidCall;
    }
    bound_.renderTarget = std::move(target);
    // A digest changes only bound_. The shared state keeps the real target, which is the one
    // HeadlessFont stores with its text draws.
    if (digesting()) {
        digests_.setTarget(bound_.renderTarget.get());
        return GraphicsResult::Ok;
    }
    state_->renderTarget = bound_.renderTarget;
    // Binding already counts as a change to the new target's picture, even if nothing is drawn to
    // it afterwards.
    targetDrawn();
    if (state_->record())
        state_->calls.push_back(bound_.renderTarget ? "setRenderTarget texture" : "setRenderTarget backbuffer");
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::setLight(int index, const Light& light)
{
    // Refused before the index is used as a subscript. Setting a light does not enable it;
    // lightEnable keeps that separately.
    if (index < 0)
        return GraphicsResult::InvalidCall;
    bound_.lights[index] = light;
    if (!digesting() && state_->record())
        state_->calls.push_back("setLight " + std::to_string(index));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::lightEnable(int index, bool enable)
{
    if (index < 0)
        return GraphicsResult::InvalidCall;
    bound_.lightsEnabled[index] = enable;
    if (!digesting() && state_->record())
        state_->calls.push_back("lightEnable " + std::to_string(index) + (enable ? " 1" : " 0"));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::clear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    if (digesting()) {
        digests_.digest()->addClear(flags, color, z, stencil);
        return GraphicsResult::Ok;
    }
    // The target is marked and the call logged before a failure is taken, so a clear that fails
    // still appears in the log while the colours stay unchanged.
    targetDrawn();
    if (state_->record())
        state_->calls.push_back("clear " + std::to_string(flags) + " " + hex(color) + " " + number(z) + " " +
                            std::to_string(stencil));
    if (GraphicsResult r = state_->take(HeadlessOperation::Clear); r != GraphicsResult::Ok)
        return r;
    // The back buffer has no pixel storage: its last clear colour stands for the whole picture,
    // and getBackBufferData spreads it over every pixel. Clearing only depth or stencil leaves it
    // alone.
    if (!bound_.renderTarget && (flags & ClearFlags::Target))
        backBufferColor_ = color;
    // A texture target does have pixels, so it is filled. The cast gives null when the back buffer
    // is bound.
    if (auto* target = dynamic_cast<HeadlessTexture*>(bound_.renderTarget.get());
        target && (flags & ClearFlags::Target))
        target->fill(color);
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::beginScene()
{
    // A failure a test asked for is left to the scene drawn after a digest.
    if (digesting()) {
        if (bound_.inScene)
            return GraphicsResult::InvalidCall;
        bound_.inScene = true;
        return GraphicsResult::Ok;
    }
    if (GraphicsResult r = state_->take(HeadlessOperation::BeginScene); r != GraphicsResult::Ok)
        return r;
    // Scenes do not nest: a second beginScene before endScene is refused and the first scene stays
    // open.
    if (bound_.inScene)
        return GraphicsResult::InvalidCall;
    bound_.inScene = true;
    if (state_->record())
        state_->calls.push_back("beginScene");
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::endScene()
{
    if (digesting()) {
        if (!bound_.inScene)
            return GraphicsResult::InvalidCall;
        bound_.inScene = false;
        return GraphicsResult::Ok;
    }
    if (GraphicsResult r = state_->take(HeadlessOperation::EndScene); r != GraphicsResult::Ok)
        return r;
    if (!bound_.inScene)
        return GraphicsResult::InvalidCall;
    bound_.inScene = false;
    if (state_->record())
        state_->calls.push_back("endScene");
    return GraphicsResult::Ok;
}

// There is nothing to free here, so trimming only leaves its mark in the call log.
void HeadlessGraphicsDevice::trim()
{
    if (state_->record())
        state_->calls.push_back("trim");
}

GraphicsResult HeadlessGraphicsDevice::present()
{
    if (GraphicsResult r = state_->take(HeadlessOperation::Present); r != GraphicsResult::Ok)
        return r;
    // Any condition but Operational reads as DeviceLost here, even one that is ready for reset.
    // Callers learn which it is from testCooperativeLevel.
    if (state_->condition != HeadlessGraphicsState::Condition::Operational)
        return GraphicsResult::DeviceLost;
    // The scene must be closed and no digest running; a refused present is neither counted nor
    // logged.
    if (bound_.inScene || digesting())
        return GraphicsResult::InvalidCall;
    ++state_->presentCount;
    if (state_->record())
        state_->calls.push_back("present");
    // This present succeeds and is counted, but the next one returns DeviceLost until a reset
    // succeeds.
    if (state_->presentsRefusedLater)
        state_->condition = HeadlessGraphicsState::Condition::NotReset;
    return GraphicsResult::Ok;
}

// Checks a draw against the current bindings and fills in what they contribute; the callers add
// the ranges and counts. A refusal can leave draw partly filled, so both callers discard it unless
// the result is Ok. For an unindexed draw, firstVertex and vertexCount are the range read; for an
// indexed one, they are the range its indices may name.
GraphicsResult HeadlessGraphicsDevice::checkDraw(PrimitiveType type, uint32_t firstVertex, uint32_t vertexCount,
                                                 bool indexed, uint32_t startIndex, uint32_t indexCount,
                                                 HeadlessDraw& draw)
{
    GraphicsResult r = state_->take(HeadlessOperation::Draw);
    if (r != GraphicsResult::Ok)
        return r;
    if (!bound_.inScene || !bound_.stream || !bound_.declaration || bound_.stride == 0)
        return GraphicsResult::InvalidCall;
    auto* vertices = dynamic_cast<HeadlessVertexBuffer*>(bound_.stream.get());
    // Widened to 64 bits so that adding the count to the first vertex cannot wrap. With offset 16,
    // first vertex 2, three vertices and stride 20, the end is 16 + 5 * 20 = 116, so the buffer
    // needs at least 116 bytes.
    uint64_t end = bound_.streamOffset + (static_cast<uint64_t>(firstVertex) + vertexCount) * bound_.stride;
    // A buffer of another implementation fails the cast, and a locked one may still be being
    // written, so neither can be drawn from.
    if (!vertices || vertices->isLocked() || end > vertices->size())
        return GraphicsResult::InvalidCall;
    draw.type = type;
    draw.indexed = indexed;
    // Counting keeps no contents, which spares long runs the cost of capture, but every check
    // still runs.
    if (!state_->countOnly) {
        draw.declaration = bound_.declaration->elements();
        draw.stride = bound_.stride;
        draw.vertices = vertices->bytes();
        draw.effect = state_->activePass;
        draw.renderTarget = bound_.renderTarget;
    }
    if (indexed) {
        if (!bound_.indices)
            return GraphicsResult::InvalidCall;
        auto* indices = dynamic_cast<HeadlessIndexBuffer*>(bound_.indices.get());
        // Two bytes per index: starting at 6 and reading 6 needs (6 + 6) * 2 = 24 bytes. This
        // check must come before the loop below, which reads the bytes without testing again.
        if (!indices || indices->isLocked() || (static_cast<uint64_t>(startIndex) + indexCount) * 2 > indices->size())
            return GraphicsResult::InvalidCall;
        const uint8_t* bytes = indices->bytes().data();
        for (uint32_t i = startIndex; i < startIndex + indexCount; ++i) {
            uint16_t index = 0;
            // Copied out because the storage is plain bytes, which should not be read through a
            // 16-bit pointer.
            std::memcpy(&index, bytes + static_cast<size_t>(i) * 2, 2);
            // Each index must lie in the range the caller declared. With first vertex 4 and four
            // vertices, 4 to 7 pass and 8 refuses the whole draw.
            if (index < firstVertex || index >= firstVertex + vertexCount)
                return GraphicsResult::InvalidCall;
        }
        if (!state_->countOnly) {
            // The whole index buffer is kept and not just the part drawn, so the recorded start
            // index still points to the right place in it.
            draw.indices.resize(indices->size() / 2);
            std::memcpy(draw.indices.data(), bytes, draw.indices.size() * 2);
        }
    }
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex,
                                                     uint32_t primitiveCount)
{
    // A digest takes the draw with the bindings of the moment and skips checkDraw, so only an
    // empty draw is refused here and no scripted failure is asked for.
    if (digesting())
        return primitiveCount == 0 ? GraphicsResult::InvalidCall
                                   : digestDraw({.type = static_cast<uint32_t>(type),
                                                 .start = startVertex,
                                                 .primitiveCount = primitiveCount});
    // Done before the checks, so even a refused draw marks the target's picture as changed.
    targetDrawn();
    HeadlessDraw draw;
    uint32_t count = primitiveVertexCount(type, primitiveCount);
    // An empty draw is refused before checkDraw, so it does not ask for a scripted failure.
    GraphicsResult r = primitiveCount == 0 ? GraphicsResult::InvalidCall
                                           : checkDraw(type, startVertex, count, false, 0, 0, draw);
    if (state_->record())
        state_->calls.push_back("drawPrimitive " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(startVertex) + " " + std::to_string(primitiveCount) +
                            (r == GraphicsResult::Ok ? "" : " refused"));
    // A refused draw is in the call log, marked as such, but is neither counted nor stored.
    if (r != GraphicsResult::Ok)
        return r;
    ++state_->drawCount;
    if (state_->countOnly)
        return GraphicsResult::Ok;
    draw.start = startVertex;
    draw.vertexCount = count;
    draw.primitiveCount = primitiveCount;
    state_->draws.push_back(std::move(draw));
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsDevice::drawIndexedPrimitive(PrimitiveType type, int baseVertex, uint32_t minIndex,
                                                            uint32_t vertexCount, uint32_t startIndex,
                                                            uint32_t primitiveCount)
{
    if (digesting())
        return primitiveCount == 0 ? GraphicsResult::InvalidCall
                                   : digestDraw({.type = static_cast<uint32_t>(type),
                                                 .indexed = true,
                                                 .baseVertex = baseVertex,
                                                 .minIndex = minIndex,
                                                 .vertexCount = vertexCount,
                                                 .start = startIndex,
                                                 .primitiveCount = primitiveCount});
    // From here the steps match drawPrimitive, except that the primitive count gives the number of
    // indices to read and the vertex range comes from the caller.
    targetDrawn();
    HeadlessDraw draw;
    // Only base vertex 0 is used by the engine; others are refused rather than half supported.
    GraphicsResult r = (primitiveCount == 0 || baseVertex != 0)
                           ? GraphicsResult::InvalidCall
                           : checkDraw(type, minIndex, vertexCount, true, startIndex,
                                       primitiveVertexCount(type, primitiveCount), draw);
    if (state_->record())
        state_->calls.push_back("drawIndexedPrimitive " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(minIndex) + " " + std::to_string(vertexCount) + " " +
                            std::to_string(startIndex) + " " + std::to_string(primitiveCount) +
                            (r == GraphicsResult::Ok ? "" : " refused"));
    if (r != GraphicsResult::Ok)
        return r;
    // Counted before the early return, so drawCount is right even when no draws are stored.
    ++state_->drawCount;
    if (state_->countOnly)
        return GraphicsResult::Ok;
    draw.baseVertex = baseVertex;
    draw.minIndex = minIndex;
    draw.vertexCount = vertexCount;
    // For an indexed draw, start is the first index; drawPrimitive stores the first vertex in the
    // same field.
    draw.start = startIndex;
    draw.primitiveCount = primitiveCount;
    state_->draws.push_back(std::move(draw));
    return GraphicsResult::Ok;
}

// A test can switch digests off, and then callers see NotAvailable as on a device without them.
// The digest begins from the current bindings and the back buffer's size.
GraphicsResult HeadlessGraphicsDevice::beginDigest()
{
    if (!state_->takesDigests)
        return GraphicsResult::NotAvailable;
    return digests_.begin(bound_, parameters_.backBufferWidth, parameters_.backBufferHeight);
}

GraphicsResult HeadlessGraphicsDevice::endDigest(uint64_t& digest) { return digests_.end(bound_, digest); }

GraphicsResult HeadlessGraphicsDevice::digestDraw(const DrawDigest::Draw& draw)
{
    return digests_.addDraw(draw, bound_);
}

// Tells a bound texture that its picture may differ from now on. With the back buffer bound the
// cast gives null and nothing happens.
void HeadlessGraphicsDevice::targetDrawn()
{
    if (auto* target = dynamic_cast<HeadlessTexture*>(bound_.renderTarget.get()))
        target->pictureChanged();
}

// Reads any render-target texture of this device's kind, bound or not. On refusal, pixels keeps
// what the caller had in it.
GraphicsResult HeadlessGraphicsDevice::getRenderTargetData(const std::shared_ptr<DeviceTexture>& target,
                                                           std::vector<uint32_t>& pixels)
{
    TextureDesc desc;
    auto* texture = dynamic_cast<HeadlessTexture*>(target.get());
    if (!texture || texture->levelDesc(0, desc) != GraphicsResult::Ok || !(desc.usage & Usage::RenderTarget))
        return GraphicsResult::InvalidCall;
    pixels = texture->pixels();
    return GraphicsResult::Ok;
}

// Gives width times height copies of the last clear colour, so draws never show: 800 by 600 yields
// 480000 equal pixels. Negative sizes are raised to zero first, since converting them to size_t
// would ask for an enormous vector; the result is then empty.
GraphicsResult HeadlessGraphicsDevice::getBackBufferData(std::vector<uint32_t>& pixels)
{
    pixels.assign(static_cast<size_t>(std::max(parameters_.backBufferWidth, 0)) *
                      static_cast<size_t>(std::max(parameters_.backBufferHeight, 0)),
                  backBufferColor_);
    return GraphicsResult::Ok;
}

} // namespace vx::platform
