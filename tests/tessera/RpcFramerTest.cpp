/*
 * Checks how RpcFramer cuts a byte stream into messages by the length that each header line
 * declares. The helpers build frames, feed them whole or in chunks, and take the finished messages
 * out in order. The tests go from regular streams and single header lines to streams the framer
 * refuses, the exact size limits and reset. A framer carries state from one feed to the next: a
 * partial message waits for more bytes, and a refusal lasts until reset.
 */
#include "tessera/RpcFramer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vx::FramedMessage;
using vx::RpcFramer;

namespace {

// The length counts the bytes of the body alone, and nothing after the body marks its end:
// frame("push", 0, "fresh") declares length 5.
std::string frame(const std::string& type, int reqid, const std::string& body)
{
    return "type: " + type + " reqid: " + std::to_string(reqid) + " length: " + std::to_string(body.size()) + "\r\n" + body;
}

std::vector<FramedMessage> drain(RpcFramer& framer)
{
    std::vector<FramedMessage> out;
    FramedMessage m;
    while (framer.takeMessage(m))
        out.push_back(m);
    return out;
}

// Feeds the stream in chunks of `chunk` bytes (0: all at once).
std::vector<FramedMessage> feedChunked(const std::string& stream, size_t chunk)
{
    RpcFramer framer;
    if (chunk == 0) {
        // EXPECT, not ASSERT: a fatal gtest assertion returns without a value, which does not
        // compile in a function that returns a vector.
        EXPECT_TRUE(framer.feed(stream));
    } else {
        for (size_t at = 0; at < stream.size(); at += chunk)
            EXPECT_TRUE(framer.feed(stream.data() + at, std::min(chunk, stream.size() - at)));
    }
    return drain(framer);
}

} // namespace

TEST(RpcFramerTest, CutsStreamIntoMessagesWhateverTheChunking)
{
    const std::string body1 = "<?xml version='1.0'?><methodResponse>one</methodResponse>";
    const std::string body2 = "push body with\r\nline breaks and type: words";
    // The second body holds a CR LF and the word "type:", which would split it if the framer
    // searched for headers instead of counting bytes. The last frame has no body, so it is
    // complete with the LF of its header; the chunk of stream.size() - 1 leaves just that LF for
    // the second feed.
    const std::string stream = frame("rpcresponse", 3, body1) + frame("push", 99, body2) + frame("rpcresponse", 4, "");

    // Whole, byte by byte, split inside the header, and sizes that straddle frame borders.
    for (size_t chunk : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{20}, size_t{64}, stream.size() - 1}) {
        SCOPED_TRACE(chunk);
        const auto messages = feedChunked(stream, chunk);
        // Fatal, because the checks below index three messages.
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_TRUE(messages[0].isResponse);
        EXPECT_EQ(messages[0].reqid, 3);
        EXPECT_EQ(messages[0].body, body1);
        EXPECT_FALSE(messages[1].isResponse);
        EXPECT_EQ(messages[1].reqid, 99);
        EXPECT_EQ(messages[1].body, body2);
        EXPECT_TRUE(messages[2].isResponse);
        EXPECT_EQ(messages[2].body, "");
    }
}

TEST(RpcFramerTest, MessageCompletesOnlyWithItsLastByte)
{
    RpcFramer framer;
    const std::string stream = frame("rpcresponse", 3, "0123456789");
    // Holds back only the "9". Feeding an incomplete message still returns true, as waiting for
    // more is no error.
    EXPECT_TRUE(framer.feed(stream.substr(0, stream.size() - 1)));
    EXPECT_TRUE(framer.messages().empty());
    EXPECT_TRUE(framer.feed(stream.substr(stream.size() - 1)));
    ASSERT_EQ(framer.messages().size(), 1u);
    EXPECT_EQ(framer.messages().front().body, "0123456789");
}

