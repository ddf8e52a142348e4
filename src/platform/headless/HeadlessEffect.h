#pragma once

#include "platform/graphics/EffectState.h"
#include "platform/headless/HeadlessGraphicsState.h"

#include <memory>

namespace vx::platform {

// An effect that records its pass and committed values for the draws made inside the pass.
class HeadlessEffect : public EffectState {
public:
    HeadlessEffect(std::shared_ptr<HeadlessGraphicsState> state, EffectDescription description);

    // Recorded as "begin <effect>" and "end <effect>" when they succeed.
    GraphicsResult begin(uint32_t& passCount) override;
    GraphicsResult end() override;

protected:
    bool techniqueValid(int technique) const override;
    GraphicsResult applyPass(const EffectPassDesc& pass) override;
    void applyValues() override;
    void finishPass() override;

private:
    std::shared_ptr<HeadlessGraphicsState> state_;
};

} // namespace vx::platform
