#pragma once

#include "brask/io/ArchiveMemberInput.h"
#include "brask/io/FileHandle.h"

#include <cstdint>
#include <utility>

namespace vx {

// One member of the archive through a handle of its own on the archive file, positioned at the
// member's first byte; read as every member is (ArchiveMemberInput), bounded by the bytes left.
class BarFileInput : public ArchiveMemberInput {
public:
    // good = a handle was given.
    BarFileInput(FileHandle file, uint32_t size);

private:
    using SharedAt = std::pair<std::shared_ptr<std::FILE>, uint64_t>;
    BarFileInput(SharedAt file, uint32_t size);
    static SharedAt share(FileHandle file);
};

} // namespace vx
