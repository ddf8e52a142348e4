#include "platform/desktop/gl/GlEffect.h"

#include "platform/Platform.h"
#include "platform/desktop/gl/GlProgramBuild.h"
#include "platform/desktop/gl/GlProgramCache.h"
#include "platform/desktop/gl/GlTexture.h"

namespace vx::platform {

namespace {

const char* glslType(EffectParameterType type)
{
    switch (type) {
    case EffectParameterType::Float: return "float";
    case EffectParameterType::Float2: return "vec2";
    case EffectParameterType::Float3: return "vec3";
    case EffectParameterType::Float4: return "vec4";
    case EffectParameterType::Float4x4: return "mat4";
    case EffectParameterType::Texture: return "sampler2D";
    }
    return "float";
}

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

BlendFactors blendFactors(BlendMode mode)
{
    switch (mode) {
    case BlendMode::None: return {GL_ONE, GL_ZERO};
    case BlendMode::Alpha: return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    case BlendMode::Additive: return {GL_SRC_ALPHA, GL_ONE};
    case BlendMode::Modulate: return {GL_DST_COLOR, GL_ZERO};
    case BlendMode::Over: return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
    return {GL_ONE, GL_ZERO};
}

} // namespace

GlEffect::GlEffect(std::shared_ptr<GlDeviceState> state, EffectDescription description)
    : EffectState(std::move(description)), state_(std::move(state))
{
}

std::shared_ptr<GlEffect> GlEffect::create(std::shared_ptr<GlDeviceState> state, EffectDescription description,
                                           std::string& errors)
{
    std::shared_ptr<GlEffect> effect(new GlEffect(std::move(state), std::move(description)));
    if (!effect->build(errors))
        return nullptr;
    return effect;
}

GlEffect::~GlEffect()
{
    if (!state_->deviceAlive)
        return;
    state_->context->makeCurrent();
    if (state_->activeProgram == current_)
        state_->activeProgram = nullptr;
    for (GLuint sampler : samplers_)
        if (sampler)
            glDeleteSamplers(1, &sampler);
}

std::string GlEffect::prelude() const
{
    std::string text =
        "#version 330 core\n"
        "#define POSITION 0\n#define BLENDWEIGHT 1\n#define BLENDINDICES 2\n#define NORMAL 3\n"
        "#define COLOR0 4\n#define COLOR1 5\n#define TANGENT 6\n#define BINORMAL 7\n";
    for (int i = 0; i < 8; ++i)
        text += "#define TEXCOORD" + std::to_string(i) + " " + std::to_string(8 + i) + "\n";
    text += "uniform vec2 vx_targetSize;\nuniform vec3 vx_light0Direction;\nuniform vec4 vx_light0Diffuse;\n"
            "uniform bool vx_light0Enabled;\nuniform float vx_depthBias;\nuniform bool vx_toWindow;\n";
    for (const auto& p : description().parameters) {
        text += std::string("uniform ") + glslType(p.type) + " " + p.name;
        if (p.isArray)
            text += "[" + std::to_string(p.count) + "]";
        text += ";\n";
    }
    return text;
}

GlEffect::Sources GlEffect::sourcesOf(const std::string& vertex, const std::string& fragment) const
{
    const auto& d = description();
    const std::string head = prelude();
    auto lineOf = [&](const std::string& name) {
        auto it = d.programLines.find(name);
        return "#line " + std::to_string(it == d.programLines.end() ? 1 : it->second) + "\n";
    };
    // The engine's clip space is the device's of old: depth 0..1, pixel centres on whole
    // coordinates, rows from the top. The wrapper turns it into GL's after the program ran. A
    // texture target keeps its rows from the top in GL's row order (its first row is the top one,
    // as textures are read); the window counts them from the bottom, so there y is left as it is,
    // but for a 128th of a pixel up: an edge through pixel centres then keeps the rows it keeps in
    // a texture target (GL decides such pixels by its own row order).
    Sources sources;
    sources.vertex = head + "#define main vx_main\n" + lineOf(vertex) + d.programs.at(vertex) +
                     "\n#undef main\n"
                     "void main()\n{\n    vx_main();\n"
                     "    gl_Position.z += vx_depthBias * gl_Position.w;\n"
                     "    gl_Position.x += gl_Position.w / vx_targetSize.x;\n"
                     "    gl_Position.y -= gl_Position.w / vx_targetSize.y;\n"
                     "    if (!vx_toWindow)\n"
                     "        gl_Position.y = -gl_Position.y;\n"
                     "    else\n"
                     "        gl_Position.y += gl_Position.w / (64.0 * vx_targetSize.y);\n"
                     "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}\n";
    sources.fragment = head + lineOf(fragment) + d.programs.at(fragment);
    return sources;
}

std::shared_ptr<const GlProgram> GlEffect::buildProgram(const std::string& vertex, const std::string& fragment,
                                                        std::string& errors)
{
    const auto& d = description();
    const Sources sources = sourcesOf(vertex, fragment);
    const std::string& vertexSource = sources.vertex;
    const std::string& fragmentSource = sources.fragment;
    // The prelude declares every parameter in order, so equal sources mean equal locations and
    // texture units too.
    const std::string key = sources.key();
    if (auto shared = state_->programs[key].lock())
        return shared;

    std::string log;
    GLenum failed = 0;
    const GLuint id = makeProgram(vertexSource, fragmentSource, state_->programCache.get(), log, failed);
    if (!id) {
        if (failed == GL_VERTEX_SHADER)
            errors += d.name + ": vertex program " + vertex + ":\n" + log;
        else if (failed == GL_FRAGMENT_SHADER)
            errors += d.name + ": fragment program " + fragment + ":\n" + log;
        else
            errors += d.name + ": linking " + vertex + " with " + fragment + ":\n" + log;
        return nullptr;
    }
    // The last effect using the program deletes it, in its device's context while that lives.
    std::weak_ptr<GlDeviceState> owner = state_;
    auto made = std::shared_ptr<GlProgram>(new GlProgram, [owner, key](const GlProgram* program) {
        if (auto state = owner.lock()) {
            state->programs.erase(key);
            if (state->deviceAlive) {
                state->context->makeCurrent();
                // A program deleted while in use stays in use until another is, and is gone
                // then: whatever puts the program in use back afterwards (text drawn in a pass
                // does) would name a program that no longer exists.
                GLint inUse = 0;
                glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
                if (static_cast<GLuint>(inUse) == program->id)
                    glUseProgram(0);
                glDeleteProgram(program->id);
            }
        }
        delete program;
    });
    GlProgram& program = *made;
    program.id = id;
    glUseProgram(program.id);
    program.targetSize = glGetUniformLocation(program.id, "vx_targetSize");
    program.light0Direction = glGetUniformLocation(program.id, "vx_light0Direction");
    program.light0Diffuse = glGetUniformLocation(program.id, "vx_light0Diffuse");
    program.light0Enabled = glGetUniformLocation(program.id, "vx_light0Enabled");
    program.depthBias = glGetUniformLocation(program.id, "vx_depthBias");
    program.toWindow = glGetUniformLocation(program.id, "vx_toWindow");
    for (size_t i = 0; i < d.parameters.size(); ++i) {
        GLint location = glGetUniformLocation(program.id, d.parameters[i].name.c_str());
        program.parameterLocations.push_back(location);
        if (location >= 0 && textureUnits_[i] >= 0)
            glUniform1i(location, textureUnits_[i]);
    }
    glUseProgram(0);
    state_->programs[key] = made;
    return made;
}

bool GlEffect::linksLater(const std::string& vertex, const std::string& fragment)
{
    GlProgramCache* cache = state_->programCache.get();
    if (!cache || !cache->active())
        return false;
    const Sources sources = sourcesOf(vertex, fragment);
    // A program the device has made already is shared at once.
    const auto made = state_->programs.find(sources.key());
    if (made != state_->programs.end() && !made->second.expired())
        return false;
    return cache->holds(sources.vertex, sources.fragment);
}

bool GlEffect::build(std::string& errors)
{
    state_->context->makeCurrent();
    const auto& d = description();
    int unit = 0;
    for (const auto& p : d.parameters) {
        if (p.type != EffectParameterType::Texture) {
            textureUnits_.push_back(-1);
            samplers_.push_back(0);
            continue;
        }
        textureUnits_.push_back(unit++);
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        const bool point = p.filter == TextureFilter::Point;
        const GLint address = p.address == TextureAddress::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, address);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, address);
        samplers_.push_back(sampler);
    }
    bool ok = true;
    for (const auto& technique : d.techniques) {
        for (const auto& pass : technique.passes) {
            const std::string key = pass.vertexProgram + "|" + pass.fragmentProgram;
            if (programs_.count(key))
                continue;
            if (linksLater(pass.vertexProgram, pass.fragmentProgram)) {
                programs_[key] = nullptr;
                continue;
            }
            if (auto program = buildProgram(pass.vertexProgram, pass.fragmentProgram, errors))
                programs_[key] = std::move(program);
            else
                ok = false;
        }
    }
    return ok;
}

