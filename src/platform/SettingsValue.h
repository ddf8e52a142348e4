#pragma once

#include <cstdint>
#include <string>

namespace vx::platform {

// One stored setting: a text or an unsigned 32-bit number.
struct SettingsValue {
    enum class Type { Text, Number };

    static SettingsValue ofText(std::string text) { return {Type::Text, std::move(text), 0}; }
    static SettingsValue ofNumber(uint32_t number) { return {Type::Number, {}, number}; }

    bool operator==(const SettingsValue&) const = default;

    Type type = Type::Text;
    std::string text;    // when a text
    uint32_t number = 0; // when a number
};

} // namespace vx::platform
