/*
 * Serves a byte string as a stream through one position that reads move forward. A read that runs
 * past the end turns the stream bad, and later reads then fail even if bytes are left.
 */
#include "brask/io/StringInput.h"

#include <algorithm>
#include <cstring>

namespace vx {

// data_ is declared before view_, so the view is made over the string already moved in.
StringInput::StringInput(std::string data)
    : data_(std::move(data))
    , view_(data_)
{
}

StringInput::StringInput(Borrowed, std::string_view text)
    : view_(text)
{
}

std::shared_ptr<StringInput> StringInput::over(std::string_view text)
{
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<StringInput>(new StringInput(Borrowed{}, text));
}

bool StringInput::readSome(void* buffer, size_t maxCount, size_t& count)
{
    count = 0;
    if (!good_)
        return false;
    if (remaining() == 0)
        return good_ = false;
    count = std::min(maxCount, remaining());
    std::memcpy(buffer, view_.data() + position_, count);
    position_ += count;
    return count > 0;
}

bool StringInput::read(void* buffer, size_t count)
{
    if (!good_)
        return false;
    // All or nothing: with 3 bytes left, a request for 4 copies none.
    if (count > remaining())
        return good_ = false;
    if (count > 0)
        std::memcpy(buffer, view_.data() + position_, count);
    position_ += count;
    return true;
}

bool StringInput::readChar(char& c)
{
    if (!good_ || remaining() == 0)
        return good_ = false;
    c = view_[position_++];
    return true;
}

bool StringInput::borrow(const char*& data, size_t& size)
{
    if (!good_ || remaining() == 0)
        return good_ = false;
    data = view_.data() + position_;
    size = remaining();
    // The whole rest is handed out at once, so no byte is left for a later read.
    position_ = view_.size();
    return true;
}

bool StringInput::readLine(char*, size_t)
{
    return false;
}

} // namespace vx
