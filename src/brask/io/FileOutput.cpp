/*
 * Writes a file through C stdio, with good_ holding the outcome of the last open or write.
 */
#include "brask/io/FileOutput.h"

#include "brask/Trace.h"

#include <cerrno>
#include <cstring>

namespace vx {

bool FileOutput::open(const std::string& path)
{
    // Closing first leaves the reset below no old file to close, so the errno logged is still the
    // one fopen set.
    close();
    // Line ends are plain line feeds here, which every reader of ours accepts.
    file_.reset(std::fopen(path.c_str(), "w"));
    good_ = file_ != nullptr;
    if (!good_)
        Trace::print("unable to open file: %s", std::strerror(errno));
    return good_;
}

void FileOutput::close()
{
    file_.reset();
    good_ = false;
}

bool FileOutput::write(std::string_view text)
{
    return write(text.data(), text.size());
}

bool FileOutput::write(const void* bytes, size_t count)
{
    if (!file_)
        return good_ = false;
    // fwrite returns 0 for zero bytes, which would look like a failure.
    if (count == 0)
        return good_ = true;
    good_ = std::fwrite(bytes, count, 1, file_.get()) == 1;
    return good_;
}

} // namespace vx
