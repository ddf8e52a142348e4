#include "graphics/Renderer.h"

#include "brask/Assert.h"
#include "brask/Camera.h"
#include "brask/EngineClock.h"
#include "brask/Trace.h"
#include "brask/math/BoundingBox.h"
#include "graphics/Device.h"
#include "graphics/DirectionalLight.h"
#include "graphics/DrawableBase.h"
#include "graphics/ScreenBounds.h"
#include "graphics/UserInterfaceLayer.h"
#include "graphics/materials/Effect.h"
#include "graphics/materials/EffectDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace vx {

using platform::GraphicsResult;

namespace {

constexpr uint32_t clearColor = 0xff000000;
constexpr uint32_t clearFlags = platform::ClearFlags::Target | platform::ClearFlags::ZBuffer;
// The frame copy is put back whole only to stand outside the region, where nothing is drawn;
// inside it the ground copy's depth or a clear comes first. Its depth is never read, so it keeps
// the colour alone (a whole screen's depth the less: 5 MB at 1280 x 1024).
constexpr auto frameCopyParts = platform::GraphicsDevice::KeptParts::Colour;

// Layer; opaque before transparent; effects together (in address order); opaque near to far.
// Items that compare equal keep their submission order (the sort is stable).
bool drawsBefore(const DrawItem* a, const DrawItem* b)
{
    if (a->layer != b->layer)
        return a->layer < b->layer;
    const bool aTransparent = a->effect->isTransparent();
    if (aTransparent != b->effect->isTransparent())
        return !aTransparent;
    if (a->effect != b->effect)
        return std::less<const Effect*>()(a->effect, b->effect);
    return !aTransparent && a->depth < b->depth;
}

// From the item's own space to clip space: its box is taken to the screen as it stands, turned
// with the item. The world box around a turned box reaches further (around a hex piece turned a
// twelfth of a turn, nearly twice the pixels).
Matrix44 toClip(const DrawItem& item, const RenderContext& context)
{
    return item.world.toMatrix4x4() * context.viewProjection;
}

} // namespace

Renderer::Renderer() : postProcessor_(postProcessing) {}

void Renderer::init(platform::Window& window, UserInterfaceLayer* userInterface)
{
    // A new window or device shows nothing drawn yet.
    drawnDigest_.reset();
    window_ = &window;
    userInterface_ = userInterface;
    const platform::Rect client = window.clientRect();
    width = client.width();
    height = client.height();
    if (height > 0)
        aspectRatio = static_cast<float>(width) / static_cast<float>(height);
    if (userInterface_) {
        userInterface_->createDeviceObjects();
        // The client area where the screen shows it, as resize gives it (not the window's outer
        // rectangle shrunk about its centre, which a title bar would put off).
        userInterface_->setScreenRect(getClientRect());
    }
    if (postProcessing)
        postProcessor_.init();
}

platform::Rect Renderer::getClientRect() const
{
    if (!window_)
        return {};
    platform::Rect rect = window_->clientRect();
    Trace::print("client %d, %d, %d, %d (%d, %d)", rect.top, rect.left, rect.bottom, rect.right, rect.width(),
                 rect.height());
    const platform::Point origin = window_->clientOrigin();
    rect.left += origin.x;
    rect.right += origin.x;
    rect.top += origin.y;
    rect.bottom += origin.y;
    return rect;
}

bool Renderer::resize()
{
    const platform::Rect rect = getClientRect();
    if (userInterface_)
        userInterface_->setScreenRect(rect);
    if (rect.width() <= 0 || rect.height() <= 0) {
        Trace::print("resize ignored -- no change");
        return false;
    }
    width = rect.width();
    height = rect.height();
    aspectRatio = static_cast<float>(width) / static_cast<float>(height);
    if (currentCamera)
        currentCamera->setScreenSize(width, height);
    Trace::print("resize to %d,%d aspect ratio: %f", width, height, static_cast<double>(aspectRatio));
    return true;
}

