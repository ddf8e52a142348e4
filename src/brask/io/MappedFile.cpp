#include "brask/io/MappedFile.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>

namespace vx {

MappedFile::MappedFile(const char* data, size_t size)
    : data_(data)
    , size_(size)
{
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<char*>(data_), size_);
}

void MappedFile::releasePages() const
{
    ::madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
}

std::shared_ptr<const MappedFile> MappedFile::map(int fd, size_t size, std::string& error)
{
    if (size == 0) {
        error = "empty file";
        return nullptr;
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const char*>(data), size));
}

} // namespace vx
