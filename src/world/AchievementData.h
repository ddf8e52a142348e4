#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <string>

namespace vx {

// One entry of the achievement catalogue: what the screens and the playback show for a code.
class AchievementData : public Persistable {
    VX_PERSISTABLE(AchievementData)

public:
    template <BinderOf<AchievementData> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("code", &AchievementData::code)
            .bind("name", &AchievementData::name)
            .bind("type", &AchievementData::type)
            .bind("xp", &AchievementData::xp)
            .bind("image", &AchievementData::image)
            .bind("description", &AchievementData::description);
    }

    std::string code;
    std::string name;
    std::string type;
    // An entry without "xp" is worth nothing.
    int32_t xp = 0;
    std::string description;
    std::string image;
};

} // namespace vx
