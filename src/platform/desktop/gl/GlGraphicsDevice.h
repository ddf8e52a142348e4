#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/graphics/DeviceDigest.h"
#include "platform/graphics/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace vx::platform {

class GlTexture;

// The drawing device on an OpenGL 3.3 core context. It draws into a back buffer of its own
// (colour and depth at the presentation size) that present copies to the window, so the
// window's pixel format never matters. OpenGL loses nothing, but the X server may refuse the
// window's buffers or memory (XServerErrors): from such a refusal on the device is lost (its
// presents and testCooperativeLevel answer DeviceNotReset) until a reset makes its back buffer
// and the window's buffers again; where the window itself is gone, for good (NotAvailable). A
// reset otherwise only resizes the back buffer.
class GlGraphicsDevice : public GraphicsDevice {
public:
    // programFolder: where the device's program cache keeps its files; empty for none.
    GlGraphicsDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters,
                     const std::filesystem::path& programFolder);
    ~GlGraphicsDevice() override;

    const GlProgramCache& programCache() const { return *state_->programCache; }

    GraphicsResult caps(DeviceCaps& caps) const override;
    GraphicsResult testCooperativeLevel() override;
    GraphicsResult reset(const PresentParameters& parameters) override;
    const PresentParameters& presentParameters() const override { return parameters_; }

    GraphicsResult createVertexDeclaration(const std::vector<VertexElement>& elements,
                                           std::shared_ptr<DeviceVertexDeclaration>& declaration) override;
    GraphicsResult createVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                      std::shared_ptr<DeviceVertexBuffer>& buffer) override;
    GraphicsResult createIndexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                     std::shared_ptr<DeviceIndexBuffer>& buffer) override;
    GraphicsResult createTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool,
                                 std::shared_ptr<DeviceTexture>& texture) override;
    GraphicsResult createEffect(const std::string& name, const std::string& source, EffectInclude* include,
                                std::shared_ptr<DeviceEffect>& effect, std::string& errors) override;
    GraphicsResult createFont(const FontRequest& request, std::shared_ptr<DeviceFont>& font) override;

    GraphicsResult setStreamSource(int stream, std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                                   uint32_t stride) override;
    GraphicsResult setVertexDeclaration(std::shared_ptr<DeviceVertexDeclaration> declaration) override;
    GraphicsResult setIndices(std::shared_ptr<DeviceIndexBuffer> indices) override;
    GraphicsResult setRenderTarget(std::shared_ptr<DeviceTexture> target) override;
    std::shared_ptr<DeviceTexture> renderTarget() const override { return bound_.renderTarget; }
    GraphicsResult setLight(int index, const Light& light) override;
    GraphicsResult lightEnable(int index, bool enable) override;

    GraphicsResult clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    GraphicsResult beginScene() override;
    GraphicsResult endScene() override;
    GraphicsResult present() override;
    GraphicsResult presentColour(uint32_t color) override;
    GraphicsResult keepBackBuffer(int copy = 0, KeptParts parts = KeptParts::ColourAndDepth) override;
    GraphicsResult restoreKeptBackBuffer(int copy = 0) override;
    bool canPresentKeepingBackBuffer() const override;
    GraphicsResult presentKeepingBackBuffer() override;
    bool backBufferHoldsPresentedFrame() const override { return state_->holdsPresented; }
    GraphicsResult setDrawRegion(const std::optional<Rect>& region) override;
    void trim() override;
    GraphicsResult beginDigest() override;
    GraphicsResult endDigest(uint64_t& digest) override;
    GraphicsResult digestSoFar(uint64_t& digest) const override { return digests_.soFar(digest); }

    GraphicsResult drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    GraphicsResult drawIndexedPrimitive(PrimitiveType type, int baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                        uint32_t startIndex, uint32_t primitiveCount) override;

    GraphicsResult getRenderTargetData(const std::shared_ptr<DeviceTexture>& target,
                                       std::vector<uint32_t>& pixels) override;
    GraphicsResult getBackBufferData(std::vector<uint32_t>& pixels) override;

