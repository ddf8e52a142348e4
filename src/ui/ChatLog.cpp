/*
 * Stores coloured lines newest first and draws them from the bottom edge upwards, so the index in
 * the deque is also the row's distance from the bottom. Adding a line only changes the deque, and
 * drawing reads it afresh each time.
 */
#include "ui/ChatLog.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ChatLog)
VX_REGISTER_PERSISTABLE(ChatLog)

void ChatLog::bindFields(ObjectBinder<ChatLog>& b)
{
    b.bind("font", &ChatLog::font).base<Control>();
}

void ChatLog::addLine(int red, int green, int blue, const std::string& text)
{
    lines.push_front({text, red, green, blue});
    if (lines.size() > maxLines)
        lines.pop_back();
}

void ChatLog::render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha)
{
    if (!show)
        return;
    Window::render(transforms, context, parentAlpha);
    drawLines();
}

void ChatLog::drawLines()
{
    if (!font || lines.empty())
        return;
    const int x = absoluteRect.left;
    const int y = absoluteRect.top;
    const int w = absoluteRect.right - absoluteRect.left;
    const int h = absoluteRect.bottom - absoluteRect.top;
    const int n = h / rowHeight;
    // The font may be shared with other windows of the definition.
    const Vector3i kept = font->color;
    for (int i = 0; i <= n && static_cast<size_t>(i) < lines.size(); ++i) {
        const ChatLine& line = lines[static_cast<size_t>(i)];
        platform::Rect row;
        row.left = x;
        row.right = x + w;
        row.top = y + h - rowHeight * (i + 1);
        row.bottom = y + h - rowHeight * i;
        font->color = {line.red, line.green, line.blue};
        font->drawText(line.text, row);
    }
    font->color = kept;
}

} // namespace vx
