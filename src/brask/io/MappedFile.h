#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// A range of a file mapped read-only and private, unmapped with the last owner. The length is
// fixed when it is mapped: bytes beyond it are never part of the view. A file cut short on disk
// while mapped makes reads of its lost pages fault, so a mapped file must only ever be replaced by
// renaming a new one over it (the mapping keeps the old one).
class MappedFile {
public:
    // Maps size bytes from offset of the open file fd (which may be closed afterwards); null, with
    // error set, when the system refuses. Only the pages of the range are mapped.
    static std::shared_ptr<const MappedFile> map(int fd, uint64_t offset, size_t size, std::string& error);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    // Lets the mapped pages go from the process's memory (they are the file's, never written):
    // the next read of one maps it again from the system's file cache.
    void giveBack() const;

private:
    MappedFile(void* mapping, size_t mappingSize, const char* data, size_t size);

    void* mapping_;
    size_t mappingSize_;
    const char* data_;
    size_t size_;
};

} // namespace vx
