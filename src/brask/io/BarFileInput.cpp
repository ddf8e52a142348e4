/*
 * Turns a positioned handle into the shared file and start offset the base class reads from, null
 * and 0 without a handle.
 */
#include "brask/io/BarFileInput.h"

namespace vx {

BarFileInput::SharedAt BarFileInput::share(FileHandle file)
{
    if (!file)
        return {nullptr, 0};
    // Asked before release() below empties the handle.
    const long position = std::ftell(file.get());
    return {std::shared_ptr<std::FILE>(file.release(), FileCloser()), position < 0 ? 0 : static_cast<uint64_t>(position)};
}

BarFileInput::BarFileInput(FileHandle file, uint32_t size)
    : BarFileInput(share(std::move(file)), size)
{
}

BarFileInput::BarFileInput(SharedAt file, uint32_t size)
    : ArchiveMemberInput(std::move(file.first), file.second, size)
{
}

} // namespace vx
