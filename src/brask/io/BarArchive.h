#pragma once

#include "brask/io/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The reader of a ".bar" archive: member data first, then an index of fixed-size entries, then a
// 12-byte footer (magic, index offset, entry count), all numbers unsigned 32-bit little-endian.
// Members are read through their own handles (BarFileInput), so any number can be open at once.
class BarArchive {
public:
    static constexpr uint32_t magic = 0xDADA0102u;
    static constexpr size_t footerSize = 12;
    static constexpr size_t nameSize = 260;
    static constexpr size_t entrySize = 268;

    struct Entry {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    // Opens the archive and reads its index. On failure the archive stays closed and error()
    // tells why.
    bool open(const std::string& path);

    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // The first entry whose name equals name, ignoring ASCII case.
    bool findEntry(std::string_view name, size_t& index) const;
    // A new handle on the archive file positioned at the member, or null (closed archive, missing
    // member, file that cannot be opened again).
    FileHandle openEntry(std::string_view name) const;

    static bool sameName(std::string_view a, std::string_view b);

private:
    bool fail(std::string error);

    std::string path_;
    uint64_t fileSize_ = 0;
    std::string error_;
    bool open_ = false;
    FileHandle file_;
    std::vector<Entry> entries_;
};

} // namespace vx
