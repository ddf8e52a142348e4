#pragma once

#include "brask/Singleton.h"
#include "brask/io/InputStream.h"
#include "brask/io/ScopedReader.h"

#include <cstddef>
#include <memory>

namespace vx {

// Finds game data by resource folder and file name, and opens object documents as readers.
class ArchiveManager : public Singleton<ArchiveManager> {
public:
    // Documents from outside are bounded: inflated size and "C0" inside "C0" nesting.
    static constexpr size_t maxInflatedSize = 64u << 20;
    static constexpr int maxCompressedNesting = 4;

    // Reads the type header ("A0", "C0" or "ASC") and makes a reader positioned after it; a "C0"
    // document is inflated first. False, with "invalid file type" traced, when the data is not a
    // document.
    static bool readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream);
    // The reader made by readObjectFile, null on failure. For documents that arrive as strings.
    static std::shared_ptr<ScopedReader> readerForStream(std::shared_ptr<InputStream> stream);

private:
    static bool readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream, int nesting);
};

} // namespace vx
