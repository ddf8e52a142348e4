#pragma once

#include "brask/io/InputStream.h"
#include "brask/io/MappedFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace vx {

// One member of the archive, read with positioned reads from the archive's own open file, so that
// the archive's pages are never mapped into the process for a read. Opening a member costs no file
// open and any number can be open at once. A lending member maps the rest of itself when asked to
// lend it, and only that; the mapping goes with the member. Every operation is bounded by the
// bytes left, so neither the next member nor the index is ever delivered, and by the end of the
// file: a member reaching beyond it delivers the bytes the file has, then fails.
class ArchiveMemberInput : public InputStream {
public:
    // A member that lends nothing.
    ArchiveMemberInput(std::shared_ptr<std::FILE> archive, uint64_t offset, uint32_t size);
    // A member that lends what lies before lendableEnd (the file's size when the archive was
    // opened: a mapping must not reach past the end of the file). The member keeps what it lent
    // mapped for as long as it is in use.
    ArchiveMemberInput(std::shared_ptr<std::FILE> archive, uint64_t offset, uint32_t size, uint64_t lendableEnd);

    bool isOpen() const override { return good_; }
    void close() override;
    bool readSome(void* buffer, size_t maxCount, size_t& count) override;
    bool read(void* buffer, size_t count) override;
    bool readChar(char& c) override;
    bool readLine(char* buffer, size_t capacity) override;
    // Lends the rest of a lending member, mapped; false, with nothing read, for members that lend
    // nothing or whose rest cannot be mapped.
    bool borrow(const char*& data, size_t& size) override;
    void giveBackLent() override
    {
        if (mapping_)
            mapping_->giveBack();
    }
    std::string name() const override { return {}; }

    uint32_t remaining() const { return remaining_; }

    // Positioned reads of count bytes at offset, repeated until done, the file ends or it fails;
    // the bytes read. Leaves the file's own position alone.
    static size_t readFileAt(std::FILE* file, uint64_t offset, char* out, size_t count);

private:
    // Delivers the next count bytes of the member (the caller keeps within the member): buffered
    // bytes first and large reads straight from the file. Fewer only past the file's end or on a
    // read error.
    size_t take(char* out, size_t count);
    size_t readAt(char* out, size_t count);

    static constexpr size_t bufferSize = 4096;

    bool good_ = false;
    std::shared_ptr<std::FILE> archive_;
    std::shared_ptr<const MappedFile> mapping_; // what was lent
    uint64_t lendableEnd_ = 0;                  // 0: lends nothing
    uint64_t filePosition_ = 0; // where the next byte not yet buffered lies in the archive
    uint32_t remaining_ = 0;    // member bytes the caller has not asked for yet
    std::vector<char> buffer_;
    size_t bufferAt_ = 0;
    size_t bufferEnd_ = 0;
};

} // namespace vx
