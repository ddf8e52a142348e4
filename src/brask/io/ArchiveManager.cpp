#include "brask/io/ArchiveManager.h"

#include "brask/Trace.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Compression.h"
#include "brask/io/StringInput.h"

namespace vx {

bool ArchiveManager::readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream)
{
    return readObjectFile(reader, std::move(stream), 0);
}

bool ArchiveManager::readObjectFile(
    std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream, int nesting)
{
    reader.reset();
    if (!stream)
        return false;
    char header[2] = {0, 0};
    if (!stream->read(header, 2))
        header[0] = header[1] = 0;
    if (header[0] == 'A' && header[1] == '0') {
        reader = std::make_shared<AsciiReader>(std::move(stream));
        return true;
    }
    if (header[0] == 'C' && header[1] == '0') {
        std::string text;
        if (nesting >= maxCompressedNesting) {
            Trace::print("compressed document nested too deeply");
        } else if (!Compression::inflate(Compression::readAll(*stream), text, maxInflatedSize)) {
            Trace::print("invalid file type");
        } else {
            return readObjectFile(reader, std::make_shared<StringInput>(std::move(text)), nesting + 1);
        }
        return false;
    }
    if (header[0] == 'A' && header[1] == 'S') {
        char third = 0;
        if (stream->read(&third, 1) && third == 'C') {
            reader = std::make_shared<AsciiReader>(std::move(stream));
            return true;
        }
    }
    Trace::print("invalid file type");
    return false;
}

std::shared_ptr<ScopedReader> ArchiveManager::readerForStream(std::shared_ptr<InputStream> stream)
{
    std::shared_ptr<ScopedReader> reader;
    readObjectFile(reader, std::move(stream));
    return reader;
}

} // namespace vx
