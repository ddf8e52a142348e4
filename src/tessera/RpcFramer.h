#pragma once

#include "tessera/FramedMessage.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace vx {

// Cuts the byte stream of one connection into messages: a header line
// "type: <type> reqid: <id> length: <n>" ended by CR LF, then n body bytes. Type "rpcresponse"
// marks a response, any other type a push. Chunks may split a message anywhere.
//
// A stream that cannot be framed safely (a header line longer than the header buffer, a negative
// length, a body longer than bodyCapacity) is refused: feed answers false from then on until
// reset, and the owner drops the connection.
class RpcFramer {
public:
    static constexpr size_t headerCapacity = 128;
    static constexpr size_t bodyCapacity = 1048576;

    RpcFramer();

    // Consumes the whole chunk, queueing every message it completes. False once the stream is
    // refused; nothing of a refused stream is queued.
    bool feed(const char* bytes, size_t count);
    bool feed(std::string_view bytes) { return feed(bytes.data(), bytes.size()); }

    // Forgets any partial message and a refusal, for a new connection. Queued messages stay.
    void reset();

    bool refused() const { return refused_; }
    // Completed messages, oldest first; the owner takes them from the front.
    std::deque<FramedMessage>& messages() { return messages_; }
    bool takeMessage(FramedMessage& out);

    // Parses one header line without its CR LF. False when it does not yield all three tokens.
    static bool parseHeader(std::string_view line, bool& isResponse, int& reqid, int& length);

private:
    void refuse(const char* reason);
    void completeMessage();

    int reqid_ = 0;
    bool isResponse_ = false;
    bool inBody_ = false;
    // The body of the message coming in, as long as it has come: a connection keeps no buffer of
    // the largest size while no message arrives, and the body goes into its message uncopied.
    std::string body_;
    size_t length_ = 0;
    std::array<char, headerCapacity> header_{};
    size_t headerPos_ = 0;
    bool refused_ = false;
    std::deque<FramedMessage> messages_;
};

} // namespace vx
