#include "brask/io/StringInput.h"

#include <algorithm>
#include <cstring>

namespace vx {

StringInput::StringInput(std::string data)
    : data_(std::move(data))
{
}

bool StringInput::readSome(void* buffer, size_t maxCount, size_t& count)
{
    count = 0;
    if (!good_)
        return false;
    if (remaining() == 0)
        return good_ = false;
    count = std::min(maxCount, remaining());
    std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    return count > 0;
}

bool StringInput::read(void* buffer, size_t count)
{
    if (!good_)
        return false;
    if (count > remaining())
        return good_ = false;
    if (count > 0)
        std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    return true;
}

bool StringInput::readChar(char& c)
{
    if (!good_ || remaining() == 0)
        return good_ = false;
    c = data_[position_++];
    return true;
}

bool StringInput::borrow(const char*& data, size_t& size)
{
    if (!good_ || remaining() == 0)
        return good_ = false;
    data = data_.data() + position_;
    size = remaining();
    position_ = data_.size();
    return true;
}

bool StringInput::readLine(char*, size_t)
{
    return false;
}

} // namespace vx
