#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vx {

// A whole file mapped read-only and private, unmapped with the last owner. The length is the
// file's size when it was mapped: bytes beyond it are never part of the view. A file cut short
// on disk while mapped makes reads of its lost pages fault, so a mapped file must only ever be
// replaced by renaming a new one over it (the mapping keeps the old one).
class MappedFile {
public:
    // Maps size bytes of the open file fd (which may be closed afterwards); null, with error set,
    // when the system refuses.
    static std::shared_ptr<const MappedFile> map(int fd, size_t size, std::string& error);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    // Lets the system take back the pages read so far, which stay counted with the process while
    // mapped: the mapping is never written, so a page touched again is read from the file again.
    void releasePages() const;

private:
    MappedFile(const char* data, size_t size);

    const char* data_;
    size_t size_;
};

} // namespace vx
