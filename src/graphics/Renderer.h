#pragma once

#include "brask/Singleton.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"
#include "graphics/DrawItem.h"
#include "graphics/PostProcessor.h"
#include "graphics/RenderContext.h"
#include "graphics/RenderType.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "platform/graphics/GraphicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vx {

namespace platform {
class GraphicsDevice;
}

class DrawableBase;
class Effect;
class Light;
class UserInterfaceLayer;

// Draws one frame: the scene items submitted since the last frame, sorted by layer, opaque before
// transparent, by effect and (opaque only) near to far, each run of one effect begun once; the
// glowing items again into the post-processor's glow target and the bloom, when anything glows
// (otherwise the scene goes straight to the back buffer); then the user interface on top; then
// presents. Where the device keeps a copy of the back buffer, a ground (terrain and what lies on
// it) that stood still is copied from it in place of being drawn. Items are pooled: a steady scene
// allocates none.
//
// Where the device takes digests, the frame is first only added to one (every draw with all it
// reads): a frame whose digest is the last drawn frame's would draw the same pixels, so it is
// neither drawn nor presented and the window keeps showing the last one.
//
// Items submitted as changing (a turning marker) change alone from frame to frame within their
// drawables' bounds. A frame that differs from the last one drawn only in such items (the digest
// of the frame without them is the same) is drawn only over the screen region their bounds cover
// in either frame, on the kept copy of the last frame: the same pixels, for a fraction of the work.
//
// Submission, by the owner of a drawable:
//   renderer.worldTransform = world;            // and textureTransform, materialOverride,
//   drawable.submit(renderer, depth);           // currentLayer with layerLocked when needed
//   (clear layerLocked and materialOverride after, when set)
// The drawable's submit calls setSubmitter (currentDrawable and, unless layerLocked, currentLayer),
// then enqueue once per part. World and texture transforms stay as the last submitter left them.
class Renderer : public Singleton<Renderer> {
public:
    // The game uses the one instance(); tests may make more.
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Binds the game window and the interface drawn over the scene (may be null): size and
    // aspect ratio from the client area, the interface's device objects and the screen
    // rectangle, then the post-processor when post-processing is on.
    void init(platform::Window& window, UserInterfaceLayer* userInterface);
    // The window's client rectangle in screen coordinates.
    platform::Rect getClientRect() const;
    // Follows a change of the window's size; false for a minimised window (then the device is
    // not to be reset).
    bool resize();

    // Makes the drawable the current one, in its own layer unless the layer is locked; a
    // drawable's submit calls it before its enqueues.
    void setSubmitter(DrawableBase& drawable, int layer)
    {
        currentDrawable = &drawable;
        if (!layerLocked)
            currentLayer = layer;
    }
    // One item of the current drawable's; only a drawable's submit calls it.
    void enqueue(int part, Effect* effect, float depth);
    // The whole frame; false on the first call that fails (the frame is dropped). A frame the
    // same as the last one drawn is skipped (true).
    bool render();
    // One frame of a single colour (0xAARRGGBB), presented at once: what the window shows while
    // start-up still builds its first screen. False when the device fails.
    bool presentColour(uint32_t colour);
    // The next frame is drawn whatever its digest (the window's picture was lost).
    void redrawNextFrame() { drawnDigest_.reset(); }

    // Submission state.
    bool layerLocked = false;
    Effect* materialOverride = nullptr;
    Matrix43 worldTransform;
    Matrix43 textureTransform;
    DrawableBase* currentDrawable = nullptr;
    int currentLayer = RenderNormal;
    // The items enqueued while set change alone from frame to frame (a turning marker) and draw
    // nothing outside their drawables' bounds.
    bool changingItems = false;
    // Kept alive until the frame that draws their drawables is over.
    std::vector<std::shared_ptr<void>> heldObjects;
    // This frame's lights, handed over by the scene's owner with its drawables: each is applied
    // to the device, and the last directional one gives the effects their light direction in
    // place of lightDirection. Emptied when the frame ends.
    std::vector<std::shared_ptr<Light>> lights;

    float aspectRatio = 2.0f;
    int width = 0;
    int height = 0;
    Vector3 lightDirection;
    // Draw into the post-processor's targets and apply the bloom.
    bool postProcessing = true;
    // Draw frames the same as the last one drawn too (their digest is still taken), as a
    // measure of a frame's cost does.
    bool drawUnchangedFrames = false;
    // Frames skipped as the same as the last one drawn, since the start.
    uint64_t framesSkipped() const { return framesSkipped_; }
    // Draw a frame whose changing items alone changed only over their region (off: whole).
    bool redrawRegions = true;
    // Frames drawn only over their changing items' region, since the start, and the last region.
    uint64_t regionFrames() const { return regionFrames_; }
    const std::optional<platform::Rect>& lastRegion() const { return lastRegion_; }

