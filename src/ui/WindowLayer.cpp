/*
 * Converts layers to text and back through one table, so both directions agree.
 */
#include "ui/WindowLayer.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
constexpr std::array<EnumName<WindowLayer>, 4> windowLayerNames{{
    {WindowLayer::background, "background"},
    {WindowLayer::game, "game"},
    {WindowLayer::dialog, "dialog"},
    {WindowLayer::system, "system"},
}};
} // namespace

std::string windowLayerName(WindowLayer value)
{
    // The fallback "unknown" has no row in the table, so parsing it back fails.
    return enumName(windowLayerNames, value, "unknown");
}

bool parseWindowLayer(const std::string& name, WindowLayer& value)
{
    return parseEnumName(windowLayerNames, name, value);
}

} // namespace vx