GraphicsResult GlEffect::applyPass(const EffectPassDesc& pass)
{
    auto it = programs_.find(pass.vertexProgram + "|" + pass.fragmentProgram);
    if (it == programs_.end())
        return GraphicsResult::InvalidCall;
    // An effect that outlived its device would draw into that device's context.
    if (!state_->deviceAlive)
        return GraphicsResult::DeviceLost;
    state_->context->makeCurrent();
    if (!it->second) {
        std::string errors;
        it->second = buildProgram(pass.vertexProgram, pass.fragmentProgram, errors);
        if (!it->second) {
            // Only a driver that changed under a stored program gets here; the pass is not drawn.
            programs_.erase(it);
            Platform::instance().debugOutput().write(errors);
            return GraphicsResult::InvalidCall;
        }
    }
    current_ = it->second.get();
    state_->activeProgram = current_;
    glUseProgram(current_->id);

    const BlendMode alphaBlend = pass.blendAlpha.value_or(pass.blend);
    if (pass.blend == BlendMode::None && alphaBlend == BlendMode::None) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        const BlendFactors colour = blendFactors(pass.blend);
        const BlendFactors alpha = blendFactors(alphaBlend);
        glBlendFuncSeparate(colour.source, colour.destination, alpha.source, alpha.destination);
    }
    glColorMask(pass.colorWrite.red, pass.colorWrite.green, pass.colorWrite.blue, pass.colorWrite.alpha);
    // The constant part is added in the vertex wrapper: exact in depth units, unlike GL's
    // implementation-defined offset units.
    glUniform1f(current_->depthBias, pass.depthBias);
    if (pass.slopeDepthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(pass.slopeDepthBias, 0.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
    state_->passUsesDepth = pass.depthTest || pass.depthWrite;
    // The winding GL keeps is set at each draw (the device's prepareDraw): it depends on the target.
    switch (pass.cull) {
    case CullMode::None: glDisable(GL_CULL_FACE); break;
    case CullMode::CounterClockwise:
    case CullMode::Clockwise:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    }
    state_->passCull = pass.cull;
    return GraphicsResult::Ok;
}

void GlEffect::applyValues()
{
    if (!current_ || !state_->deviceAlive)
        return;
    state_->context->makeCurrent();
    const auto& parameters = description().parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int index = static_cast<int>(i);
        if (!isDirty(index))
            continue;
        const GLint location = current_->parameterLocations[i];
        const auto& p = parameters[i];
        if (p.type == EffectParameterType::Texture) {
            const int unit = textureUnits_[i];
            auto* bound = dynamic_cast<GlTexture*>(texture(index).get());
            // Another device's texture name means nothing (or something else) here.
            if (bound && !bound->madeBy(*state_))
                bound = nullptr;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, bound ? bound->id() : 0);
            glBindSampler(static_cast<GLuint>(unit), samplers_[i]);
            continue;
        }
        if (location < 0)
            continue;
        const float* v = values(index).data();
        switch (p.type) {
        case EffectParameterType::Float: glUniform1fv(location, p.count, v); break;
        case EffectParameterType::Float2: glUniform2fv(location, p.count, v); break;
        case EffectParameterType::Float3: glUniform3fv(location, p.count, v); break;
        case EffectParameterType::Float4: glUniform4fv(location, p.count, v); break;
        // Row-major rows read as GLSL columns: `M * v` in a program is the engine's `v x M`.
        case EffectParameterType::Float4x4: glUniformMatrix4fv(location, p.count, GL_FALSE, v); break;
        case EffectParameterType::Texture: break;
        }
    }
    clearDirty();
}

void GlEffect::finishPass()
{
    if (state_->activeProgram == current_)
        state_->activeProgram = nullptr;
    current_ = nullptr;
}

} // namespace vx::platform
