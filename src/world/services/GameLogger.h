#pragma once

#include "brask/Singleton.h"

#include <memory>
#include <string>

namespace vx {

// Where the game log's lines end up: the client's chat log window. The colour is a number of the
// chat colour table (0 white, 1 green, 5 red); the window turns it into its own colour.
class GameLogSink {
public:
    virtual ~GameLogSink() = default;
    virtual void append(const std::string& line, int colour) = 0;
    // Empties the window's lines.
    virtual void clear() = 0;
};

// The in-game game log: what happened during a turn, line by line. Lines are complete texts,
// never formats, since they carry player names and the server's texts. The offline game's server
// side switches it off while it processes a turn on this client, so that nothing is told twice.
class GameLogger : public Singleton<GameLogger> {
public:
    static constexpr int white = 0;
    static constexpr int green = 1;
    static constexpr int red = 5;

    // Appends the line in red while enabled; dropped without a sink.
    void log(const std::string& line);
    // Appends the line in the colour of the event kind while enabled: 0 and 1 red, 2 white,
    // 3 green, any other white.
    void logEvent(int kind, const std::string& line);
    // Empties the log window, enabled or not.
    void clear();
    static int eventColour(int kind);

    void setSink(std::shared_ptr<GameLogSink> sink) { sink_ = std::move(sink); }

    bool enabled = true;

private:
    void append(const std::string& line, int colour);

    std::shared_ptr<GameLogSink> sink_;
};

} // namespace vx
