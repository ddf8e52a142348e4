#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// What the playback needs of the achievement catalogue.
class AchievementCatalogue {
public:
    virtual ~AchievementCatalogue() = default;
    // Name and experience value of the achievement with that code; false when none has it.
    virtual bool lookUp(const std::string& code, std::string& name, int32_t& xp) const = 0;
};

// The catalogue the client loaded at start-up; without one every code is unknown.
class AchievementInfo : public Singleton<AchievementInfo> {
public:
    void setCatalogue(std::shared_ptr<const AchievementCatalogue> catalogue) { catalogue_ = std::move(catalogue); }
    // Empty name and 0 experience for an unknown code.
    void lookUp(const std::string& code, std::string& name, int32_t& xp) const
    {
        name.clear();
        xp = 0;
        if (catalogue_ && !catalogue_->lookUp(code, name, xp)) {
            name.clear();
            xp = 0;
        }
    }

private:
    std::shared_ptr<const AchievementCatalogue> catalogue_;
};

} // namespace vx
