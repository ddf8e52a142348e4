// barpack FOLDER ARCHIVE: packs every file below FOLDER into the ".bar" archive ARCHIVE.
#include "barpack/BarPacker.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER ARCHIVE\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!vx::BarPacker::packFolder(argv[1], argv[2], error)) {
        std::fprintf(stderr, "barpack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
