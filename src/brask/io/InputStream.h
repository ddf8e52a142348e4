#pragma once

#include "brask/io/IoStream.h"

#include <cstddef>
#include <string>

namespace vx {

// A source of bytes. Failures show as false results and a cleared open flag; streams never log.
class InputStream : public IoStream {
public:
    // Reads at most maxCount bytes; true when at least one was read.
    virtual bool readSome(void* buffer, size_t maxCount, size_t& count) = 0;
    // Reads exactly count bytes; true only when all of them were read.
    virtual bool read(void* buffer, size_t count) = 0;
    virtual bool readChar(char& c) = 0;
    // Reads one line as a zero-terminated text of at most capacity - 1 bytes, ending after the
    // line feed (stored too) or at the end of the data.
    virtual bool readLine(char* buffer, size_t capacity) = 0;
    // The source named in reader messages: a path, or "" for members and strings.
    virtual std::string name() const = 0;
    // Streams that hold their data in memory hand out all the bytes not read yet at once, which
    // then count as read; they stay valid as long as the stream. False (nothing read, the stream
    // closed at its end) when none are left, and always for streams that must copy.
    virtual bool borrow(const char*& data, size_t& size)
    {
        (void)data;
        (void)size;
        return false;
    }
    // Lent bytes mapped from a file may leave the process's memory: what is read of them later
    // comes back from the file's cache, unchanged. Nothing for streams that lent nothing.
    virtual void giveBackLent() {}
};

} // namespace vx
