#pragma once

#include "platform/ProblemReporter.h"
#include "platform/SettingsValue.h"

#include <optional>
#include <string>

namespace vx::platform {

// The user's settings, kept between runs under value names. Every call stands alone: a get sees
// what the last set (of any process) stored.
class SettingsStore : public ProblemReporter {
public:
    // Nothing when the value is absent or cannot be read.
    virtual std::optional<SettingsValue> get(const std::string& name) = 0;
    // Stores the value in place of any earlier one. False when it could not be stored; what was
    // stored before then stands unchanged.
    virtual bool set(const std::string& name, const SettingsValue& value) = 0;
};

} // namespace vx::platform
