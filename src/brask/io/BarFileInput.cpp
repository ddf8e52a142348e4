#include "brask/io/BarFileInput.h"

#include <algorithm>

namespace vx {

BarFileInput::BarFileInput(FileHandle file, uint32_t size)
    : good_(file != nullptr)
    , file_(std::move(file))
    , remaining_(size)
{
}

void BarFileInput::close()
{
    file_.reset();
    good_ = false;
}

bool BarFileInput::readSome(void* buffer, size_t maxCount, size_t& count)
{
    count = 0;
    if (!good_)
        return false;
    const size_t wanted = std::min<size_t>(maxCount, remaining_);
    remaining_ -= static_cast<uint32_t>(wanted);
    if (wanted > 0)
        count = std::fread(buffer, 1, wanted, file_.get());
    good_ = count > 0;
    return good_;
}

bool BarFileInput::read(void* buffer, size_t count)
{
    if (!good_)
        return false;
    if (count == 0)
        return true;
    const size_t wanted = std::min<size_t>(count, remaining_);
    remaining_ -= static_cast<uint32_t>(wanted);
    good_ = wanted > 0 && std::fread(buffer, wanted, 1, file_.get()) == 1;
    return good_ && count <= wanted;
}

bool BarFileInput::readChar(char& c)
{
    if (!good_ || remaining_ == 0)
        return false;
    --remaining_;
    const int byte = std::fgetc(file_.get());
    good_ = byte != EOF;
    if (good_)
        c = static_cast<char>(byte);
    return good_;
}

bool BarFileInput::readLine(char* buffer, size_t capacity)
{
    if (remaining_ == 0)
        good_ = false;
    if (!good_ || capacity == 0)
        return false;
    size_t stored = 0;
    while (stored + 1 < capacity && remaining_ > 0) {
        const int byte = std::fgetc(file_.get());
        --remaining_;
        if (byte == EOF) {
            good_ = false;
            break;
        }
        buffer[stored++] = static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    buffer[stored] = '\0';
    return true;
}

} // namespace vx
