/*
 * Keeps an effect's parameter values, textures and chosen technique, and enforces the order
 * setTechnique, begin, beginPass, endPass, end. Setters store a value and mark it dirty;
 * beginPass, or commitChanges inside a pass, has the derived class hand the values over through
 * applyValues. While a digest is taken, a pass registers the effect with the digest instead, and
 * addTo writes the state into it.
 */
#include "platform/graphics/EffectState.h"

#include "platform/graphics/MemoryTexture.h"

#include <algorithm>

namespace vx::platform {

namespace {
// Technique handles are kept apart from parameter handles.
constexpr int32_t techniqueBase = 0x10000;
} // namespace

EffectState::EffectState(EffectDescription description) : description_(std::move(description))
{
    // values_, textures_ and dirty_ run parallel to description_.parameters, so one index serves
    // them all. The loop reads description_ because the constructor's argument has already been
    // moved from.
    for (const auto& p : description_.parameters)
        values_.push_back(p.defaults);
    textures_.resize(description_.parameters.size());
    dirty_.assign(description_.parameters.size(), true);
}

bool EffectState::techniqueValid(int) const { return true; }

GraphicsResult EffectState::findNextValidTechnique(EffectHandle previous, EffectHandle& technique)
{
    // A handle's value less the base is its index plus one, already the index to try next: after
    // 0x10001, technique 0, the search starts at 1. The last technique's handle is accepted too
    // and ends in Failed.
    int start = 0;
    if (previous) {
        start = previous.value - techniqueBase;
        if (start < 1 || start > static_cast<int>(description_.techniques.size()))
            return GraphicsResult::InvalidCall;
    }
    for (int i = start; i < static_cast<int>(description_.techniques.size()); ++i) {
        if (techniqueValid(i)) {
            technique = EffectHandle{techniqueBase + i + 1};
            return GraphicsResult::Ok;
        }
    }
    technique = EffectHandle{};
    return GraphicsResult::Failed;
}

GraphicsResult EffectState::setTechnique(EffectHandle technique)
{
    // A parameter handle gives a negative index here. No change is allowed between begin and end,
    // because the pass count begin gave belongs to technique_.
    int index = technique.value - techniqueBase - 1;
    if (index < 0 || index >= static_cast<int>(description_.techniques.size()) || begun_)
        return GraphicsResult::InvalidCall;
    technique_ = index;
    return GraphicsResult::Ok;
}

EffectHandle EffectState::techniqueByName(const std::string& name) const
{
    for (size_t i = 0; i < description_.techniques.size(); ++i)
        if (description_.techniques[i].name == name)
            return EffectHandle{techniqueBase + static_cast<int32_t>(i) + 1};
    return EffectHandle{};
}

EffectHandle EffectState::parameterByName(const std::string& name) const
{
    for (size_t i = 0; i < description_.parameters.size(); ++i)
        if (description_.parameters[i].name == name)
            return EffectHandle{static_cast<int32_t>(i) + 1};
    return EffectHandle{};
}

// Answers -1 for a handle out of range or of the other kind, so floats never land on a texture
// parameter, nor a texture on a float one. Handle value 1 is parameter 0.
int EffectState::parameterIndex(EffectHandle handle, bool texture) const
{
    int index = handle.value - 1;
    if (index < 0 || index >= static_cast<int>(description_.parameters.size()))
        return -1;
    bool isTexture = description_.parameters[index].type == EffectParameterType::Texture;
    return isTexture == texture ? index : -1;
}

GraphicsResult EffectState::store(EffectHandle parameter, const float* values, size_t count)
{
    int index = parameterIndex(parameter, false);
    // Null passes only with a count of 0, which copies nothing yet still marks the parameter
    // dirty.
    if (index < 0 || (count > 0 && !values))
        return GraphicsResult::InvalidCall;
    auto& target = values_[index];
    // A value longer than the parameter is cut, as a shorter one fills it from the start.
    std::copy_n(values, std::min(count, target.size()), target.begin());
    dirty_[index] = true;
    return GraphicsResult::Ok;
}

GraphicsResult EffectState::setMatrix(EffectHandle parameter, const Float4x4& value)
{
    int index = parameterIndex(parameter, false);
    if (index < 0 || description_.parameters[index].type != EffectParameterType::Float4x4)
        return GraphicsResult::InvalidCall;
    return store(parameter, value.m.data(), value.m.size());
}

GraphicsResult EffectState::setVector(EffectHandle parameter, const Float4& value)
{
    const float v[4] = {value.x, value.y, value.z, value.w};
    int index = parameterIndex(parameter, false);
    if (index < 0 || description_.parameters[index].type == EffectParameterType::Float4x4)
        return GraphicsResult::InvalidCall;
    // The limit is one element: where elements hold 2 floats, only x and y are stored. store alone
    // would cut at the parameter's full size and let z and w run into a next element.
    return store(parameter, v, std::min<size_t>(4, floatsPerElement(description_.parameters[index].type)));
}

GraphicsResult EffectState::setFloat(EffectHandle parameter, float value) { return store(parameter, &value, 1); }

GraphicsResult EffectState::setFloatArray(EffectHandle parameter, const float* values, size_t count)
{
    return store(parameter, values, count);
}

GraphicsResult EffectState::setTexture(EffectHandle parameter, std::shared_ptr<DeviceTexture> texture)
{
    int index = parameterIndex(parameter, true);
    if (index < 0)
        return GraphicsResult::InvalidCall;
    textures_[index] = std::move(texture);
    dirty_[index] = true;
    return GraphicsResult::Ok;
}

// Outside a pass this answers Ok and sends nothing; the values wait for the next beginPass.
GraphicsResult EffectState::commitChanges()
{
    // Values a digest's pass leaves dirty reach the device in the frame drawn after it.
    if (pass_ >= 0 && !digesting())
        applyValues();
    return GraphicsResult::Ok;
}

GraphicsResult EffectState::begin(uint32_t& passCount)
{
    if (begun_ || technique_ < 0 || lost_)
        return GraphicsResult::InvalidCall;
    begun_ = true;
    passCount = static_cast<uint32_t>(description_.techniques[technique_].passes.size());
    return GraphicsResult::Ok;
}

GraphicsResult EffectState::beginPass(uint32_t pass)
{
    if (!begun_ || pass_ >= 0 || pass >= description_.techniques[technique_].passes.size())
        return GraphicsResult::InvalidCall;
    // endPass asks digesting() again, so a digest has to start and end outside a pass for the two
    // to match.
    if (digesting()) {
        pass_ = static_cast<int>(pass);
        dirty_.assign(dirty_.size(), true);
        digest_->effect = this;
        return GraphicsResult::Ok;
    }
    GraphicsResult r = applyPass(description_.techniques[technique_].passes[pass]);
    if (r != GraphicsResult::Ok)
        return r;
    // Set only after applyPass succeeds, so that a failed pass leaves pass_ at -1 and end can
    // follow.
    pass_ = static_cast<int>(pass);
    // Every value reaches the new pass, as its program may differ from the last one.
    dirty_.assign(dirty_.size(), true);
    applyValues();
    return GraphicsResult::Ok;
}

GraphicsResult EffectState::endPass()
{
    if (pass_ < 0)
        return GraphicsResult::InvalidCall;
    if (digesting())
        digest_->effect = nullptr;
    else
        finishPass();
    pass_ = -1;
    return GraphicsResult::Ok;
}

GraphicsResult EffectState::end()
{
    if (!begun_ || pass_ >= 0)
        return GraphicsResult::InvalidCall;
    begun_ = false;
    return GraphicsResult::Ok;
}

void EffectState::addTo(DrawDigest& digest) const
{
    digest.add(identity_.value());
    digest.add(technique_);
    digest.add(pass_);
    // Each list keeps the length it got in the constructor, so two digests of this effect line up
    // value by value.
    for (const auto& values : values_)
        digest.addBytes(values.data(), values.size() * sizeof(float));
    for (const auto& texture : textures_) {
        digest.add(texture ? texture->identity() : uint64_t{0});
        const auto* memory = dynamic_cast<const MemoryTexture*>(texture.get());
        // A texture of unknown kind cannot say whether its picture changed: never the same.
        if (texture && !memory)
            digest.addNeverSame();
        // A texture drawn into during this digest goes by identity alone, as the digest already
        // holds the draws that make its picture.
        if (memory && !digest.drawnThisDigest(texture->identity()))
            digest.add(memory->picture());
    }
}

} // namespace vx::platform
