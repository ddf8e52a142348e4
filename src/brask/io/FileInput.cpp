/*
 * Reads a file through C stdio. The flag good_ follows the outcome of the reads, so isOpen turns
 * false at the end of the data as well as on an error, while the handle itself stays open until
 * close or destruction.
 */
#include "brask/io/FileInput.h"

#include <climits>

namespace vx {

FileInput::FileInput(std::string path)
    : path_(std::move(path))
    , file_(std::fopen(path_.c_str(), "rb"))
{
    good_ = file_ != nullptr;
}

void FileInput::close()
{
    file_.reset();
    good_ = false;
}

bool FileInput::readSome(void* buffer, size_t maxCount, size_t& count)
{
    count = 0;
    if (!file_)
        return good_ = false;
    count = std::fread(buffer, 1, maxCount, file_.get());
    good_ = count > 0;
    return good_;
}

bool FileInput::read(void* buffer, size_t count)
{
    if (!file_)
        return good_ = false;
    // fread returns 0 for a zero size, which the test below would take for a failure.
    if (count == 0)
        return true;
    good_ = std::fread(buffer, count, 1, file_.get()) == 1;
    return good_;
}

bool FileInput::readChar(char& c)
{
    if (!file_)
        return good_ = false;
    // Kept as an int so that a 0xFF byte stays distinct from EOF.
    const int byte = std::fgetc(file_.get());
    good_ = byte != EOF;
    if (good_)
        c = static_cast<char>(byte);
    return good_;
}

bool FileInput::readLine(char* buffer, size_t capacity)
{
    if (!file_ || capacity == 0)
        return good_ = false;
    const int size = capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
    good_ = std::fgets(buffer, size, file_.get()) != nullptr;
    return good_;
}

} // namespace vx
