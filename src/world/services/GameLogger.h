#pragma once

#include "brask/Singleton.h"

#include <memory>
#include <string>

namespace vx {

// Where the game log's lines end up: the in-game chat log window of the client.
class GameLogSink {
public:
    virtual ~GameLogSink() = default;
    virtual void append(const std::string& line) = 0;
};

// The in-game game log: what happened during a turn's playback, line by line. Lines are complete
// texts, never formats. The offline game's server side switches it off while it processes a turn
// on this client, so that nothing is told twice.
class GameLogger : public Singleton<GameLogger> {
public:
    // Appends the line to the sink while enabled; dropped without a sink.
    void log(const std::string& line);
    void setSink(std::shared_ptr<GameLogSink> sink) { sink_ = std::move(sink); }

    bool enabled = true;

private:
    std::shared_ptr<GameLogSink> sink_;
};

} // namespace vx
