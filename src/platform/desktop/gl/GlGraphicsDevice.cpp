#include "platform/desktop/gl/GlGraphicsDevice.h"

#include "platform/desktop/XServerErrors.h"
#include "platform/desktop/gl/GlBuffer.h"
#include "platform/desktop/gl/GlEffect.h"
#include "platform/desktop/gl/GlFont.h"
#include "platform/desktop/gl/GlTextProgram.h"
#include "platform/desktop/gl/GlTexture.h"
#include "platform/graphics/EffectParser.h"
#include "platform/graphics/ElementDeclaration.h"

#include <epoxy/egl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx::platform {

namespace {

using GlVertexBuffer = GlBuffer<DeviceVertexBuffer>;
using GlIndexBuffer = GlBuffer<DeviceIndexBuffer>;

// The attribute location of an element; the effect programs name them through the macros of
// their prelude (POSITION, NORMAL, COLOR0, TEXCOORD0 ...).
GLint attributeLocation(uint8_t usage, uint8_t index)
{
    switch (usage) {
    case DeclUsage::Position: return index == 0 ? 0 : -1;
    case DeclUsage::BlendWeight: return index == 0 ? 1 : -1;
    case DeclUsage::BlendIndices: return index == 0 ? 2 : -1;
    case DeclUsage::Normal: return index == 0 ? 3 : -1;
    case DeclUsage::Color: return index < 2 ? 4 + index : -1;
    case DeclUsage::Tangent: return index == 0 ? 6 : -1;
    case DeclUsage::Binormal: return index == 0 ? 7 : -1;
    case DeclUsage::TexCoord: return index < 8 ? 8 + index : -1;
    default: return -1;
    }
}

struct AttributeFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
};

AttributeFormat attributeFormat(uint8_t type)
{
    switch (type) {
    case DeclType::Float1: return {1, GL_FLOAT, GL_FALSE};
    case DeclType::Float2: return {2, GL_FLOAT, GL_FALSE};
    case DeclType::Float3: return {3, GL_FLOAT, GL_FALSE};
    case DeclType::Float4: return {4, GL_FLOAT, GL_FALSE};
    // A colour word 0xAARRGGBB is B, G, R, A in memory.
    case DeclType::Color: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case DeclType::UByte4: return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case DeclType::Short2: return {2, GL_SHORT, GL_FALSE};
    case DeclType::Short4: return {4, GL_SHORT, GL_FALSE};
    case DeclType::UByte4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case DeclType::Short2N: return {2, GL_SHORT, GL_TRUE};
    case DeclType::Short4N: return {4, GL_SHORT, GL_TRUE};
    case DeclType::UShort2N: return {2, GL_UNSIGNED_SHORT, GL_TRUE};
    case DeclType::UShort4N: return {4, GL_UNSIGNED_SHORT, GL_TRUE};
    case DeclType::UDec3: return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
    case DeclType::Dec3N: return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
    case DeclType::Float16x2: return {2, GL_HALF_FLOAT, GL_FALSE};
    case DeclType::Float16x4: return {4, GL_HALF_FLOAT, GL_FALSE};
    default: return {0, 0, GL_FALSE};
    }
}

GLenum primitiveMode(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleList: return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// The size of the surface GL draws the window into. SDL's offscreen driver draws into a surface of
// the size the window was made with, whatever size the window is given later; the other drivers'
// surfaces follow the window.
void windowSurfaceSize(SDL_Window* window, int& width, int& height)
{
    SDL_GL_GetDrawableSize(window, &width, &height);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "offscreen" || !epoxy_has_egl())
        return;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0;
    EGLint h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h)) {
        width = w;
        height = h;
    }
}

// The depth bits of the window's own framebuffer (the context's current one), 0 without depth.
GLint windowDepthBits()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    GLint bits = 0;
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    // A driver that cannot say leaves an error behind, which the next call would report as its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    return bits;
}

// Whether the window's own framebuffer, as the window system has sized its buffers, reaches the
// pixel (rows from the bottom). GL tells no such size: a copy of that one pixel does, as a copy
// leaves alone what falls outside its source. Marked twice, so that no colour of the pixel's
// passes for the mark. The copy also has the buffers take the window's size where a swap since
// asked them to.
bool windowFramebufferReaches(int x, int y)
{
    GLuint colour = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glDisable(GL_SCISSOR_TEST);
    bool reached = false;
    for (const uint32_t mark : {0u, 0xffffffffu}) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const GLfloat level = mark ? 1.0f : 0.0f;
        glClearColor(level, level, level, level);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBlitFramebuffer(x, y, x + 1, y + 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        uint32_t pixel = mark;
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        reached = reached || pixel != mark;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    return reached;
}

// Whether the window's own framebuffer is still of the old size, not yet of the window's (one of
// the two; of the same size, it is).
bool windowFramebufferKeepsSize(int oldWidth, int oldHeight, int width, int height)
{
    if (oldHeight != height)
        return windowFramebufferReaches(0, std::max(oldHeight, height) - 1) == (oldHeight > height);
    if (oldWidth != width)
        return windowFramebufferReaches(std::max(oldWidth, width) - 1, 0) == (oldWidth > width);
    return true;
}

} // namespace

