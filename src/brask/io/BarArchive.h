#pragma once

#include "brask/io/FileHandle.h"
#include "brask/io/InputStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

// The reader of a ".bar" archive: member data first, then an index of fixed-size entries, then a
// 12-byte footer (magic, index offset, entry count), all numbers unsigned 32-bit little-endian.
// The file is opened once: members read from it with positioned reads (ArchiveMemberInput), so any
// number can be open at once and the archive's pages are never mapped into the process but where a
// member is lent; names are found through a table of their lower-case forms.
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

    // Mapped: members lend their bytes (a mapping of the member's own pages, held by the member),
    // for readers that keep them where they lie; FromFile: members only copy.
    enum class Reading { Mapped, FromFile };

    // Opens the archive and reads its index. On failure the archive stays closed and error()
    // tells why. Members lend their bytes unless the file is no regular file or FromFile is asked.
    bool open(const std::string& path, Reading reading = Reading::Mapped);

    bool isOpen() const { return open_; }
    bool isMapped() const { return open_ && lends_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // The first entry whose name equals name, ignoring ASCII case.
    bool findEntry(std::string_view name, size_t& index) const;
    // A new handle on the archive file positioned at the member, or null (closed archive, missing
    // member, file that cannot be opened again). For readers that need a C file of their own.
    FileHandle openEntry(std::string_view name) const;
    // The entry's bytes as a stream over the archive's open file; null when the archive is closed
    // or the index is out of range.
    std::shared_ptr<InputStream> openMember(size_t index) const;

    static bool sameName(std::string_view a, std::string_view b);

private:
    bool fail(std::string error);
    // Reads count bytes at offset from the file; false when the file ends first.
    bool readAt(uint64_t offset, void* out, size_t count) const;

    std::string path_;
    uint64_t fileSize_ = 0;
    std::string error_;
    bool open_ = false;
    std::shared_ptr<std::FILE> file_;
    bool lends_ = false;
    std::vector<Entry> entries_;
    // Names ignoring ASCII case; looked up as views, without a copy of the name.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
    };
    // Name -> index of the first entry of that name.
    std::unordered_map<std::string, size_t, NameHash, NameEqual> index_;
};

} // namespace vx
