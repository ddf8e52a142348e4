/*
 * Blurs a small picture of the glowing items and adds it to the scene in the back buffer. init
 * builds the targets, the quad and the two effects, and apply runs its passes only when none of
 * them is missing. Before apply the caller must have drawn the glow into the glow target. Losing
 * the device drops the targets and a reset makes them again; after either set-up checkComplete
 * brings the shared switch in line with what is there.
 */
#include "graphics/PostProcessor.h"

#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "graphics/Device.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/VertexDeclaration.h"
#include "graphics/materials/EffectFile.h"
#include "graphics/materials/ErrorReport.h"

#include <cstring>
#include <utility>
#include <vector>

namespace vx {

using platform::GraphicsResult;

namespace {

constexpr size_t maxMessageBytes = 1023;

struct QuadVertex {
    float position[3];
    float uv[2];
};
static_assert(sizeof(QuadVertex) == 20);

// Two triangles over the whole target in clip space; v runs down the image.
constexpr QuadVertex quadVertices[6] = {
    {{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f}}, {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}}, {{1.0f, -1.0f, 0.0f}, {1.0f, 1.0f}},
    {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}},  {{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f}},  {{1.0f, -1.0f, 0.0f}, {1.0f, 1.0f}},
};

bool makeTarget(platform::GraphicsDevice& device, int width, int height, std::shared_ptr<platform::DeviceTexture>& texture)
{
    // Emptied first, so that a failed creation cannot leave an old target in the slot.
    texture.reset();
    return device.createTexture(width, height, 1, platform::Usage::RenderTarget, platform::PixelFormat::A8R8G8B8,
                                platform::Pool::Default, texture) == GraphicsResult::Ok &&
        texture;
}

} // namespace

// Holds a reference to the caller's flag, which must outlive this object.
PostProcessor::PostProcessor(bool& enabled) : enabled_(enabled) {}

void PostProcessor::init()
{
    createTargets();
    buildQuad();
    loadEffect("bloom", bloomEffect_);
    loadEffect("combine", combineEffect_);
    // Comes last, since it judges the result of all the steps above.
    checkComplete();
}

void PostProcessor::createTargets()
{
    releaseTargets();
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device)
        return;
    if (makeTarget(*device, glowWidth, glowHeight, glowTexture_))
        makeTarget(*device, glowWidth, glowHeight, blurTexture_);
}

void PostProcessor::buildQuad()
{
    // quad_ is set only once the 6 * 20 = 120 bytes are written, so a failed creation or lock
    // leaves it null and missing reports it, instead of a buffer without vertices being drawn.
    quad_.reset();
    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    auto buffer = VertexBufferFactory::instance()->createVertexBuffer(declaration, 6, false, false);
    if (!buffer)
        return;
    void* vertices = buffer->lock(false);
    if (!vertices)
        return;
    std::memcpy(vertices, quadVertices, sizeof quadVertices);
    buffer->unlock();
    quad_ = std::move(buffer);
}

bool PostProcessor::loadEffect(const std::string& name, std::shared_ptr<platform::DeviceEffect>& slot)
{
    slot.reset();
    std::shared_ptr<platform::DeviceEffect> made;
    std::string errors;
    GraphicsResult r = GraphicsResult::Ok;
    if (!compileEffectFile(name, made, r, errors))
        return false;
    if (r != GraphicsResult::Ok || !made) {
        Trace::print("create effect failed: %s", platform::resultName(r));
        std::string message = "error creating effect: ";
        message += errors.empty() ? platform::resultName(r) : errors;
        cutUtf8(message, maxMessageBytes);
        // The text is passed through "%s", as a percent sign in it would otherwise be read as a
        // format.
        fatalError(__FILE__, __LINE__, "%s", message.c_str());
    }
    slot = std::move(made);
    return true;
}

void PostProcessor::drawQuad(platform::DeviceEffect& effect)
{
    // The caller sets technique, textures and render target first. Each begin that succeeds is
    // matched by its end, even when the quad cannot be applied and nothing is drawn.
    platform::GraphicsDevice* device = Device::instance()->device();
    uint32_t passes = 0;
    if (!device || !quad_ || effect.begin(passes) != GraphicsResult::Ok)
        return;
    if (passes > 0 && effect.beginPass(0) == GraphicsResult::Ok) {
        if (quad_->apply())
            device->drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        effect.endPass();
    }
    effect.end();
}