GlGraphicsDevice::GlGraphicsDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters,
                                   const std::filesystem::path& programFolder)
    : state_(std::make_shared<GlDeviceState>(std::move(context))), parameters_(parameters),
      lostAt_(XServerErrors::instance().lostCount())
{
    state_->context->makeCurrent();
    state_->programCache = std::make_unique<GlProgramCache>(programFolder);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    makeBackBuffer();
    bindTarget();
}

GlGraphicsDevice::~GlGraphicsDevice()
{
    state_->context->makeCurrent();
    state_->textProgram.reset();
    releaseBackBuffer();
    releaseShownFrame();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray_);
    state_->deviceAlive = false;
}

bool GlGraphicsDevice::makeBackBuffer()
{
    int width = parameters_.backBufferWidth;
    int height = parameters_.backBufferHeight;
    if (width <= 0 || height <= 0) {
        SDL_GL_GetDrawableSize(state_->context->window(), &width, &height);
        parameters_.backBufferWidth = width;
        parameters_.backBufferHeight = height;
    }
    if (width <= 0 || height <= 0)
        return false;
    // Nothing of a back buffer just made is in the copy of the frame shown.
    state_->writtenSincePresent = Rect{0, 0, width, height};
    // The window's own framebuffer when it is of the back buffer's size: a copy of every frame
    // into the window is a pass over the whole screen, on a software renderer a sixth of a frame.
    int windowWidth = 0;
    int windowHeight = 0;
    windowSurfaceSize(state_->context->window(), windowWidth, windowHeight);
    const GLint depthBits = windowDepthBits();
    if (width == windowWidth && height == windowHeight && depthBits >= 16) {
        windowBackBuffer_ = true;
        backDepthFormat_ = depthBits >= 32 ? GL_DEPTH_COMPONENT32 : depthBits >= 24 ? GL_DEPTH_COMPONENT24
                                                                                    : GL_DEPTH_COMPONENT16;
        return true;
    }
    backDepthFormat_ = GL_DEPTH_COMPONENT16;
    glGenRenderbuffers(1, &backColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, backColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &backDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, backDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, backDepthFormat_, width, height);
    glGenFramebuffers(1, &backFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlGraphicsDevice::releaseBackBuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (backFramebuffer_)
        glDeleteFramebuffers(1, &backFramebuffer_);
    if (backColour_)
        glDeleteRenderbuffers(1, &backColour_);
    if (backDepth_)
        glDeleteRenderbuffers(1, &backDepth_);
    backFramebuffer_ = backColour_ = backDepth_ = 0;
    windowBackBuffer_ = false;
    copyToWindowReady_ = false;
    state_->holdsPresented = false;
    for (KeptCopy& kept : kept_)
        releaseKeptCopy(kept);
}

void GlGraphicsDevice::releaseKeptCopy(KeptCopy& kept)
{
    if (kept.framebuffer)
        glDeleteFramebuffers(1, &kept.framebuffer);
    if (kept.colour)
        glDeleteTextures(1, &kept.colour);
    if (kept.depth)
        glDeleteRenderbuffers(1, &kept.depth);
    kept = {};
}

void GlGraphicsDevice::copyBackBuffer(const KeptCopy& kept, bool toKept)
{
    // The draw region's rectangle, or all of it, rows from the top. Named by its corners rather
    // than by a scissor: a copy of like pixels without one is a plain copy of memory on a software
    // renderer, with one a draw over every pixel.
    const GLint width = parameters_.backBufferWidth;
    const GLint height = parameters_.backBufferHeight;
    GLint x0 = 0;
    GLint x1 = width;
    GLint top = 0;
    GLint bottom = height;
    if (drawRegion_) {
        x0 = std::clamp(drawRegion_->left, 0, width);
        x1 = std::clamp(drawRegion_->right, 0, width);
        top = std::clamp(drawRegion_->top, 0, height);
        bottom = std::clamp(drawRegion_->bottom, 0, height);
        if (x0 >= x1 || top >= bottom)
            return;
    }
    // The window's own framebuffer counts its rows from the bottom, an own back buffer from the
    // top. A kept copy holds its rows as the back buffer holds them in memory, top row first: of
    // the window's framebuffer it is the picture upside down, named by a rectangle given upside
    // down. Each copy then moves rows to where they lie in memory, which a software renderer does
    // as a plain copy, where a turned copy is a draw over every pixel (ten times the cost).
    const GLint backY0 = windowBackBuffer_ ? height - bottom : top;
    const GLint backY1 = windowBackBuffer_ ? height - top : bottom;
    const GLint keptY0 = windowBackBuffer_ ? bottom : top;
    const GLint keptY1 = windowBackBuffer_ ? top : bottom;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toKept ? backTarget() : kept.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toKept ? kept.framebuffer : backTarget());
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const GLbitfield parts = kept.depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    if (toKept)
        glBlitFramebuffer(x0, backY0, x1, backY1, x0, keptY0, x1, keptY1, parts, GL_NEAREST);
    else
        glBlitFramebuffer(x0, keptY0, x1, keptY1, x0, backY0, x1, backY1, parts, GL_NEAREST);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

GraphicsResult GlGraphicsDevice::keepBackBuffer(int copy, KeptParts parts)
{
    if (copy < 0 || copy >= keptCopies)
        return GraphicsResult::InvalidCall;
    if (!hasBackBuffer() || digesting())
        return GraphicsResult::NotAvailable;
    state_->context->makeCurrent();
    KeptCopy& kept = kept_[static_cast<size_t>(copy)];
    const bool depth = parts == KeptParts::ColourAndDepth;
    if (kept.framebuffer && (kept.depth != 0) != depth)
        releaseKeptCopy(kept);
    if (!kept.framebuffer) {
        // Of the colour formats that hold the same, the back buffer's own: a copy between two
        // formats is a draw over every pixel on a software renderer. The window's framebuffer
        // holds its bytes blue first there; an unsized format named with that order gets it.
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glGenTextures(1, &kept.colour);
        glBindTexture(GL_TEXTURE_2D, kept.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, windowBackBuffer_ ? GL_RGBA : GL_RGBA8, parameters_.backBufferWidth,
                     parameters_.backBufferHeight, 0, windowBackBuffer_ ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        if (depth) {
            glGenRenderbuffers(1, &kept.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, kept.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, backDepthFormat_, parameters_.backBufferWidth,
                                  parameters_.backBufferHeight);
        }
        glGenFramebuffers(1, &kept.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.colour, 0);
        if (depth)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, kept.depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        bindTarget();
        if (!complete)
            return GraphicsResult::Failed;
    }
    copyBackBuffer(kept, true);
    bindTarget();
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

GraphicsResult GlGraphicsDevice::restoreKeptBackBuffer(int copy)
{
    if (copy < 0 || copy >= keptCopies)
        return GraphicsResult::InvalidCall;
    const KeptCopy& kept = kept_[static_cast<size_t>(copy)];
    if (!hasBackBuffer() || !kept.framebuffer || digesting())
        return GraphicsResult::NotAvailable;
    state_->context->makeCurrent();
    copyBackBuffer(kept, false);
    state_->backBufferWritten(drawRegion_.value_or(Rect{0, 0, parameters_.backBufferWidth, parameters_.backBufferHeight}));
    bindTarget();
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

bool GlGraphicsDevice::lost() const { return XServerErrors::instance().lostCount() != lostAt_; }

GraphicsResult GlGraphicsDevice::presentAnswer()
{
    if (presentAnswered_)
        return GraphicsResult::Ok;
    presentAnswered_ = true;
    XServerErrors::instance().answerAll();
    return lost() ? GraphicsResult::DeviceNotReset : GraphicsResult::Ok;
}

void GlGraphicsDevice::frameShown()
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state_->context->window(), &width, &height);
    XServerErrors::instance().frameShown(width == parameters_.backBufferWidth && height == parameters_.backBufferHeight);
}

GraphicsResult GlGraphicsDevice::testCooperativeLevel()
{
    if (windowGone_)
        return GraphicsResult::NotAvailable;
    return lost() ? GraphicsResult::DeviceNotReset : GraphicsResult::Ok;
}

bool GlGraphicsDevice::presentKeeps() const
{
    // The device's own back buffer is only copied to the window.
    return parameters_.keepPresentedFrame && hasBackBuffer() &&
           (!windowBackBuffer_ || state_->context->keepingPresent() == KeepingPresent::Swap);
}

bool GlGraphicsDevice::canPresentKeepingBackBuffer() const
{
    return presentKeeps() || copyToWindowUsable();
}

bool GlGraphicsDevice::copyToWindowUsable() const
{
    return parameters_.keepPresentedFrame && windowBackBuffer_ &&
           state_->context->keepingPresent() == KeepingPresent::CopyToWindow;
}

void GlGraphicsDevice::swapWindow()
{
    // One question of the X server after each size change, none on the frames after.
    if (!copyToWindowReady_ && copyToWindowUsable())
        copyToWindowReady_ = windowSystemHoldsSize(parameters_.backBufferWidth, parameters_.backBufferHeight);
    SDL_GL_SwapWindow(state_->context->window());
}

GraphicsResult GlGraphicsDevice::presentKeepingBackBuffer()
{
    if (bound_.inScene || digesting())
        return GraphicsResult::InvalidCall;
    if (!canPresentKeepingBackBuffer())
        return GraphicsResult::NotAvailable;
    if (lost())
        return GraphicsResult::DeviceNotReset;
    if (presentKeeps())
        return present();
    // A size change not yet followed by the window system, or one the window knows of and the
    // device does not yet (its event still to come): the frame is presented whole, and the back
    // buffer is not counted on after it.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(state_->context->window(), &windowWidth, &windowHeight);
    if (!copyToWindowReady_ || windowWidth != parameters_.backBufferWidth ||
        windowHeight != parameters_.backBufferHeight)
        return present();
    state_->context->makeCurrent();
    keepShownFrame();
    copyBackBufferToWindow(parameters_.backBufferWidth, parameters_.backBufferHeight);
    state_->holdsPresented = true;
    frameShown();
    bindTarget();
    if (glGetError() != GL_NO_ERROR)
        return GraphicsResult::Failed;
    return presentAnswer();
}

GraphicsResult GlGraphicsDevice::setDrawRegion(const std::optional<Rect>& region)
{
    if (region && (region->width() <= 0 || region->height() <= 0))
        return GraphicsResult::InvalidCall;
    drawRegion_ = region;
    if (digesting())
        return GraphicsResult::Ok;
    bindTarget();
    return GraphicsResult::Ok;
}

void GlGraphicsDevice::applyDrawRegion()
{
    const bool toBackBuffer = state_->targetFramebuffer == backTarget();
    state_->targetRegion = toBackBuffer ? drawRegion_ : std::nullopt;
    if (!state_->targetRegion) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = *state_->targetRegion;
    glEnable(GL_SCISSOR_TEST);
    // The window's own framebuffer counts its rows from the bottom, an own back buffer from the top.
    glScissor(r.left, windowBackBuffer_ ? parameters_.backBufferHeight - r.bottom : r.top, r.width(), r.height());
}

GraphicsResult GlGraphicsDevice::beginDigest()
{
    return digests_.begin(bound_, parameters_.backBufferWidth, parameters_.backBufferHeight);
}

GraphicsResult GlGraphicsDevice::endDigest(uint64_t& digest)
{
    GraphicsResult r = digests_.end(bound_, digest);
    if (r == GraphicsResult::Ok)
        bindTarget();
    return r;
}

GraphicsResult GlGraphicsDevice::digestDraw(const DrawDigest::Draw& draw) { return digests_.addDraw(draw, bound_); }

void GlGraphicsDevice::targetDrawn()
{
    if (auto* target = dynamic_cast<GlTexture*>(bound_.renderTarget.get()))
        target->pictureChanged();
}

void GlGraphicsDevice::bindTarget()
{
    state_->context->makeCurrent();
    state_->backFramebuffer = backTarget();
    auto* target = dynamic_cast<GlTexture*>(bound_.renderTarget.get());
    TextureDesc desc;
    if (target && target->levelDesc(0, desc) == GraphicsResult::Ok) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        state_->targetFramebuffer = target->framebuffer();
        state_->targetWidth = desc.width;
        state_->targetHeight = desc.height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, backTarget());
        state_->targetFramebuffer = backTarget();
        state_->targetWidth = parameters_.backBufferWidth;
        state_->targetHeight = parameters_.backBufferHeight;
    }
    glViewport(0, 0, state_->targetWidth, state_->targetHeight);
    applyDrawRegion();
}

