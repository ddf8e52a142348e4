#pragma once

#include "brask/math/Vector3i.h"
#include "ui/ChatClient.h"
#include "ui/Control.h"
#include "ui/Font.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace vx {

// One line of a log: its text, colour (0..255 each) and the log's clock when it was added; the
// rows its text takes, wrapped at the width it was measured at (none until it is drawn).
struct LogLine {
    std::string text;
    Vector3i color;
    float time = 0.0f;
    int rows = 0;
    int measuredWidth = 0;
};

// A running log of coloured lines, newest on the bottom edge and each older one 18 pixels higher
// for each row the newer ones take, that fade out between 30 and 60 seconds after they came: the
// in-game chat and event log. A line wider than the control wraps onto rows of 18 pixels, the
// line's last row on its place, so that it does not run out below the control. Nothing is drawn
// outside the log's own area: rows that would stand above its top edge are cut away, and a
// panel beside it in its rows (a sibling window shown there) ends the area short of the panel,
// where the lines wrap. As a chat view it shows the messages of its room; the game logger adds
// event lines.
class LogControl : public Control, public ChatClient {
    VX_PERSISTABLE(LogControl)

public:
    static constexpr int lineHeight = 18;
    // Older lines are dropped, so a long stay in a busy room cannot grow the log without bound.
    static constexpr size_t maxLines = 200;
    static constexpr float opaqueSeconds = 30.0f;
    static constexpr float fadeSeconds = 30.0f;
    // Kept clear between the text and a panel beside the log.
    static constexpr int panelGap = 6;

    static void bindFields(ObjectBinder<LogControl>& b);

    LogControl() = default;
    // A copy has the lines, the clock, the members and the room id and shares the font; it is
    // registered with no dispatcher.
    LogControl(const LogControl&) = default;

    // A new line at the bottom, stamped with the clock; it shows at the next render.
    void addLine(const std::string& text, const Vector3i& color);
    // Empties the lines and changes nothing else.
    void clearLines() { lines.clear(); }
    // The line's opacity at the current clock.
    float lineAlpha(const LogLine& line) const;

    // The clock runs only while the control is shown and updated.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // The lines, then the visual and the children over them.
    void render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha) override;

    // Plays "ui/chat"; a member's message shows as "name: text" in its kind's colour.
    void onChatMessage(int playerId, ChatTarget kind, const std::string& text) override;
    // In yellow.
    void onSystemLine(const std::string& text) override;
    // Registers the control for the room with the dispatcher, in place of any earlier room.
    void setRoomId(int id) override;

    float clock = 0.0f;
    // Newest first.
    std::deque<LogLine> lines;
    std::shared_ptr<Font> font;

    // Where the lines are drawn, in screen pixels: the control's rectangle, its right edge moved
    // in before any shown sibling that stands beside it in its rows.
    platform::Rect textArea() const;

private:
    void draw();
    // The rows the line's text takes wrapped at that width, measured again when the width
    // changed; one while no device font can be had.
    int rowsOf(LogLine& line, int width);
};

} // namespace vx
