#include "ui/WindowLayer.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
constexpr std::array<EnumName<WindowLayer>, 4> names{{
    {WindowLayer::background, "background"},
    {WindowLayer::game, "game"},
    {WindowLayer::dialog, "dialog"},
    {WindowLayer::system, "system"},
}};
} // namespace

std::string windowLayerName(WindowLayer value)
{
    return enumName(names, value, "unknown");
}

bool parseWindowLayer(const std::string& name, WindowLayer& value)
{
    return parseEnumName(names, name, value);
}

} // namespace vx
