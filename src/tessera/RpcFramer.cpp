/*
 * Turns byte chunks of any size into queued messages with a two-state machine. feed collects
 * header bytes up to CR LF, parseHeader splits the line, and an accepted length switches feed to
 * body mode until completeMessage queues the result and switches back. Position, partial body and
 * mode persist between calls. A refusal holds until reset, and neither touches messages already
 * queued.
 */
#include "tessera/RpcFramer.h"

#include "brask/Trace.h"
#include "tessera/ScanNumber.h"

#include <algorithm>
#include <utility>

namespace vx {

namespace {

// After the next ':' from `from`: skip to the first blank, then over the blanks. npos when either is missing.
size_t tokenStart(std::string_view line, size_t from)
{
    const size_t colon = line.find(':', from);
    if (colon == std::string_view::npos)
        return std::string_view::npos;
    const size_t blank = line.find(' ', colon);
    if (blank == std::string_view::npos)
        return std::string_view::npos;
    return line.find_first_not_of(' ', blank);
}

} // namespace

RpcFramer::RpcFramer() = default;

bool RpcFramer::parseHeader(std::string_view line, bool& isResponse, int& reqid, int& length)
{
    // In "type: push reqid: 7 length: 5" the first colon is at 4, so the type starts at 6 and ends
    // at 10; each later search starts where the previous token ended.
    const size_t typeStart = tokenStart(line, 0);
    if (typeStart == std::string_view::npos)
        return false;
    const size_t typeEnd = line.find(' ', typeStart);
    if (typeEnd == std::string_view::npos)
        return false;

    const size_t idStart = tokenStart(line, typeEnd);
    if (idStart == std::string_view::npos)
        return false;
    const size_t idEnd = line.find(' ', idStart);
    if (idEnd == std::string_view::npos)
        return false;

    const size_t lengthStart = tokenStart(line, idEnd);
    if (lengthStart == std::string_view::npos)
        return false;

    // Parsed into locals first, so the caller's three outputs change only when the whole line is
    // accepted.
    int32_t id = 0;
    int32_t bodyLength = 0;
    if (!scanInt(line.substr(idStart, idEnd - idStart), id) || !scanInt(line.substr(lengthStart), bodyLength))
        return false;
    isResponse = line.substr(typeStart, typeEnd - typeStart) == "rpcresponse";
    reqid = id;
    length = bodyLength;
    return true;
}

bool RpcFramer::feed(const char* bytes, size_t count)
{
    size_t cursor = 0;
    while (cursor < count && !refused_) {
        if (!inBody_) {
            // One byte at a time, so that the line ends exactly at its CR LF.
            const char c = bytes[cursor++];
            header_[headerPos_++] = c;
            if (headerPos_ >= 2 && header_[headerPos_ - 2] == '\r' && c == '\n') {
                const std::string_view line(header_.data(), headerPos_ - 2);
                headerPos_ = 0;
                bool isResponse = false;
                int reqid = 0;
                int length = 0;
                if (!parseHeader(line, isResponse, reqid, length))
                    continue; // a line that does not parse is dropped
                if (length < 0) {
                    refuse("negative body length");
                    break;
                }
                // scanInt clamps, so a length of 99999999999 arrives as 2147483647 and is refused
                // here. The cast relies on the sign check above.
                if (static_cast<size_t>(length) > bodyCapacity) {
                    refuse("body longer than 1048576 bytes");
                    break;
                }
                reqid_ = reqid;
                isResponse_ = isResponse;
                length_ = static_cast<size_t>(length);
                body_.clear();
                body_.reserve(length_);
                inBody_ = true;
                // An empty body completes at once; if its header ended the chunk, the message
                // would otherwise wait for the next one.
                if (length_ == 0)
                    completeMessage();
            } else if (headerPos_ >= headerCapacity) {
                // All 128 slots are filled without a closing CR LF, so another byte would land
                // past header_. The CR LF itself counts towards the 128.
                refuse("header line longer than 128 bytes");
                break;
            }
        } else {
            // Takes no more than this body needs: with 4 of 10 bytes held and 9 left in the chunk,
            // n is 6 and the last 3 start the next header.
            const size_t n = std::min(count - cursor, length_ - body_.size());
            body_.append(bytes + cursor, n);
            cursor += n;
            if (body_.size() == length_)
                completeMessage();
        }
    }
    return !refused_;
}

void RpcFramer::completeMessage()
{
    messages_.push_back(FramedMessage{isResponse_, reqid_, std::move(body_)});
    body_ = std::string();
    inBody_ = false;
    length_ = 0;
    headerPos_ = 0;
}

void RpcFramer::refuse(const char* reason)
{
    Trace::print("refusing server stream: %s", reason);
    refused_ = true;
    inBody_ = false;
    headerPos_ = 0;
    body_ = std::string();
    length_ = 0;
}

void RpcFramer::reset()
{
    refused_ = false;
    inBody_ = false;
    headerPos_ = 0;
    body_ = std::string();
    length_ = 0;
}

bool RpcFramer::takeMessage(FramedMessage& out)
{
    if (messages_.empty())
        return false;
    out = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

} // namespace vx