void Renderer::enqueue(int part, Effect* effect, float depth)
{
    Effect* material = materialOverride ? materialOverride : effect;
    // An item without a material could not be sorted or drawn.
    ASSERT(material != nullptr, "draw item without a material");
    if (!material)
        return;
    DrawItem* item = nullptr;
    if (!pool_.empty()) {
        item = pool_.back();
        pool_.pop_back();
    } else {
        items_.push_back(std::make_unique<DrawItem>());
        item = items_.back().get();
    }
    item->drawable = currentDrawable;
    item->part = part;
    item->effect = material;
    item->world = worldTransform;
    item->textureTransform = textureTransform;
    item->layer = currentLayer;
    item->depth = depth;
    item->changing = changingItems;
    frameItems_.push_back(item);
}

RenderContext Renderer::buildContext() const
{
    RenderContext context;
    if (currentCamera) {
        context.view = currentCamera->view().toMatrix4x4();
        context.projection = currentCamera->projection();
        context.viewProjection = Matrix44::multiply(context.view, context.projection);
        context.eye = currentCamera->position();
    }
    context.light = lightDirection;
    for (const auto& light : lights) {
        if (const auto* directional = dynamic_cast<const DirectionalLight*>(light.get()))
            context.light = directional->direction();
    }
    context.time = static_cast<float>(EngineClock::instance()->runningTime());
    return context;
}

void Renderer::drawList(std::span<DrawItem* const> items, const RenderContext& context)
{
    if (context.region) {
        regionItems_.clear();
        for (DrawItem* item : items) {
            const BoundingBox* local = item->drawable ? item->drawable->drawnBounds() : nullptr;
            if (!local || !outsideRegion(context.region, *local, toClip(*item, context), context.width, context.height))
                regionItems_.push_back(item);
        }
        items = regionItems_;
    }
    size_t first = 0;
    while (first < items.size()) {
        Effect* effect = items[first]->effect;
        size_t last = first + 1;
        while (last < items.size() && items[last]->effect == effect)
            ++last;
        // The drawer begins the effect once and runs every pass over the whole group.
        EffectDrawer::draw(*effect, EffectPasses::All, [&] {
            for (size_t i = first; i < last; ++i) {
                const DrawItem& item = *items[i];
                effect->setObjectParams(item.textureTransform, context, item.world, 1.0f);
                if (item.drawable)
                    item.drawable->render(item.part);
            }
        });
        first = last;
    }
}

size_t Renderer::leadingItems(std::span<DrawItem* const> items, int lastLayer)
{
    // Sorted by layer first.
    return static_cast<size_t>(std::partition_point(items.begin(), items.end(),
                                                    [lastLayer](const DrawItem* item) { return item->layer <= lastLayer; }) -
                               items.begin());
}

void Renderer::describeGround(const RenderContext& context, int lastLayer, std::optional<uint64_t> picture,
                              Ground& ground) const
{
    ground.valid = false;
    ground.items.clear();
    ground.picture = picture;
    for (const DrawItem* item : frameItems_) {
        if (item->layer > lastLayer)
            break;
        // Neither the time nor an effect's own parameters are part of the description: a picture
        // drawn with the time is never the same, and parameters waiting to be set may differ.
        if (item->effect->standardHandle(Effect::Time) || item->effect->paramsDirty)
            return;
        ground.items.push_back(
            {item->drawable, item->part, item->effect, item->world, item->textureTransform, item->depth});
    }
    ground.view = context.view;
    ground.projection = context.projection;
    ground.eye = context.eye;
    ground.light = context.light;
    ground.valid = !ground.items.empty();
}

bool Renderer::startGround(platform::GraphicsDevice& device, const RenderContext& context)
{
    groundCopied_ = 0;
    for (GroundLevel& level : grounds_)
        describeGround(context, level.lastLayer, level.picture, level.now);
    for (const GroundLevel& level : grounds_) {
        if (!level.now.sameAs(kept_))
            continue;
        if (device.restoreKeptBackBuffer(groundCopy) == GraphicsResult::Ok)
            groundCopied_ = level.now.items.size();
        else
            kept_.valid = false; // gone with a reset of the device: kept again once drawn
        break;
    }
    return groundCopied_ > 0 || device.clear(clearFlags, clearColor, 1.0f, 0) == GraphicsResult::Ok;
}

