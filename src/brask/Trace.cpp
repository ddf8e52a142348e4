/*
 * Formats log lines and hands them to the sinks that the channel table points at. The static print
 * functions go through the singleton to output, which picks sinks by mask, formats once and
 * writes. The setters change the same table under the same mutex, so a sink is never replaced in
 * the middle of a line.
 */
#include "brask/Trace.h"

#include "brask/StringUtils.h"
#include "brask/TraceDebug.h"
#include "brask/TraceFile.h"
#include "brask/TraceNull.h"
#include "brask/TraceStd.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace vx {

Trace::Trace()
    : stdSink_(std::make_shared<TraceStd>())
    , debugSink_(std::make_shared<TraceDebug>())
    , nullSink_(std::make_shared<TraceNull>())
{
    channels_.fill(debugSink_);
}

void Trace::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    instance()->output(TraceChannel::General, format, args);
    va_end(args);
}

void Trace::printChannels(uint32_t mask, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    instance()->output(mask, format, args);
    va_end(args);
}

void Trace::vprintChannels(uint32_t mask, const char* format, va_list args)
{
    instance()->output(mask, format, args);
}

void Trace::output(uint32_t mask, const char* format, va_list args)
{
    // Held through the sinks' write calls too, so a sink must not log through Trace itself: the
    // mutex is not recursive. It also keeps the raw pointers in reached valid.
    std::lock_guard lock(mutex_);
    char buffer[lineBufferSize];
    bool formatted = false;
    std::string escaped;
    // Sinks that already have this line: two channels on one sink give one line.
    std::array<TraceOutput*, channelCount> reached{};
    size_t reachedCount = 0;
    for (int channel = 0; channel < channelCount; ++channel) {
        if (!(mask & (1u << channel)) || !channels_[channel])
            continue;
        TraceOutput* sink = channels_[channel].get();
        if (std::find(reached.begin(), reached.begin() + reachedCount, sink) != reached.begin() + reachedCount)
            continue;
        // Formatting waits for the first sink found, so a mask that reaches none costs no
        // formatting. vsnprintf cuts longer lines to 10239 characters and the null byte.
        if (!formatted) {
            va_list copy;
            va_copy(copy, args);
            std::vsnprintf(buffer, sizeof buffer, format, copy);
            va_end(copy);
            formatted = true;
            // Names and texts from outside reach the log through "%s" and may carry control bytes.
            if (hasControlBytes(buffer, true))
                escaped = escapeControlBytes(buffer, true);
        }
        sink->write(escaped.empty() ? std::string_view(buffer) : std::string_view(escaped));
        reached[reachedCount++] = sink;
    }
}

void Trace::setNullChannel()
{
    setChannel(2, nullSink_);
}

void Trace::logToFile(const std::string& fileName)
{
    // The file is opened before the lock is taken, so other threads can go on logging meanwhile.
    auto file = std::make_shared<TraceFile>(fileName);
    std::lock_guard lock(mutex_);
    channels_.fill(file);
}

void Trace::setChannel(int channel, std::shared_ptr<TraceOutput> sink)
{
    if (channel < 0 || channel >= channelCount)
        return;
    std::lock_guard lock(mutex_);
    channels_[channel] = std::move(sink);
}

void Trace::resetChannels()
{
    std::lock_guard lock(mutex_);
    channels_.fill(debugSink_);
}

} // namespace vx
