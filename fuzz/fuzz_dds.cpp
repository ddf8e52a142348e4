// DDS texture files as found in the archive or the data folder: any bytes read as a DDS file with
// a largest side of 256; what it decodes must have the size its header gives.
#include "graphics/DdsReader.h"

#include <cstdint>
#include <cstring>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Start with the magic so the fuzzer spends its time inside the header and the blocks.
    static uint8_t buffer[1 << 20];
    if (size + 4 > sizeof buffer)
        return 0;
    std::memcpy(buffer, "DDS ", 4);
    if (size > 0)
        std::memcpy(buffer + 4, data, size);
    Image image;
    if (DdsReader::read(buffer, size + 4, 256, image) != platform::GraphicsResult::Ok)
        return 0;
    // A decoded image is exactly as large as its sides say, and no larger than asked.
    if (image.width < 1 || image.height < 1 || image.width > 256 || image.height > 256 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        __builtin_trap();
    return 0;
}