size_t Renderer::keepGround(platform::GraphicsDevice& device, const RenderContext& context)
{
    size_t done = groundCopied_;
    // Kept once it stood for two frames, so that a moving camera pays no copies; the largest
    // ground that stood (below a turning selection ring, the terrain and its shadows).
    const std::span<DrawItem* const> items(frameItems_);
    for (const GroundLevel& level : grounds_) {
        const Ground& ground = level.now;
        if (done >= ground.items.size())
            break;
        if (!ground.sameAs(level.last))
            continue;
        if (!ground.sameAs(kept_)) {
            drawList(items.subspan(done, ground.items.size() - done), context);
            done = ground.items.size();
            kept_.valid = false;
            if (device.keepBackBuffer(groundCopy) == GraphicsResult::Ok)
                kept_ = ground;
        }
        break;
    }
    for (GroundLevel& level : grounds_)
        std::swap(level.last, level.now);
    return done;
}

void Renderer::finishFrame()
{
    pool_.insert(pool_.end(), frameItems_.begin(), frameItems_.end());
    frameItems_.clear();
    glowList_.clear();
    heldObjects.clear();
    lights.clear();
}

bool Renderer::fail(const char* what, GraphicsResult result)
{
    char message[64];
    std::snprintf(message, sizeof message, "%s: %s", what, platform::resultName(result));
    return fail(message);
}

bool Renderer::fail(const char* message)
{
    Trace::print("%s", message);
    // A failed frame is dropped: its drawables may die while the device is lost, and the next
    // frame submits again anyway.
    finishFrame();
    // The device must let go of the post-processor's targets, or it could not be reset.
    if (platform::GraphicsDevice* device = Device::instance()->device()) {
        device->setDrawRegion(std::nullopt);
        device->setRenderTarget(nullptr);
    }
    return false;
}

void Renderer::digestItems(platform::GraphicsDevice& device, std::span<DrawItem* const> items,
                           const RenderContext& context, bool pictures)
{
    // The ground's layers first: the digest so far is then what names each ground's picture. A
    // frame drawn without its changing items is walked the same way, so that it matches a frame
    // that has none.
    size_t done = 0;
    for (auto level = grounds_.rbegin(); level != grounds_.rend(); ++level) {
        const size_t end = leadingItems(items, level->lastLayer);
        drawList(items.subspan(done, end - done), context);
        done = end;
        uint64_t soFar = 0;
        if (pictures && device.digestSoFar(soFar) == GraphicsResult::Ok)
            level->picture = soFar;
    }
    drawList(items.subspan(done), context);
}

std::optional<platform::Rect> Renderer::changingRegion(const RenderContext& context) const
{
    std::optional<platform::Rect> reach;
    for (const DrawItem* item : frameItems_) {
        if (!item->changing)
            continue;
        const BoundingBox* local = item->drawable ? item->drawable->drawnBounds() : nullptr;
        if (!local)
            return std::nullopt;
        const std::optional<platform::Rect> box = screenBounds(*local, toClip(*item, context), context.width, context.height);
        if (!box)
            return std::nullopt;
        reach = reach ? united(*reach, *box) : *box;
    }
    if (!reach)
        return platform::Rect{};
    // The back buffer's pixels of it.
    const auto clamp = [](int32_t at, float size) { return std::clamp(at, 0, static_cast<int32_t>(size)); };
    const platform::Rect rect{clamp(reach->left, context.width), clamp(reach->top, context.height),
                              clamp(reach->right, context.width), clamp(reach->bottom, context.height)};
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return platform::Rect{};
    return rect;
}

