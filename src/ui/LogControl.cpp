#include "ui/LogControl.h"

#include "audio/SoundManager.h"
#include "ui/ChatDispatcher.h"
#include "ui/PlayerColorRgb.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(LogControl)
VX_REGISTER_PERSISTABLE(LogControl)

void LogControl::bindFields(ObjectBinder<LogControl>& b)
{
    b.bind("font", &LogControl::font).base<Control>();
}

void LogControl::addLine(const std::string& text, const Vector3i& color)
{
    lines.push_front({text, color, clock});
    while (lines.size() > maxLines)
        lines.pop_back();
}

float LogControl::lineAlpha(const LogLine& line) const
{
    const float age = clock - line.time;
    if (age <= opaqueSeconds)
        return 1.0f;
    if (age <= opaqueSeconds + fadeSeconds)
        return (opaqueSeconds + fadeSeconds - age) / fadeSeconds;
    return 0.0f;
}

bool LogControl::update(float seconds, const platform::Rect& parentRect)
{
    if (show)
        clock += seconds;
    return Window::update(seconds, parentRect);
}

void LogControl::render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha)
{
    if (show)
        draw();
    Window::render(transforms, context, parentAlpha);
}

platform::Rect LogControl::textArea() const
{
    platform::Rect area{absoluteRect.left, absoluteRect.top, absoluteRect.left + size.x, absoluteRect.top + size.y};
    if (!parent)
        return area;
    // A panel beside the log in its rows (the card bar on a narrow screen) ends the area: its
    // text wraps short of the panel rather than running over it.
    for (const auto& sibling : parent->getChildren()) {
        if (sibling.get() == this || !sibling->show || sibling->removed)
            continue;
        const platform::Rect& r = sibling->absoluteRect;
        if (r.top < area.bottom && r.bottom > area.top && r.left > area.left && r.left < area.right)
            area.right = std::max(area.left, r.left - panelGap);
    }
    return area;
}

void LogControl::draw()
{
    if (!font || lines.empty())
        return;
    const platform::Rect area = textArea();
    if (area.right <= area.left)
        return;
    // The font may be shared with other windows: its colour and alpha are put back afterwards.
    const Vector3i keptColor = font->color;
    const float keptAlpha = font->alpha;
    // Lines go up from the bottom edge while they fit whole: a message cut across a row would
    // show letters sliced in half. Only the newest, should it be taller than the log, shows cut.
    int below = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        LogLine& line = lines[i];
        const int rows = rowsOf(line, area.right - area.left);
        platform::Rect rect;
        rect.left = area.left;
        rect.right = area.right;
        rect.bottom = area.bottom - lineHeight * below;
        rect.top = rect.bottom - lineHeight * rows;
        if (rect.bottom <= area.top || (i > 0 && rect.top < area.top))
            break;
        below += rows;
        const float alpha = lineAlpha(line);
        // A faded line keeps its place but draws nothing.
        if (alpha <= 0.0f)
            continue;
        font->color = line.color;
        font->alpha = alpha;
        font->drawText(line.text, rect, area);
    }
    font->color = keptColor;
    font->alpha = keptAlpha;
}

int LogControl::rowsOf(LogLine& line, int width)
{
    if (line.rows > 0 && line.measuredWidth == width)
        return line.rows;
    const int rowHeight = font->measureText("Ag", width).y;
    // Without a device font yet: one row, measured again at the next draw.
    if (rowHeight <= 0)
        return 1;
    const int height = font->measureText(line.text, width).y;
    line.rows = std::max(1, (height + rowHeight / 2) / rowHeight);
    line.measuredWidth = width;
    return line.rows;
}

void LogControl::onChatMessage(int playerId, ChatTarget kind, const std::string& text)
{
    SoundManager::instance()->play("ui/chat", SoundCategory::Unscaled, 1.0f, false);
    std::string sender;
    if (!findMemberName(playerId, sender))
        return;
    int colour = 0;
    if (kind == ChatTarget::Team)
        colour = 1;
    else if (kind == ChatTarget::Player)
        colour = 2;
    addLine(sender + ": " + text, playerColorRgb(colour));
}

void LogControl::onSystemLine(const std::string& text)
{
    addLine(text, {255, 255, 0});
}

void LogControl::setRoomId(int id)
{
    if (const auto& dispatcher = ChatDispatcher::instance())
        dispatcher->addClient(id, this);
    ChatClient::setRoomId(id);
}

} // namespace vx
