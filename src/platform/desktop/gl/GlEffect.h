#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/graphics/EffectState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::platform {

// An effect whose passes are GLSL programs. Programs are compiled when the effect is made; a
// program that does not compile or link fails the effect with the compiler's log. A program the
// device's program cache holds has linked before from the same sources: it is loaded at its
// first pass instead, so passes that are never drawn (a glow where nothing glows) cost the
// driver nothing.
class GlEffect : public EffectState {
public:
    // Null, with the messages in `errors`, when a program fails.
    static std::shared_ptr<GlEffect> create(std::shared_ptr<GlDeviceState> state, EffectDescription description,
                                            std::string& errors);
    ~GlEffect() override;

protected:
    GraphicsResult applyPass(const EffectPassDesc& pass) override;
    void applyValues() override;
    void finishPass() override;

private:
    GlEffect(std::shared_ptr<GlDeviceState> state, EffectDescription description);
    bool build(std::string& errors);
    // The linked program of two of the description's programs, shared with the device's other
    // effects of the same sources; null, with the messages in `errors`, when it fails.
    std::shared_ptr<const GlProgram> buildProgram(const std::string& vertex, const std::string& fragment,
                                                  std::string& errors);
    // The two whole sources of a pair of the description's programs.
    struct Sources {
        std::string vertex;
        std::string fragment;
        // The device's key for the program of the two.
        std::string key() const { return vertex + '\0' + fragment; }
    };
    Sources sourcesOf(const std::string& vertex, const std::string& fragment) const;
    // True when the pair's program is left to its first pass: the cache holds it, and the device
    // has not made it already.
    bool linksLater(const std::string& vertex, const std::string& fragment);
    std::string prelude() const;

    std::shared_ptr<GlDeviceState> state_;
    // By "vertex|fragment"; null until the first pass for a program that links later.
    std::map<std::string, std::shared_ptr<const GlProgram>> programs_;
    std::vector<int> textureUnits_;               // per parameter, -1 for non-textures
    std::vector<GLuint> samplers_;                // per parameter, 0 for non-textures
    const GlProgram* current_ = nullptr;
};

} // namespace vx::platform