Renderer::RegionDrawn Renderer::drawRegion(platform::GraphicsDevice& device, const RenderContext& context,
                                           const platform::Rect& region)
{
    groundCopied_ = 0;
    device.setRenderTarget(nullptr);
    for (const auto& light : lights)
        light->apply(0);
    // The whole last frame (still in the back buffer, or put back from its copy), then
    // everything drawn again over the region alone.
    if (!device.backBufferHoldsPresentedFrame() && device.restoreKeptBackBuffer(frameCopy) != GraphicsResult::Ok) {
        keptFrame_.reset();
        return RegionDrawn::NoCopy;
    }
    if (device.setDrawRegion(region) != GraphicsResult::Ok)
        return RegionDrawn::NoCopy;
    // The kept ground where it is this frame's, as a whole frame starts; what cannot reach the
    // region is left out.
    RenderContext within = context;
    within.region = region;
    bool ok = startGround(device, context) && device.beginScene() == GraphicsResult::Ok;
    if (ok) {
        drawList(std::span<DrawItem* const>(frameItems_).subspan(groundCopied_), within);
        if (userInterface_)
            userInterface_->render(within);
        ok = device.endScene() == GraphicsResult::Ok;
    }
    // The kept copy takes the region: it is this frame again. A back buffer the present leaves
    // the frame in is that copy itself.
    if (!ok || (!device.canPresentKeepingBackBuffer() &&
                device.keepBackBuffer(frameCopy, frameCopyParts) != GraphicsResult::Ok))
        keptFrame_.reset();
    device.setDrawRegion(std::nullopt);
    return ok ? RegionDrawn::Drawn : RegionDrawn::Failed;
}

std::optional<uint64_t> Renderer::digestFrame(platform::GraphicsDevice& device, const RenderContext& context,
                                              bool glow, bool withChanging)
{
    std::span<DrawItem* const> items(frameItems_);
    if (!withChanging) {
        restItems_.clear();
        for (DrawItem* item : frameItems_)
            if (!item->changing)
                restItems_.push_back(item);
        items = restItems_;
    }
    if (device.beginDigest() != GraphicsResult::Ok)
        return std::nullopt;
    // The frame as it would be drawn without a kept ground: the picture is the same either way.
    device.setRenderTarget(nullptr);
    for (const auto& light : lights)
        light->apply(0);
    bool ok = device.clear(clearFlags, clearColor, 1.0f, 0) == GraphicsResult::Ok &&
        device.beginScene() == GraphicsResult::Ok;
    if (ok) {
        digestItems(device, items, context, withChanging);
        if (glow) {
            device.setRenderTarget(postProcessor_.glowTarget());
            device.clear(clearFlags, clearColor, 1.0f, 0);
            drawList(glowList_, context);
            postProcessor_.apply();
        }
        if (userInterface_)
            userInterface_->render(context);
        ok = device.endScene() == GraphicsResult::Ok;
    }
    uint64_t digest = 0;
    if (device.endDigest(digest) != GraphicsResult::Ok || !ok)
        return std::nullopt;
    return digest;
}

