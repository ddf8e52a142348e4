/*
 * Turns an effect's begin, pass, commit and end steps into entries in the device's shared state
 * instead of shader work. EffectState drives the hooks: applyPass puts a fresh binding in
 * activePass, applyValues copies changed parameters into it, and finishPass removes it. A draw
 * checked in between takes that binding along.
 */
#include "platform/headless/HeadlessEffect.h"

namespace vx::platform {

HeadlessEffect::HeadlessEffect(std::shared_ptr<HeadlessGraphicsState> state, EffectDescription description)
    : EffectState(std::move(description)), state_(std::move(state))
{
}

GraphicsResult HeadlessEffect::begin(uint32_t& passCount)
{
    GraphicsResult r = EffectState::begin(passCount);
    if (r == GraphicsResult::Ok && !digesting() && state_->record())
        state_->calls.push_back("begin " + description().name);
    return r;
}

GraphicsResult HeadlessEffect::end()
{
    GraphicsResult r = EffectState::end();
    if (r == GraphicsResult::Ok && !digesting() && state_->record())
        state_->calls.push_back("end " + description().name);
    return r;
}

bool HeadlessEffect::techniqueValid(int) const { return state_->take(HeadlessOperation::ValidateTechnique) == GraphicsResult::Ok; }

GraphicsResult HeadlessEffect::applyPass(const EffectPassDesc& pass)
{
    if (!state_->record())
        return GraphicsResult::Ok;
    const auto& technique = description().techniques[currentTechnique()];
    HeadlessEffectBinding binding;
    binding.effect = description().name;
    binding.technique = technique.name;
    binding.pass = pass.name;
    // The index comes from pointer distance, so pass must be an element of this technique's own
    // passes and not a copy.
    binding.passIndex = static_cast<int>(&pass - technique.passes.data());
    binding.states = pass;
    state_->activePass = std::move(binding);
    state_->calls.push_back("beginPass " + description().name + " " + technique.name + " " + pass.name);
    return GraphicsResult::Ok;
}

void HeadlessEffect::applyValues()
{
    // Without a recorded pass there is nowhere to store values, but they still count as committed.
    if (!state_->activePass) {
        clearDirty();
        return;
    }
    const auto& parameters = description().parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Unchanged parameters are skipped; what was committed earlier in this pass stays in the
        // binding.
        if (!isDirty(static_cast<int>(i)))
            continue;
        if (parameters[i].type == EffectParameterType::Texture)
            state_->activePass->textures[parameters[i].name] = texture(static_cast<int>(i));
        else
            state_->activePass->values[parameters[i].name] = values(static_cast<int>(i));
    }
    clearDirty();
}

void HeadlessEffect::finishPass()
{
    // Cleared whether or not calls are recorded, so later draws carry no effect from this pass.
    state_->activePass.reset();
    if (state_->record())
        state_->calls.push_back("endPass " + description().name);
}

} // namespace vx::platform
