#pragma once

#include "world/NullDisplay.h"
#include "world/UnitDisplayFactory.h"

namespace vx {

// Gives every unit a NullDisplay: processing without any viewer.
class NullDisplayFactory : public UnitDisplayFactory {
public:
    bool createDisplay(uint32_t, int32_t, const std::string&, int32_t, std::shared_ptr<UnitDisplay>& display) override
    {
        display = std::make_shared<NullDisplay>();
        return true;
    }
};

} // namespace vx
