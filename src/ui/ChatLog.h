#pragma once

#include "ui/Control.h"
#include "ui/Font.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// One line of a chat log: the text as the chat panel formatted it and its colour (0..255 each).
struct ChatLine {
    std::string text;
    int red = 255;
    int green = 255;
    int blue = 255;
};

// The text area of a chat panel: the room's lines, newest at the bottom edge, one fixed 16-pixel
// row per line in the line's own colour, with one font. There is no scrolling: the newest lines
// are always the ones shown, and a line wider than the control is clipped to its row.
class ChatLog : public Control {
    VX_PERSISTABLE(ChatLog)

public:
    static constexpr int rowHeight = 16;
    // Hours in a busy room must not grow the log without bound, and at most a screen's height of
    // rows is ever drawn: older lines go.
    static constexpr size_t maxLines = 1000;

    static void bindFields(ObjectBinder<ChatLog>& b);

    ChatLog() = default;
    // A copy has the lines and shares the font.
    ChatLog(const ChatLog&) = default;

    // The newest line; it shows at the next render.
    void addLine(int red, int green, int blue, const std::string& text);

    // The window part, then the newest h / 16 + 1 lines upwards from the bottom edge (the topmost
    // may stand partly above the control). The font's colour is set per line and put back after;
    // its alpha is left as the definition gave it.
    void render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha) override;

    std::shared_ptr<Font> font;
    // Newest first.
    std::deque<ChatLine> lines;

private:
    void drawLines();
};

} // namespace vx
