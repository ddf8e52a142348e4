/*
 * Maps a range of a file for reading and shares it by pointer. The system wants page-aligned
 * mappings, so each object keeps both the whole mapping, for unmapping, and the requested view
 * inside it.
 */
#include "brask/io/MappedFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx {

MappedFile::MappedFile(void* mapping, size_t mappingSize, const char* data, size_t size)
    : mapping_(mapping)
    , mappingSize_(mappingSize)
    , data_(data)
    , size_(size)
{
}

MappedFile::~MappedFile()
{
    ::munmap(mapping_, mappingSize_);
}

void MappedFile::giveBack() const
{
    ::madvise(mapping_, mappingSize_, MADV_DONTNEED);
}

std::shared_ptr<const MappedFile> MappedFile::map(int fd, uint64_t offset, size_t size, std::string& error)
{
    if (size == 0) {
        error = "empty file";
        return nullptr;
    }
    // A mapping starts on a page: the range is reached from the page it begins in.
    const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages and offset 10000, start is 8192 and lead 1808: the mapping grows by
    // 1808 bytes and the view begins that far into it.
    const uint64_t start = offset - offset % page;
    const size_t lead = static_cast<size_t>(offset - start);
    void* mapping = ::mmap(nullptr, lead + size, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(start));
    if (mapping == MAP_FAILED) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const MappedFile>(
        new MappedFile(mapping, lead + size, static_cast<const char*>(mapping) + lead, size));
}

} // namespace vx
