#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// Where the rules' error reports go to reach the game server. The protocol layer implements it;
// the world model only knows this interface.
class ServerErrorChannel {
public:
    virtual ~ServerErrorChannel() = default;

    // Whether a report could be sent now.
    virtual bool isConnected() const = 0;
    // Queues one report for the server and returns at once. The report's answer, or its failure
    // after the call's own time-out, is the channel's business: the rules never wait for it.
    virtual void sendErrorReport(const std::string& file, int32_t line, const std::string& message) = 0;
};

// The process's way to the server for error reports: empty until the protocol layer installs its
// channel, as the server connection itself exists only once it is made.
class ServerErrorLog : public Singleton<ServerErrorLog> {
public:
    void setChannel(std::shared_ptr<ServerErrorChannel> channel) { channel_ = std::move(channel); }
    const std::shared_ptr<ServerErrorChannel>& channel() const { return channel_; }

    // Longest message in bytes; a longer one is cut before a whole UTF-8 sequence.
    static constexpr size_t maxMessageBytes = 1023;

private:
    std::shared_ptr<ServerErrorChannel> channel_;
};

// Reports an error of the rules: to the server while a connected channel is installed (without
// waiting for an answer), and always to the trace as "logging error: file %s line %d %s".
void logServerError(const char* file, int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace vx