bool Renderer::render()
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device)
        return fail("render without a device");
    std::stable_sort(frameItems_.begin(), frameItems_.end(), drawsBefore);
    // Without init the post-processor has no targets to draw into. Without a glowing item the
    // glow stays black and the combination would copy the scene unchanged: the scene then goes
    // straight into the back buffer, and the glow passes and the full-screen copy are skipped.
    glowList_.clear();
    if (postProcessing && !postProcessor_.missing())
        for (DrawItem* item : frameItems_)
            if (item->effect->isGlowing())
                glowList_.push_back(item);
    const bool glow = !glowList_.empty();
    RenderContext context = buildContext();
    context.width = static_cast<float>(device->presentParameters().backBufferWidth);
    context.height = static_cast<float>(device->presentParameters().backBufferHeight);
    // A view that moved since the last frame moves every item of the world on the screen: the
    // picture is new whatever a digest would say, so none is taken (it walks the whole frame).
    const bool viewMoved = !frameItems_.empty() && lastView_ &&
        (lastView_->view != context.view || lastView_->projection != context.projection);
    lastView_ = LastView{context.view, context.projection};
    // Without a digest the grounds have no picture, and so are neither kept nor copied.
    for (GroundLevel& level : grounds_)
        level.picture.reset();
    const std::optional<uint64_t> digest = viewMoved ? std::nullopt : digestFrame(*device, context, glow);
    if (digest && digest == drawnDigest_ && device == drawnOn_ && !drawUnchangedFrames) {
        ++framesSkipped_;
        finishFrame();
        return true;
    }
    // What the frame draws but for its changing items, and where those reach on the screen.
    const bool changing = std::any_of(frameItems_.begin(), frameItems_.end(), [](const DrawItem* item) { return item->changing; });
    const std::optional<platform::Rect> region = changingRegion(context);
    std::optional<uint64_t> rest = digest;
    if (digest && changing)
        rest = glow ? std::nullopt : digestFrame(*device, context, glow, false);
    const std::optional<uint64_t> lastDrawn = drawnDigest_;
    // Unknown until this frame is presented.
    drawnDigest_.reset();
    bool drawn = false;
    // The frame is shown by a present that leaves it in the back buffer, for the next frame to
    // be drawn over where it changes.
    bool presentKeeping = false;
    // Only the changing items differ from the frame drawn last, whose copy is kept: outside their
    // region in either frame every pixel is the same, so only that region is drawn again.
    if (redrawRegions && lastDrawn && digest != lastDrawn && rest && rest == drawnRest_ && device == drawnOn_ &&
        !glow && keptFrame_ == lastDrawn && region && drawnRegion_) {
        const platform::Rect& a = *region;
        const platform::Rect& b = *drawnRegion_;
        const platform::Rect both = a.width() <= 0 ? b : b.width() <= 0 ? a : united(a, b);
        // A region over most of the screen costs as much as the whole frame, and two copies more.
        const int64_t area = int64_t{both.width()} * both.height();
        const platform::PresentParameters& screen = device->presentParameters();
        if (both.width() > 0 && both.height() > 0 &&
            2 * area < int64_t{screen.backBufferWidth} * screen.backBufferHeight) {
            switch (drawRegion(*device, context, both)) {
            case RegionDrawn::Drawn:
                drawn = true;
                if (keptFrame_)
                    keptFrame_ = digest;
                presentKeeping = keptFrame_ && device->canPresentKeepingBackBuffer();
                ++regionFrames_;
                lastRegion_ = both;
                break;
            case RegionDrawn::Failed: return fail("region draw failed");
            case RegionDrawn::NoCopy: break;
            }
        }
    }
    if (!drawn) {
        // The scene goes into the back buffer, glowing or not: its ground can be kept either way.
        device->setRenderTarget(nullptr);
        for (const auto& light : lights)
            light->apply(0);
        if (!startGround(*device, context))
            return fail("clear device failed");
        if (device->beginScene() != GraphicsResult::Ok)
            return fail("begin scene failed");
        const size_t groundDone = keepGround(*device, context);
        drawList(std::span<DrawItem* const>(frameItems_).subspan(groundDone), context);

        if (glow) {
            device->setRenderTarget(postProcessor_.glowTarget());
            device->clear(clearFlags, clearColor, 1.0f, 0);
            drawList(glowList_, context);
            postProcessor_.apply();
        }

        if (userInterface_)
            userInterface_->render(context);

        if (device->endScene() != GraphicsResult::Ok)
            return fail("end scene failed");
        // While changing items stand still on the screen, the next frames may redraw only their
        // region: the whole frame is kept for them, in the back buffer itself where a present
        // can leave it there (no copy: a whole screen's colour the less), else in a copy.
        if (changing && rest && !glow) {
            if (device->canPresentKeepingBackBuffer()) {
                presentKeeping = true;
                keptFrame_ = digest;
            } else if (keptFrame_ != digest) {
                keptFrame_.reset();
                if (device->keepBackBuffer(frameCopy, frameCopyParts) == GraphicsResult::Ok)
                    keptFrame_ = digest;
            }
        }
    }
    const GraphicsResult presented = presentKeeping ? device->presentKeepingBackBuffer() : device->present();
    if (presented != GraphicsResult::Ok)
        return fail("present failed", presented);
    drawnDigest_ = digest;
    drawnRest_ = rest;
    drawnRegion_ = region;
    drawnOn_ = device;
    finishFrame();
    return true;
}

bool Renderer::presentColour(uint32_t colour)
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device)
        return fail("present without a device");
    // The next frame is drawn whatever its digest: the window no longer shows the last one.
    drawnDigest_.reset();
    if (GraphicsResult r = device->presentColour(colour); r != GraphicsResult::Ok)
        return fail("present failed", r);
    return true;
}

} // namespace vx