GraphicsResult GlGraphicsDevice::caps(DeviceCaps& caps) const
{
    // OpenGL 3.3 core offers everything shader model 3 did.
    caps.vertexShaderVersion = vertexShaderVersion(3, 0);
    caps.pixelShaderVersion = pixelShaderVersion(3, 0);
    GLint size = 0;
    state_->context->makeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    caps.maxTextureWidth = caps.maxTextureHeight = size;
    caps.powerOfTwoSides = false;
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::reset(const PresentParameters& parameters)
{
    if (digesting())
        return GraphicsResult::InvalidCall;
    if (windowGone_)
        return GraphicsResult::NotAvailable;
    state_->context->makeCurrent();
    // After a refusal that lost the device, whether its window still stands (a question of the X
    // server at such a reset only): gone, nothing drawn could ever be shown again.
    if (lost() && !windowSystemHoldsWindow()) {
        windowGone_ = true;
        return GraphicsResult::NotAvailable;
    }
    lostAt_ = XServerErrors::instance().lostCount();
    presentAnswered_ = false;
    digests_.reset();
    const bool wasWindows = windowBackBuffer_;
    const int oldWidth = parameters_.backBufferWidth;
    const int oldHeight = parameters_.backBufferHeight;
    // Where the window's size changed under the device, the frame shown last is shown stretched
    // to the new size (showStretched), from the device's own copy of it.
    bool stretch = false;
    bool windowKeepsSize = false;
    int windowWidth = 0;
    int windowHeight = 0;
    windowSurfaceSize(state_->context->window(), windowWidth, windowHeight);
    if (wasWindows && (windowWidth != oldWidth || windowHeight != oldHeight)) {
        windowKeepsSize = windowFramebufferKeepsSize(oldWidth, oldHeight, windowWidth, windowHeight);
        stretch = true;
    }
    releaseBackBuffer();
    parameters_ = parameters;
    bound_.inScene = false;
    bound_.renderTarget.reset();
    const bool ok = makeBackBuffer();
    const bool resized = oldWidth != parameters_.backBufferWidth || oldHeight != parameters_.backBufferHeight;
    // The window system gives the window's buffers its new size only at a swap: the frames drawn
    // before one would go into buffers of the old size, cut off or shown out of place. The swaps
    // show the frame shown last stretched (showStretched). From the device's own back buffer, the
    // swap shows the window's, the last frame scaled to it.
    if (ok && windowBackBuffer_ && (!wasWindows || resized)) {
        if (stretch)
            showStretched(windowKeepsSize, oldHeight);
        else if (!wasWindows)
            swapWindow();
    }
    // Presents from a back buffer of the device's own leave the copy behind: it no longer holds
    // the frame shown.
    if (!windowBackBuffer_)
        releaseShownFrame();
    bindTarget();
    return ok ? GraphicsResult::Ok : GraphicsResult::InvalidCall;
}

void GlGraphicsDevice::keepShownFrame()
{
    std::optional<Rect> written = std::exchange(state_->writtenSincePresent, std::nullopt);
    if (!windowBackBuffer_)
        return;
    const int width = parameters_.backBufferWidth;
    const int height = parameters_.backBufferHeight;
    // Half the back buffer's width and height (at least a pixel): the copy is only ever shown
    // stretched, for the frame or two of a growth, so a quarter of the memory and of each
    // present's copy buys nothing a player sees. A copy pixel stands for the back buffer's two by
    // two block at twice its place (an odd last row or column left out), which linear filtering
    // averages.
    const int copyWidth = std::max(1, width / 2);
    const int copyHeight = std::max(1, height / 2);
    if (shown_.width != copyWidth || shown_.height != copyHeight) {
        releaseShownFrame();
        // Rows from the bottom as the back buffer's, and without alpha, as the window's
        // framebuffer has none.
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glGenTextures(1, &shown_.colour);
        glBindTexture(GL_TEXTURE_2D, shown_.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, copyWidth, copyHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        glGenFramebuffers(1, &shown_.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shown_.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shown_.colour, 0);
        shown_.width = copyWidth;
        shown_.height = copyHeight;
        written = Rect{0, 0, width, height};
    }
    if (!written)
        return;
    // The copy's pixels the written part reaches, each taken from its whole block: a region's
    // copy then matches the whole frame's where it lies.
    const GLint x0 = std::clamp(written->left, 0, width) / 2;
    const GLint x1 = std::min((std::clamp(written->right, 0, width) + 1) / 2, copyWidth);
    const GLint y0 = (height - std::clamp(written->bottom, 0, height)) / 2;
    const GLint y1 = std::min((height - std::clamp(written->top, 0, height) + 1) / 2, copyHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shown_.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    // A back buffer of a single row or column is read as it is.
    const GLint scaleX = width / copyWidth >= 2 ? 2 : 1;
    const GLint scaleY = height / copyHeight >= 2 ? 2 : 1;
    glBlitFramebuffer(x0 * scaleX, y0 * scaleY, x1 * scaleX, y1 * scaleY, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

void GlGraphicsDevice::showStretched(bool windowKeepsSize, int oldHeight)
{
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!shown_.framebuffer) {
        // Nothing shown by the device yet: a swap has the buffers take the window's size all the
        // same, showing nothing of what they held.
        if (windowKeepsSize) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            swapWindow();
        }
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_.framebuffer);
    const int width = parameters_.backBufferWidth;
    const int height = parameters_.backBufferHeight;
    // Into the window's buffers at their old size first, which the swap shows: the stretched
    // frame's top left corner, each pixel at its place in the window (their rows count from the
    // bottom, so the frame's top row goes to their top), whatever lies beyond them left as the
    // window was. That swap has the buffers take the window's size.
    if (windowKeepsSize) {
        glBlitFramebuffer(0, 0, shown_.width, shown_.height, 0, oldHeight - height, width, oldHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        swapWindow();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    glBlitFramebuffer(0, 0, shown_.width, shown_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    swapWindow();
}

void GlGraphicsDevice::releaseShownFrame()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (shown_.framebuffer)
        glDeleteFramebuffers(1, &shown_.framebuffer);
    if (shown_.colour)
        glDeleteTextures(1, &shown_.colour);
    shown_ = {};
}

GraphicsResult GlGraphicsDevice::createVertexDeclaration(const std::vector<VertexElement>& elements,
                                                         std::shared_ptr<DeviceVertexDeclaration>& declaration)
{
    return ElementDeclaration::make(elements, declaration);
}

GraphicsResult GlGraphicsDevice::createVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                                    std::shared_ptr<DeviceVertexBuffer>& buffer)
{
    buffer.reset();
    if (bytes == 0)
        return GraphicsResult::InvalidCall;
    buffer = std::make_shared<GlVertexBuffer>(state_, bytes, usage, pool);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::createIndexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                                   std::shared_ptr<DeviceIndexBuffer>& buffer)
{
    buffer.reset();
    if (bytes == 0 || bytes % 2 != 0)
        return GraphicsResult::InvalidCall;
    buffer = std::make_shared<GlIndexBuffer>(state_, bytes, usage, pool);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::createTexture(int width, int height, int levels, uint32_t usage, PixelFormat format,
                                               Pool pool, std::shared_ptr<DeviceTexture>& texture)
{
    texture.reset();
    if (width <= 0 || height <= 0 || levels < 0 || bytesPerPixel(format) == 0)
        return GraphicsResult::InvalidCall;
    if ((usage & Usage::RenderTarget) && (pool != Pool::Default || levels != 1))
        return GraphicsResult::InvalidCall;
    auto made = std::make_shared<GlTexture>(state_, width, height, levels, usage, format, pool);
    if (!made->valid())
        return GraphicsResult::NotAvailable;
    texture = std::move(made);
    bindTarget();
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::createEffect(const std::string& name, const std::string& source,
                                              EffectInclude* include, std::shared_ptr<DeviceEffect>& effect,
                                              std::string& errors)
{
    effect.reset();
    EffectDescription description;
    GraphicsResult r = EffectParser::parse(name, source, include, description, errors);
    if (r != GraphicsResult::Ok)
        return r;
    auto made = GlEffect::create(state_, std::move(description), errors);
    if (!made)
        return GraphicsResult::InvalidData;
    made->setDigest(digests_.digest());
    effect = std::move(made);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::createFont(const FontRequest& request, std::shared_ptr<DeviceFont>& font)
{
    font.reset();
    auto raster = FontLibrary::instance().font(request);
    if (!raster)
        return GraphicsResult::NotAvailable;
    auto made = std::make_shared<GlFont>(state_, std::move(raster));
    made->setDigest(digests_.digest());
    font = std::move(made);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::setStreamSource(int stream, std::shared_ptr<DeviceVertexBuffer> buffer,
                                                 uint32_t offset, uint32_t stride)
{
    // A buffer of another (released) device has no name here.
    auto* gl = dynamic_cast<GlVertexBuffer*>(buffer.get());
    if (stream != 0 || (buffer && (!gl || !gl->madeBy(*state_))))
        return GraphicsResult::InvalidCall;
    bound_.stream = std::move(buffer);
    bound_.streamOffset = offset;
    bound_.stride = stride;
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::setVertexDeclaration(std::shared_ptr<DeviceVertexDeclaration> declaration)
{
    if (!declaration)
        return GraphicsResult::InvalidCall;
    bound_.declaration = std::move(declaration);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::setIndices(std::shared_ptr<DeviceIndexBuffer> indices)
{
    auto* gl = dynamic_cast<GlIndexBuffer*>(indices.get());
    if (indices && (!gl || !gl->madeBy(*state_)))
        return GraphicsResult::InvalidCall;
    bound_.indices = std::move(indices);
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::setRenderTarget(std::shared_ptr<DeviceTexture> target)
{
    if (target) {
        auto* texture = dynamic_cast<GlTexture*>(target.get());
        if (!texture || !texture->framebuffer() || !texture->madeBy(*state_))
            return GraphicsResult::InvalidCall;
    }
    bound_.renderTarget = std::move(target);
    if (digesting()) {
        digests_.setTarget(bound_.renderTarget.get());
        return GraphicsResult::Ok;
    }
    bindTarget();
    targetDrawn();
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::setLight(int index, const Light& light)
{
    if (index < 0)
        return GraphicsResult::InvalidCall;
    // Only light 0 reaches the programs (vx_light0Direction, vx_light0Diffuse); others are kept
    // by no one, as nothing draws with them.
    if (index == 0)
        bound_.lights[0] = light;
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::lightEnable(int index, bool enable)
{
    if (index < 0)
        return GraphicsResult::InvalidCall;
    if (index == 0)
        bound_.lightsEnabled[0] = enable;
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::clear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    if (digesting()) {
        digests_.digest()->addClear(flags, color, z, stencil);
        return GraphicsResult::Ok;
    }
    targetDrawn();
    bindTarget();
    state_->targetWritten();
    GLbitfield mask = 0;
    if (flags & ClearFlags::Target) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 24) & 0xFF) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & ClearFlags::ZBuffer) {
        if (auto* target = dynamic_cast<GlTexture*>(bound_.renderTarget.get()))
            target->useDepth();
        // A pass may have turned depth writes off; clearing must reach the depth buffer anyway.
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & ClearFlags::Stencil) {
        glClearStencil(static_cast<GLint>(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Within the draw region only, as bindTarget left the scissor.
    glClear(mask);
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

GraphicsResult GlGraphicsDevice::beginScene()
{
    if (bound_.inScene)
        return GraphicsResult::InvalidCall;
    bound_.inScene = true;
    // Whatever the scene draws into the back buffer (text too) goes over the presented frame.
    if (!bound_.renderTarget && !digesting())
        state_->holdsPresented = false;
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsDevice::endScene()
{
    if (!bound_.inScene)
        return GraphicsResult::InvalidCall;
    bound_.inScene = false;
    return GraphicsResult::Ok;
}

void GlGraphicsDevice::trim()
{
    if (!state_->deviceAlive)
        return;
    state_->context->makeCurrent();
    // The driver keeps its compiler's built-in functions (megabytes) from a context's first compile
    // until told; a start without stored programs compiles them all. GL 3.3 may lack the call.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
}

GraphicsResult GlGraphicsDevice::present()
{
    if (bound_.inScene || digesting())
        return GraphicsResult::InvalidCall;
    if (lost())
        return GraphicsResult::DeviceNotReset;
    state_->context->makeCurrent();
    keepShownFrame();
    if (windowBackBuffer_) {
        swapWindow();
        state_->holdsPresented = presentKeeps();
        frameShown();
        bindTarget();
        return presentAnswer();
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state_->context->window(), &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The back buffer holds rows from the top; the window counts them from the bottom. At the
    // same size every pixel is a texel's own, which the nearest texel gives for less than a
    // filter does (on a software renderer, a pass over the whole screen each frame).
    const bool sameSize = width == parameters_.backBufferWidth && height == parameters_.backBufferHeight;
    glBlitFramebuffer(0, 0, parameters_.backBufferWidth, parameters_.backBufferHeight, 0, height, width, 0,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(state_->context->window());
    state_->holdsPresented = presentKeeps();
    // Scaled to the window, whatever its size.
    XServerErrors::instance().frameShown(true);
    bindTarget();
    return presentAnswer();
}

GraphicsResult GlGraphicsDevice::presentColour(uint32_t color)
{
    if (bound_.inScene || digesting())
        return GraphicsResult::InvalidCall;
    if (lost())
        return GraphicsResult::DeviceNotReset;
    bound_.renderTarget.reset();
    if (GraphicsResult r = clear(ClearFlags::Target | ClearFlags::ZBuffer, color, 1.0f, 0); r != GraphicsResult::Ok)
        return r;
    // The window's own buffer is cleared to the colour in place of the flipped copy of the back
    // buffer: the driver builds that copy's program at its first use, a start's longest wait for
    // its first frame.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    keepShownFrame();
    swapWindow();
    state_->holdsPresented = presentKeeps();
    frameShown();
    bindTarget();
    if (glGetError() != GL_NO_ERROR)
        return GraphicsResult::Failed;
    return presentAnswer();
}

GraphicsResult GlGraphicsDevice::prepareDraw(uint32_t lastVertex)
{
    const GlProgram* program = state_->activeProgram;
    auto* vertices = dynamic_cast<GlVertexBuffer*>(bound_.stream.get());
    if (!bound_.inScene || !program || !vertices || !bound_.declaration || bound_.stride == 0 || vertices->isLocked())
        return GraphicsResult::InvalidCall;
    if (bound_.streamOffset + static_cast<uint64_t>(lastVertex) * bound_.stride > vertices->size())
        return GraphicsResult::InvalidCall;
    state_->context->makeCurrent();
    if (state_->passUsesDepth)
        if (auto* target = dynamic_cast<GlTexture*>(bound_.renderTarget.get()))
            target->useDepth();
    glBindVertexArray(vertexArray_);
    if (attributes_.stream != bound_.stream || attributes_.declaration != bound_.declaration ||
        attributes_.offset != bound_.streamOffset || attributes_.stride != bound_.stride) {
        pointAttributes(vertices->id());
        attributes_ = {bound_.stream, bound_.declaration, bound_.streamOffset, bound_.stride};
    }
    if (program->targetSize >= 0)
        glUniform2f(program->targetSize, static_cast<float>(state_->targetWidth), static_cast<float>(state_->targetHeight));
    if (program->toWindow >= 0)
        glUniform1i(program->toWindow, state_->targetIsWindow() ? 1 : 0);
    if (state_->passCull != CullMode::None) {
        // GL winds faces as its rows count, from the bottom: in a target whose rows run from the
        // top, the screen's counter-clockwise is GL's clockwise; the window keeps the screen's.
        const bool cullsCounterClockwise = state_->passCull == CullMode::CounterClockwise;
        const GLenum front = cullsCounterClockwise == state_->targetIsWindow() ? GL_CW : GL_CCW;
        if (front != frontFace_) {
            glFrontFace(front);
            frontFace_ = front;
        }
    }
    const Light light0 = bound_.light(0);
    if (program->light0Direction >= 0)
        glUniform3fv(program->light0Direction, 1, light0.direction.data());
    if (program->light0Diffuse >= 0)
        glUniform4f(program->light0Diffuse, light0.diffuse.x, light0.diffuse.y, light0.diffuse.z, light0.diffuse.w);
    if (program->light0Enabled >= 0)
        glUniform1i(program->light0Enabled, bound_.lightEnabled(0) ? 1 : 0);
    return GraphicsResult::Ok;
}

void GlGraphicsDevice::pointAttributes(GLuint vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    uint32_t enabled = 0;
    uint8_t seen[256] = {};
    for (const auto& e : bound_.declaration->elements()) {
        const GLint location = attributeLocation(e.usage, seen[e.usage]++);
        const AttributeFormat f = attributeFormat(e.type);
        if (location < 0 || f.size == 0)
            continue;
        glVertexAttribPointer(static_cast<GLuint>(location), f.size, f.type, f.normalized,
                              static_cast<GLsizei>(bound_.stride),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(bound_.streamOffset + e.offset)));
        enabled |= 1u << location;
    }
    for (GLuint i = 0; i < 16; ++i) {
        const bool on = (enabled >> i) & 1u;
        if (on != (((enabledAttributes_ >> i) & 1u) != 0)) {
            if (on)
                glEnableVertexAttribArray(i);
            else
                glDisableVertexAttribArray(i);
        }
    }
    enabledAttributes_ = enabled;
}

GraphicsResult GlGraphicsDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    const uint32_t count = primitiveVertexCount(type, primitiveCount);
    if (primitiveCount == 0)
        return GraphicsResult::InvalidCall;
    if (digesting())
        return digestDraw({.type = static_cast<uint32_t>(type), .start = startVertex, .primitiveCount = primitiveCount});
    targetDrawn();
    state_->targetWritten();
    GraphicsResult r = prepareDraw(startVertex + count);
    if (r != GraphicsResult::Ok)
        return r;
    glDrawArrays(primitiveMode(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(count));
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

GraphicsResult GlGraphicsDevice::drawIndexedPrimitive(PrimitiveType type, int baseVertex, uint32_t minIndex,
                                                      uint32_t vertexCount, uint32_t startIndex,
                                                      uint32_t primitiveCount)
{
    auto* indices = dynamic_cast<GlIndexBuffer*>(bound_.indices.get());
    const uint32_t count = primitiveVertexCount(type, primitiveCount);
    if (primitiveCount == 0 || vertexCount == 0 || baseVertex < 0 || !indices || indices->isLocked() ||
        (static_cast<uint64_t>(startIndex) + count) * 2 > indices->size())
        return GraphicsResult::InvalidCall;
    if (digesting())
        return digestDraw({.type = static_cast<uint32_t>(type),
                           .indexed = true,
                           .baseVertex = baseVertex,
                           .minIndex = minIndex,
                           .vertexCount = vertexCount,
                           .start = startIndex,
                           .primitiveCount = primitiveCount});
    targetDrawn();
    state_->targetWritten();
    GraphicsResult r = prepareDraw(static_cast<uint32_t>(baseVertex) + minIndex + vertexCount);
    if (r != GraphicsResult::Ok)
        return r;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->id());
    const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2);
    if (baseVertex == 0)
        glDrawRangeElements(primitiveMode(type), minIndex, minIndex + vertexCount - 1, static_cast<GLsizei>(count),
                            GL_UNSIGNED_SHORT, offset);
    else
        glDrawElementsBaseVertex(primitiveMode(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, offset, baseVertex);
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

GraphicsResult GlGraphicsDevice::getRenderTargetData(const std::shared_ptr<DeviceTexture>& target,
                                                     std::vector<uint32_t>& pixels)
{
    auto* texture = dynamic_cast<GlTexture*>(target.get());
    TextureDesc desc;
    if (digesting() || !texture || !texture->framebuffer() || texture->levelDesc(0, desc) != GraphicsResult::Ok)
        return GraphicsResult::InvalidCall;
    state_->context->makeCurrent();
    pixels.assign(static_cast<size_t>(desc.width) * desc.height, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture->framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Rows were drawn from the top, so GL's first row is the image's top row.
    glReadPixels(0, 0, desc.width, desc.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    bindTarget();
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

GraphicsResult GlGraphicsDevice::getBackBufferData(std::vector<uint32_t>& pixels)
{
    if (!hasBackBuffer() || digesting())
        return GraphicsResult::InvalidCall;
    state_->context->makeCurrent();
    const auto width = static_cast<size_t>(parameters_.backBufferWidth);
    const auto height = static_cast<size_t>(parameters_.backBufferHeight);
    pixels.assign(width * height, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backTarget());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, parameters_.backBufferWidth, parameters_.backBufferHeight, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // A back buffer of its own holds rows from the top, like render targets; the window's from
    // the bottom.
    if (windowBackBuffer_)
        for (size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * width),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * width),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * width));
    bindTarget();
    return glGetError() == GL_NO_ERROR ? GraphicsResult::Ok : GraphicsResult::Failed;
}

} // namespace vx::platform
