#pragma once

#include "brask/Singleton.h"
#include "brask/TraceOutput.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx {

// Channel masks: bit n selects channel n.
namespace TraceChannel {
inline constexpr uint32_t General = 2;        // Trace::print, assertions, error reports
inline constexpr uint32_t WindowEvents = 4;   // always silenced at start-up
inline constexpr uint32_t LocalGame = 16;     // local game runner errors
inline constexpr uint32_t Awards = 17;        // awards given to players
inline constexpr uint32_t GameRules = 64;     // captures, card effects, shots, moves
inline constexpr uint32_t GameFlow = 128;     // game-state flow and client state changes
} // namespace TraceChannel

// The process log: 32 channels, each pointing at a sink, all output behind one mutex.
// Formats are always literals of our own; outside text goes in through "%s".
class Trace : public Singleton<Trace> {
public:
    static constexpr size_t lineBufferSize = 10240;
    static constexpr int channelCount = 32;

    Trace();

    // printf-style to channel 1.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // printf-style to every channel selected by mask, each distinct sink once.
    static void printChannels(uint32_t mask, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void vprintChannels(uint32_t mask, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // Points channel 2 (window events) at the null sink.
    void setNullChannel();
    // Points every channel at a new log file.
    void logToFile(const std::string& fileName);
    // Points one channel at a sink (start-up configuration and tests).
    void setChannel(int channel, std::shared_ptr<TraceOutput> sink);
    // Points every channel back at the debugger output.
    void resetChannels();

    bool showMessageBox = true;

    const std::shared_ptr<TraceOutput>& stdSink() const { return stdSink_; }
    const std::shared_ptr<TraceOutput>& debugSink() const { return debugSink_; }
    const std::shared_ptr<TraceOutput>& nullSink() const { return nullSink_; }

private:
    void output(uint32_t mask, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

    std::mutex mutex_;
    std::shared_ptr<TraceOutput> stdSink_;
    std::shared_ptr<TraceOutput> debugSink_;
    std::shared_ptr<TraceOutput> nullSink_;
    std::array<std::shared_ptr<TraceOutput>, channelCount> channels_;
};

} // namespace vx
