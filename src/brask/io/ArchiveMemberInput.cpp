/*
 * Delivers one byte range of a shared archive file, through a small read-ahead buffer or as a
 * single mapping. The reading methods bound each request by remaining_ and subtract it before
 * calling take, which drains the buffer and then goes to the file through readAt. filePosition_
 * therefore runs ahead of the caller by the bytes still buffered. Once good_ is false, no method
 * sets it again.
 */
#include "brask/io/ArchiveMemberInput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace vx {

// good_ is declared before archive_, so it tests the pointer before the move empties it.
ArchiveMemberInput::ArchiveMemberInput(std::shared_ptr<std::FILE> archive, uint64_t offset, uint32_t size)
    : good_(archive != nullptr)
    , archive_(std::move(archive))
    , filePosition_(offset)
    , remaining_(size)
{
}

ArchiveMemberInput::ArchiveMemberInput(std::shared_ptr<std::FILE> archive, uint64_t offset, uint32_t size,
                                       uint64_t lendableEnd)
    : ArchiveMemberInput(std::move(archive), offset, size)
{
    lendableEnd_ = lendableEnd;
}

void ArchiveMemberInput::close()
{
    archive_.reset();
    mapping_.reset();
    good_ = false;
}

size_t ArchiveMemberInput::readFileAt(std::FILE* file, uint64_t offset, char* out, size_t count)
{
    if (!file)
        return 0;
    const int fd = ::fileno(file);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, a negative result an error; the caller sees both as a short
        // count.
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t ArchiveMemberInput::readAt(char* out, size_t count)
{
    const size_t done = readFileAt(archive_.get(), filePosition_, out, count);
    filePosition_ += done;
    return done;
}

size_t ArchiveMemberInput::take(char* out, size_t count)
{
    const size_t buffered = std::min(count, bufferEnd_ - bufferAt_);
    if (buffered > 0) {
        std::memcpy(out, buffer_.data() + bufferAt_, buffered);
        bufferAt_ += buffered;
    }
    size_t done = buffered;
    if (done == count)
        return done;
    // The member's bytes not buffered yet: what the caller may still ask for, less the buffer.
    const size_t unread = static_cast<size_t>(remaining_) + (count - done);
    // The buffer is drained by now, so reading straight into the caller's memory keeps the byte
    // order.
    if (count - done >= bufferSize || count - done == unread)
        return done + readAt(out + done, count - done);
    if (buffer_.empty())
        buffer_.resize(bufferSize);
    bufferAt_ = 0;
    bufferEnd_ = readAt(buffer_.data(), std::min(bufferSize, unread));
    const size_t more = std::min(count - done, bufferEnd_);
    std::memcpy(out + done, buffer_.data(), more);
    bufferAt_ = more;
    return done + more;
}

bool ArchiveMemberInput::readSome(void* buffer, size_t maxCount, size_t& count)
{
    count = 0;
    if (!good_)
        return false;
    const size_t wanted = std::min<size_t>(maxCount, remaining_);
    remaining_ -= static_cast<uint32_t>(wanted);
    if (wanted > 0)
        count = take(static_cast<char*>(buffer), wanted);
    good_ = count > 0;
    return good_;
}

bool ArchiveMemberInput::read(void* buffer, size_t count)
{
    if (!good_)
        return false;
    if (count == 0)
        return true;
    const size_t wanted = std::min<size_t>(count, remaining_);
    remaining_ -= static_cast<uint32_t>(wanted);
    good_ = wanted > 0 && take(static_cast<char*>(buffer), wanted) == wanted;
    // Asking for 10 bytes with 4 left delivers those 4 and answers false, yet good_ stays true
    // until the next read.
    return good_ && count <= wanted;
}

bool ArchiveMemberInput::borrow(const char*& data, size_t& size)
{
    if (lendableEnd_ == 0 || !archive_)
        return false;
    // The caller's next byte: bytes buffered but not delivered come before the file's position.
    const uint64_t at = filePosition_ - (bufferEnd_ - bufferAt_);
    // With 5096 as the file position and 3996 bytes still buffered, the loan starts at 1100; 4900
    // bytes left put its end at 6000, or at lendableEnd_ if that is lower.
    const uint64_t end = std::min(at + remaining_, lendableEnd_);
    if (!good_ || mapping_ || at >= end)
        return good_ = false;
    std::string error;
    auto mapped = MappedFile::map(::fileno(archive_.get()), at, static_cast<size_t>(end - at), error);
    // good_ is kept, so the caller can still fall back to readSome, as AsciiReader::refill does.
    if (!mapped)
        return false;
    mapping_ = std::move(mapped);
    data = mapping_->data();
    size = mapping_->size();
    remaining_ -= static_cast<uint32_t>(size);
    filePosition_ = end;
    // The buffered bytes lie inside the mapping and would otherwise be delivered twice.
    bufferAt_ = bufferEnd_ = 0;
    return true;
}

bool ArchiveMemberInput::readChar(char& c)
{
    if (!good_ || remaining_ == 0)
        return false;
    --remaining_;
    good_ = take(&c, 1) == 1;
    return good_;
}

bool ArchiveMemberInput::readLine(char* buffer, size_t capacity)
{
    if (remaining_ == 0)
        good_ = false;
    if (!good_ || capacity == 0)
        return false;
    size_t stored = 0;
    // One place is kept for the terminator: a capacity of 8 takes 7 bytes, and the next call
    // continues the line.
    while (stored + 1 < capacity && remaining_ > 0) {
        char c = 0;
        --remaining_;
        if (take(&c, 1) != 1) {
            // The bytes stored so far are still returned as a line; the next call fails.
            good_ = false;
            break;
        }
        buffer[stored++] = c;
        if (c == '\n')
            break;
    }
    buffer[stored] = '\0';
    return true;
}

} // namespace vx
