/*
 * Records text draws with their laid-out line boxes in the shared state and renders no pixels.
 * Each draw is first judged against the device's condition, then logged, then stored.
 */
#include "platform/headless/HeadlessFont.h"

#include "platform/graphics/TextLayout.h"

#include <cstdio>

namespace vx::platform {

HeadlessFont::HeadlessFont(std::shared_ptr<HeadlessGraphicsState> state, std::shared_ptr<RasterFont> font)
    : DeviceFont(std::move(font)), state_(std::move(state))
{
}

bool HeadlessFont::draw(std::string_view text, const TextLayout& layout, const Rect& rect, uint32_t color)
{
    // Either sign of loss refuses: the font's own flag, set until onResetDevice, or a device that
    // is not operational. The refusal is worked out first so the log line can carry it.
    const bool refused = lost_ || state_->condition != HeadlessGraphicsState::Condition::Operational;
    if (state_->record()) {
        char line[64];
        std::snprintf(line, sizeof line, "drawText %x %08x%s", layout.flags(), color, refused ? " refused" : "");
        state_->calls.push_back(line);
    }
    if (refused)
        return false;
    // Counting alone reports success without keeping the text.
    if (state_->countOnly)
        return true;
    HeadlessTextDraw draw;
    draw.face = rasterFont().family();
    draw.pixelHeight = rasterFont().pixelHeight();
    draw.bold = rasterFont().bold();
    draw.text.assign(text);
    draw.rect = rect;
    draw.flags = layout.flags();
    draw.color = color;
    for (const auto& line : layout.lines())
        draw.lineBoxes.push_back(line.box);
    draw.renderTarget = state_->renderTarget;
    state_->texts.push_back(std::move(draw));
    return true;
}

} // namespace vx::platform