private:
    // Whether the X server refused something since the device was made or last reset.
    bool lost() const;
    // What a present that showed its frame answers: the first since the device was made or reset
    // waits for the X server's answer (a round trip), DeviceNotReset where it refused the frame. A
    // refusal comes in when the connection is next read, perhaps frames later: a window system
    // that refuses every frame would have each reset followed by a frame that seemed shown.
    GraphicsResult presentAnswer();
    bool makeBackBuffer();
    void releaseBackBuffer();
    bool hasBackBuffer() const { return windowBackBuffer_ || backFramebuffer_ != 0; }
    // A present leaves the frame in the back buffer, every one.
    bool presentKeeps() const;
    // Presents by a copy to the window may follow: see copyToWindowReady_.
    bool copyToWindowUsable() const;
    // The window's swap; first, while no copy to the window may follow yet, whether one may after it.
    void swapWindow();
    // A present of the game's showed a frame in the window: a size change ends at the first whole
    // one (XServerErrors). The swaps of a reset are not the game's frames.
    void frameShown();
    // The framebuffer name of the back buffer (0: the window's).
    GLuint backTarget() const { return windowBackBuffer_ ? 0 : backFramebuffer_; }
    // The frame shown last, kept through a reset that changes the window's size. Shown stretched
    // to the new size before anything else (while the window's buffers still keep the old size
    // too), the window is whole from the change on: not the old picture in its corner with nothing
    // around it, for as long as the first frame at the new size takes to draw (on a software
    // renderer, a good part of a second). The device keeps its own copy of it, taken from the back
    // buffer at each present (only where the frame was written since the last): the window's
    // buffers take the new size empty, and what the window system shows of the window is not the
    // game's picture where another window lies over it, and slow to read back.
    struct ShownFrame {
        GLuint framebuffer = 0;
        GLuint colour = 0; // a texture
        int width = 0;
        int height = 0;
    };
    // Before a present of the window's own framebuffer, which the copy then holds.
    void keepShownFrame();
    // windowKeepsSize: the window's buffers still keep the old size, oldHeight rows high.
    void showStretched(bool windowKeepsSize, int oldHeight);
    void releaseShownFrame();
    struct KeptCopy;
    // Colour and, where the copy holds it, depth of the back buffer (its draw region when one is
    // set) into a kept copy, or back from it.
    void copyBackBuffer(const KeptCopy& kept, bool toKept);
    void releaseKeptCopy(KeptCopy& kept);
    void bindTarget();
    // Scissors to the draw region while the back buffer is the target; no scissor otherwise.
    void applyDrawRegion();
    GraphicsResult prepareDraw(uint32_t lastVertex);
    // Points the vertex array's attributes at the bound vertices (that buffer) with the bound
    // declaration.
    void pointAttributes(GLuint vertices);
    bool digesting() const { return digests_.active(); }
    // A real draw or clear into a render-target texture changes its picture.
    void targetDrawn();
    // Adds a draw, with what it reads, to the digest.
    GraphicsResult digestDraw(const DrawDigest::Draw& draw);

    std::shared_ptr<GlDeviceState> state_;
    PresentParameters parameters_;
    GLuint vertexArray_ = 0;
    // XServerErrors' count of refusals that lose the device, when it was made or last reset.
    uint64_t lostAt_ = 0;
    // The first present since the device was made or last reset had the X server's answer.
    bool presentAnswered_ = false;
    // The window the device draws into was found gone at a reset: the device is lost for good.
    bool windowGone_ = false;
    // The back buffer is the window's own framebuffer: drawn into directly, it is shown by the
    // swap without a copy. A back buffer of another size than the window's, or a window without
    // depth, gets a framebuffer of its own, copied to the window (flipped, scaled) at present.
    bool windowBackBuffer_ = false;
    // A copy of the frame to the window may stand in for the swap (KeepingPresent::CopyToWindow).
    // Not after the back buffer took a size, until a swap was made while the window system held
    // that size: before it the window system's buffers may be of another size than the window's,
    // and a copy names a region they do not hold (the X server refuses it). Till then, a present
    // that would keep the frame is a whole one, which does not.
    bool copyToWindowReady_ = false;
    // A quarter of the back buffer's pixels (half its width and height), where the back buffer is
    // the window's own.
    ShownFrame shown_;
    GLuint backFramebuffer_ = 0;
    GLuint backColour_ = 0;
    GLuint backDepth_ = 0;
    // The depth format of the back buffer, which its kept copy must share (a copy of depth
    // between two formats is refused).
    GLenum backDepthFormat_ = GL_DEPTH_COMPONENT16;
    // The winding GL was last told is the front one.
    GLenum frontFace_ = 0;
    // The kept copies of the back buffer, in the same formats; each made at its first keep.
    struct KeptCopy {
        GLuint framebuffer = 0;
        GLuint colour = 0; // a texture
        GLuint depth = 0;  // a renderbuffer; none in a copy of the colour alone
    };
    std::array<KeptCopy, keptCopies> kept_;
    // Where the back buffer's draws reach, rows from the top; none: everywhere.
    std::optional<Rect> drawRegion_;
    // The scene and what the draws read (of the lights, only light 0 reaches the programs): a
    // digest keeps them at its start and puts them back at its end.
    DeviceDigest::Bindings bound_;
    uint32_t enabledAttributes_ = 0;
    // What the vertex array's attributes were last pointed at: a draw from the same vertices
    // points them again only when one of these changed, as the driver then checks them all
    // anew. Held, so that no buffer or declaration made later at the same name or address
    // passes for them.
    struct Attributes {
        std::shared_ptr<DeviceVertexBuffer> stream;
        std::shared_ptr<DeviceVertexDeclaration> declaration;
        uint32_t offset = 0;
        uint32_t stride = 0;
    };
    Attributes attributes_;
    DeviceDigest digests_;
};

} // namespace vx::platform
