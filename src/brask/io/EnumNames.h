#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// The text forms of an enumeration, for the enumeration binders: one entry per value.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

// The name of a value, or the fallback for a value without one.
template <class E, size_t N>
std::string enumName(const std::array<EnumName<E>, N>& names, E value, const char* fallback)
{
    for (const auto& entry : names)
        if (entry.value == value)
            return entry.name;
    return fallback;
}

// The value of an exact (case-sensitive) name; false, leaving value alone, for any other text.
template <class E, size_t N>
bool parseEnumName(const std::array<EnumName<E>, N>& names, std::string_view text, E& value)
{
    for (const auto& entry : names) {
        if (text == entry.name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace vx