    PostProcessor& postProcessor() { return postProcessor_; }
    // Items free for reuse.
    const std::vector<DrawItem*>& pool() const { return pool_; }
    // This frame's items, in submission order until render sorts them.
    const std::vector<DrawItem*>& frameItems() const { return frameItems_; }
    // Every item made so far: the pool grows to the largest frame and never shrinks.
    size_t itemsAllocated() const { return items_.size(); }
    // The leading items of the last frame whose kept picture was copied in place of drawing them.
    size_t groundItemsCopied() const { return groundCopied_; }
    // Forgets the kept picture of the ground: its drawables were made anew, and a new one at the
    // address of an old one would pass for it.
    void forgetKeptGround() { kept_.valid = false; }

private:
    // What the ground of a frame (its leading layers up to one) is drawn from: every item, the
    // view, and the digest of the calls that draw it. The ground does not move while the camera
    // stands, so a frame whose ground is drawn from the same as the kept picture's copies that
    // picture (colour and depth) in place of clearing the back buffer and drawing those items:
    // most of a frame's pixels on a software renderer.
    struct GroundItem {
        const DrawableBase* drawable = nullptr;
        int part = 0;
        const Effect* effect = nullptr;
        Matrix43 world;
        Matrix43 textureTransform;
        float depth = 0.0f;
        bool operator==(const GroundItem&) const = default;
    };
    struct Ground {
        bool valid = false;
        std::vector<GroundItem> items;
        Matrix44 view;
        Matrix44 projection;
        Vector3 eye;
        Vector3 light;
        // The frame's digest after the clear and the ground's items (every byte, value and picture
        // they read): a drawable changed in place, which the items cannot tell, draws another.
        // Unknown where the device takes no digest, and then the ground is never the same.
        std::optional<uint64_t> picture;
        bool sameAs(const Ground& other) const
        {
            return valid && other.valid && picture && picture == other.picture && items == other.items &&
                view == other.view && projection == other.projection && eye == other.eye && light == other.light;
        }
    };

    RenderContext buildContext() const;
    // The frame's digest when the device takes one, and on the way the pictures of its grounds;
    // or the digest of the frame without its changing items (no pictures then).
    std::optional<uint64_t> digestFrame(platform::GraphicsDevice& device, const RenderContext& context, bool glow,
                                        bool withChanging = true);
    // Draws the sorted items into the digest: the ground's layers first, the digest so far after
    // each into its picture when asked.
    void digestItems(platform::GraphicsDevice& device, std::span<DrawItem* const> items, const RenderContext& context,
                     bool pictures);
    // The back buffer's rectangle (rows from the top, clipped to it) of the changing items' bounds;
    // empty without any; none when one has no bounds or reaches behind the eye.
    std::optional<platform::Rect> changingRegion(const RenderContext& context) const;
    // Draws the frame over the region only, on the kept copy of the last frame put back and, where
    // it is this frame's, the kept ground; NoCopy (nothing drawn) when that copy is gone.
    enum class RegionDrawn { Drawn, NoCopy, Failed };
    RegionDrawn drawRegion(platform::GraphicsDevice& device, const RenderContext& context,
                           const platform::Rect& region);
    // How many of the sorted items' leading ones lie in the layers up to that one.
    static size_t leadingItems(std::span<DrawItem* const> items, int lastLayer);
    // Each run of one effect begun once; over a region, the items whose bounds miss it are left out.
    void drawList(std::span<DrawItem* const> items, const RenderContext& context);
    // The frame's sorted leading items up to the layer, with the picture they draw, into
    // `ground`; not valid when there are none or one cannot be kept (its effect changes with time
    // or has parameters to set).
    void describeGround(const RenderContext& context, int lastLayer, std::optional<uint64_t> picture,
                        Ground& ground) const;
    // Before the scene: copies the kept ground when this frame's is the same, else clears; false
    // when the clear failed.
    bool startGround(platform::GraphicsDevice& device, const RenderContext& context);
    // In the scene: draws the ground not copied as far as the largest ground that stood for two
    // frames and keeps it. Answers the leading items done.
    size_t keepGround(platform::GraphicsDevice& device, const RenderContext& context);
    // Ends the frame: its items back to the pool, held objects released.
    void finishFrame();
    bool fail(const char* message);
    // fail with the device's result named after the message: "<what>: <result>".
    bool fail(const char* what, platform::GraphicsResult result);

    // Owns every item; each is either in pool_ or in frameItems_.
    std::vector<std::unique_ptr<DrawItem>> items_;
    std::vector<DrawItem*> pool_;
    std::vector<DrawItem*> frameItems_;
    std::vector<DrawItem*> glowList_;
    platform::Window* window_ = nullptr;
    UserInterfaceLayer* userInterface_ = nullptr;
    PostProcessor postProcessor_;
    // The grounds a frame may be drawn from, largest first: the terrain with all that lies on it
    // (shadows, paths, markers), without its markers, and alone. Each with its leading layers'
    // last, this frame's and the last frame's ground and this frame's digest of it; and the ground
    // whose picture the device keeps.
    struct GroundLevel {
        explicit GroundLevel(int layer) : lastLayer(layer) {}
        int lastLayer;
        Ground now;
        Ground last;
        std::optional<uint64_t> picture;
    };
    std::array<GroundLevel, 3> grounds_{GroundLevel(RenderMarker), GroundLevel(RenderPath), GroundLevel(RenderTerrain)};
    Ground kept_;
    size_t groundCopied_ = 0;
    // The digest of the frame last drawn and presented.
    std::optional<uint64_t> drawnDigest_;
    // Of the frame last drawn: the digest without its changing items, and their region.
    std::optional<uint64_t> drawnRest_;
    std::optional<platform::Rect> drawnRegion_;
    // The digest of the frame the device keeps whole: in the frame copy, or in the back buffer
    // itself where the present leaves it.
    std::optional<uint64_t> keptFrame_;
    static constexpr int groundCopy = 0;
    static constexpr int frameCopy = 1;
    // This frame's items without the changing ones.
    std::vector<DrawItem*> restItems_;
    // The items of a list drawn over a region that can reach it.
    std::vector<DrawItem*> regionItems_;
    uint64_t regionFrames_ = 0;
    std::optional<platform::Rect> lastRegion_;
    // The view of the last frame, to tell a moving camera's frames.
    struct LastView {
        Matrix44 view;
        Matrix44 projection;
    };
    std::optional<LastView> lastView_;
    const platform::GraphicsDevice* drawnOn_ = nullptr;
    uint64_t framesSkipped_ = 0;
};

} // namespace vx
