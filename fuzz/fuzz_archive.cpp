// Archive files as found on disk: any bytes opened as a ".bar", every member looked up and read.
#include "brask/io/BarArchive.h"
#include "brask/io/BarFileInput.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/vx-fuzz-archive-" + std::to_string(::getpid()) + ".bar";
    {
        FileHandle out(std::fopen(path.c_str(), "wb"));
        if (!out)
            return 0;
        if (size > 0)
            std::fwrite(data, size, 1, out.get());
    }
    BarArchive archive;
    if (!archive.open(path))
        return 0;
    size_t visited = 0;
    for (const BarArchive::Entry& entry : archive.entries()) {
        if (++visited > 64)
            break;
        size_t index = 0;
        if (!archive.findEntry(entry.name, index))
            __builtin_trap(); // every listed name must be found
        BarFileInput member(archive.openEntry(entry.name), archive.entries()[index].size);
        char piece[4096];
        size_t count = 0;
        std::string own, shared;
        while (member.readSome(piece, sizeof piece, count))
            own.append(piece, count);
        if (own.size() > archive.entries()[index].size)
            __builtin_trap(); // a member never delivers more than its size
        // The archive's own reading, out of its mapping, delivers the same bytes as a handle of its own.
        const std::shared_ptr<InputStream> stream = archive.openMember(index);
        while (stream && stream->readSome(piece, sizeof piece, count))
            shared.append(piece, count);
        if (shared != own)
            __builtin_trap();
        char line[64];
        BarFileInput again(archive.openEntry(entry.name), entry.size);
        while (again.readLine(line, sizeof line)) {
        }
    }
    return 0;
}
