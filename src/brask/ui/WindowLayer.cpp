#include "brask/ui/WindowLayer.h"

#include <array>
#include <utility>

namespace vx {

namespace {
constexpr std::array<std::pair<WindowLayer, const char*>, 4> names{{
    {WindowLayer::background, "background"},
    {WindowLayer::game, "game"},
    {WindowLayer::dialog, "dialog"},
    {WindowLayer::system, "system"},
}};
} // namespace

std::string windowLayerName(WindowLayer value)
{
    for (const auto& [v, name] : names)
        if (v == value)
            return name;
    return "unknown";
}

bool parseWindowLayer(const std::string& name, WindowLayer& value)
{
    for (const auto& [v, text] : names) {
        if (name == text) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace vx
