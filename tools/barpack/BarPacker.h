#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

// Writes ".bar" archives: the member data in order, the index (a 260-byte zero-terminated name,
// offset and size per member) and the footer (magic, index offset, count), little-endian.
class BarPacker {
public:
    struct Member {
        std::string name; // "folder/file", "/"-separated
        std::string data;
    };

    // The archive bytes for the members, in their order. False when a name is empty, too long
    // for the index, or equal to another ignoring ASCII case (look-ups ignore case, so the second
    // could never be found).
    static bool build(const std::vector<Member>& members, std::string& archive, std::string& error);

    // Every regular file below folder (names relative to it, sorted; names starting with "." are
    // left out), packed into archivePath.
    static bool packFolder(const std::filesystem::path& folder, const std::filesystem::path& archivePath,
        std::string& error);
};

} // namespace vx