TEST(RpcFramerTest, HeaderTokensAreReadAsSpecified)
{
    struct Case {
        const char* line;
        bool parses;
        bool isResponse;
        int reqid;
        int length;
    };
    // Numbers may carry a sign and end at the first character that is no digit, so "+8" reads as 8
    // and "12xyz" as 12. A type other than the exact word rpcresponse still parses, but not as a
    // response.
    const Case cases[] = {
        {"type: rpcresponse reqid: 17 length: 412", true, true, 17, 412},
        {"type: push reqid: 0 length: 5", true, false, 0, 5},
        {"type:   rpcresponse   reqid:   +8   length:   12xyz", true, true, 8, 12},
        {"type: RpcResponse reqid: 1 length: 1", true, false, 1, 1}, // case-sensitive type
        {"type: rpcresponse reqid: -4 length: 3", true, true, -4, 3},
        {"type:rpcresponse reqid: 3 length: 10", false, false, 0, 0}, // no blank after the first colon
        {"type: rpcresponse reqid: x length: 10", false, false, 0, 0},
        {"type: rpcresponse reqid: 3 length: ", false, false, 0, 0},
        {"type: rpcresponse reqid: 3", false, false, 0, 0},
        {"type: rpcresponse", false, false, 0, 0},
        {"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        bool isResponse = false;
        int reqid = 0;
        int length = 0;
        ASSERT_EQ(RpcFramer::parseHeader(c.line, isResponse, reqid, length), c.parses) << c.line;
        // The zeros in the rows that do not parse are never compared.
        if (c.parses) {
            EXPECT_EQ(isResponse, c.isResponse) << c.line;
            EXPECT_EQ(reqid, c.reqid) << c.line;
            EXPECT_EQ(length, c.length) << c.line;
        }
    }
}

TEST(RpcFramerTest, LineThatDoesNotParseIsDroppedAndFramingGoesOn)
{
    RpcFramer framer;
    // The length 10 of the dropped line is not used to skip anything: the very next byte starts a
    // new header, otherwise the frame with reqid 5 would lose its beginning.
    EXPECT_TRUE(framer.feed("type:rpcresponse reqid: 3 length: 10\r\n" + frame("rpcresponse", 5, "abc")));
    const auto messages = drain(framer);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].reqid, 5);
    EXPECT_EQ(messages[0].body, "abc");
}

TEST(RpcFramerTest, UnsafeStreamsAreRefusedUntilReset)
{
    const std::string longLine = "type: rpcresponse reqid: 1 length: 1" + std::string(200, ' ');
    struct Case {
        const char* what;
        std::string stream;
    };
    // The 128 bytes include the line end. In the CR case 127 letters and the CR fill them, so the
    // "b" is byte 129. The length 1048577 is one more than bodyCapacity and is refused on the
    // header alone, before a body byte arrives.
    const Case cases[] = {
        {"header over 128 bytes", longLine + "\r\nx"},
        {"header without line end", std::string(129, 'a')},
        {"header ends with CR but no LF", std::string(127, 'a') + "\r" + "b"},
        {"negative length", "type: rpcresponse reqid: 1 length: -5\r\nabcde"},
        {"length over the body buffer", "type: rpcresponse reqid: 1 length: 1048577\r\n"},
        {"length beyond 32 bits", "type: rpcresponse reqid: 1 length: 99999999999999999999\r\n"},
    };
    for (const Case& c : cases) {
        for (size_t chunk : {c.stream.size(), size_t{1}}) {
            SCOPED_TRACE(std::string(c.what) + " chunk " + std::to_string(chunk));
            RpcFramer framer;
            bool ok = true;
            // feed stands before "&& ok" so that it still runs after a refusal; the other order
            // would stop feeding at the first false.
            for (size_t at = 0; at < c.stream.size(); at += chunk)
                ok = framer.feed(c.stream.data() + at, std::min(chunk, c.stream.size() - at)) && ok;
            EXPECT_FALSE(ok);
            EXPECT_TRUE(framer.refused());
            EXPECT_TRUE(framer.messages().empty());
            // Further input is ignored until the owner starts a new connection.
            EXPECT_FALSE(framer.feed(frame("rpcresponse", 2, "ok")));
            EXPECT_TRUE(framer.messages().empty());
            framer.reset();
            EXPECT_TRUE(framer.feed(frame("rpcresponse", 2, "ok")));
            ASSERT_EQ(framer.messages().size(), 1u);
            EXPECT_EQ(framer.messages().front().body, "ok");
        }
    }
}

TEST(RpcFramerTest, LimitsThemselvesAreAccepted)
{
    RpcFramer framer;
    // A header of exactly 128 bytes with its CR LF, and a body of exactly the buffer size.
    const std::string prefix = "type: rpcresponse reqid: 1 length: ";
    // The prefix has 35 characters, so 126 - 35 - 7 = 84 zeros go before the seven digits. With CR
    // LF that makes 128 bytes, and leading zeros leave the value unchanged.
    const std::string line = prefix + std::string(126 - prefix.size() - 7, '0') + "1048576";
    ASSERT_EQ(line.size(), 126u);
    const std::string body(RpcFramer::bodyCapacity, 'b');
    EXPECT_TRUE(framer.feed(line + "\r\n"));
    EXPECT_TRUE(framer.feed(body));
    ASSERT_EQ(framer.messages().size(), 1u);
    EXPECT_EQ(framer.messages().front().body.size(), RpcFramer::bodyCapacity);
}

TEST(RpcFramerTest, ResetDropsPartialMessage)
{
    RpcFramer framer;
    // The header takes 37 bytes and its CR LF two, so a cut at 45 keeps six of the ten body bytes.
    // Without the reset, the next four bytes, "type", would complete the old body.
    const std::string cut = frame("rpcresponse", 1, "0123456789").substr(0, 45);
    EXPECT_TRUE(framer.feed(cut));
    framer.reset();
    EXPECT_TRUE(framer.feed(frame("push", 0, "fresh")));
    const auto messages = drain(framer);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].body, "fresh");
}