void PostProcessor::apply()
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device)
        return;
    if (missing()) {
        // The interface is drawn next, into the back buffer.
        device->setRenderTarget(nullptr);
        return;
    }
    platform::DeviceEffect& bloom = *bloomEffect_;
    platform::DeviceEffect& combine = *combineEffect_;
    const platform::EffectHandle bloomX = bloom.techniqueByName("BloomX");
    const platform::EffectHandle bloomY = bloom.techniqueByName("BloomY");
    const platform::EffectHandle bloomTexture = bloom.parameterByName("tex0");

    // A texture should not be read while it is drawn into, so the passes alternate: glow into blur
    // here, then blur back into glow.
    device->setRenderTarget(blurTexture_);
    bloom.setTechnique(bloomX);
    bloom.setTexture(bloomTexture, glowTexture_);
    drawQuad(bloom);

    device->setRenderTarget(glowTexture_);
    bloom.setTechnique(bloomY);
    // Rebound before the draw, as the parameter still holds the glow texture, which is now the
    // target.
    bloom.setTexture(bloomTexture, blurTexture_);
    drawQuad(bloom);

    device->setRenderTarget(nullptr);
    const auto& back = device->presentParameters();
    combine.setTechnique(combine.techniqueByName("T0"));
    combine.setTexture(combine.parameterByName("tex0"), glowTexture_);
    // For a back buffer of 1280 x 1024 this is {1280, 1024, 0, 0}.
    combine.setVector(combine.parameterByName("targetSize"),
                      {static_cast<float>(back.backBufferWidth), static_cast<float>(back.backBufferHeight), 0.0f, 0.0f});
    drawQuad(combine);
}

const char* PostProcessor::missing() const
{
    // The checks follow the order of creation in init, so the first failure is the one named:
    // without a glow target the blur target is not even tried.
    if (!glowTexture_)
        return "the glow target";
    if (!blurTexture_)
        return "the blur target";
    if (!quad_)
        return "the quad";
    if (!bloomEffect_)
        return "the effect bloom";
    if (!combineEffect_)
        return "the effect combine";
    return nullptr;
}

void PostProcessor::checkComplete()
{
    const char* lacking = missing();
    if (switchedOff_ && !lacking) {
        // A reset took away what a later one gave back; only what this class switched off.
        Trace::print("post-processing switched on again");
        switchedOff_ = false;
        enabled_ = true;
        return;
    }
    // When the owner chose off, this returns with switchedOff_ still false, so the branch above
    // cannot undo that choice.
    if (!enabled_ || !lacking)
        return;
    Trace::print("post-processing switched off: %s is missing", lacking);
    enabled_ = false;
    switchedOff_ = true;
}

void PostProcessor::releaseTargets()
{
    glowTexture_.reset();
    blurTexture_.reset();
}

void PostProcessor::onDeviceLost()
{
    releaseTargets();
    // The effects hold the targets last set on them, which would keep the device from a reset.
    for (const auto& [effect, parameters] : {std::pair{bloomEffect_.get(), std::vector<const char*>{"tex0"}},
                                             std::pair{combineEffect_.get(), std::vector<const char*>{"tex0"}}}) {
        // The slot is null when its effect could not be loaded.
        if (!effect)
            continue;
        for (const char* parameter : parameters)
            effect->setTexture(effect->parameterByName(parameter), nullptr);
        effect->onLostDevice();
    }
}

void PostProcessor::onDeviceReset()
{
    createTargets();
    if (bloomEffect_)
        bloomEffect_->onResetDevice();
    if (combineEffect_)
        combineEffect_->onResetDevice();
    // If the blur target could not be made, this turns the switch off; a later reset that makes
    // both targets turns it on again, provided nothing else is missing.
    checkComplete();
}

void PostProcessor::onDeviceReleased()
{
    // The switch is left as it is; with the targets gone, apply only selects the back buffer.
    releaseTargets();
    quad_.reset();
    bloomEffect_.reset();
    combineEffect_.reset();
}

} // namespace vx
