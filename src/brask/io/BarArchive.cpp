#include "brask/io/BarArchive.h"

#include "brask/io/ArchiveMemberInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx {

namespace {

uint32_t readLe32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
        static_cast<uint32_t>(p[3]) << 24;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

size_t BarArchive::NameHash::operator()(std::string_view name) const
{
    // FNV-1a over the lower-case bytes.
    uint64_t hash = 1469598103934665603ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(lower(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool BarArchive::sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool BarArchive::fail(std::string error)
{
    error_ = std::move(error);
    file_.reset();
    entries_.clear();
    index_.clear();
    return false;
}

bool BarArchive::open(const std::string& path)
{
    open_ = false;
    path_ = path;
    error_.clear();
    entries_.clear();
    index_.clear();
    file_.reset();

    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return fail("file not found");
    fileSize_ = static_cast<uint64_t>(status.st_size);
    if (::access(path.c_str(), R_OK) != 0)
        return fail("no read permissions");
    file_.reset(std::fopen(path.c_str(), "rb"), FileCloser());
    if (!file_)
        return fail(std::string("error opening file: ") + std::strerror(errno));
    if (fileSize_ < footerSize)
        return fail("invalid file - too small");
    if (std::fseek(file_.get(), -static_cast<long>(footerSize), SEEK_END) != 0)
        return fail("error seeking to footer");
    unsigned char footer[footerSize];
    if (std::fread(footer, footerSize, 1, file_.get()) != 1)
        return fail("error reading footer");
    if (readLe32(footer) != magic)
        return fail("invalid bar file");
    const uint32_t indexOffset = readLe32(footer + 4);
    const uint32_t count = readLe32(footer + 8);
    if (std::fseek(file_.get(), static_cast<long>(indexOffset), SEEK_SET) != 0)
        return fail("error seeking to index");
    if (count > 0) {
        // An index that cannot fit in the file is refused before anything is allocated for it:
        // a damaged count must not ask for gigabytes.
        const uint64_t indexBytes = static_cast<uint64_t>(count) * entrySize;
        if (indexOffset > fileSize_ || indexBytes > fileSize_ - indexOffset)
            return fail("error reading index");
        std::vector<unsigned char> index(indexBytes);
        if (std::fread(index.data(), index.size(), 1, file_.get()) != 1)
            return fail("error reading index");
        entries_.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* raw = index.data() + static_cast<size_t>(i) * entrySize;
            const char* name = reinterpret_cast<const char*>(raw);
            Entry entry;
            entry.name.assign(name, ::strnlen(name, nameSize));
            entry.offset = readLe32(raw + nameSize);
            entry.size = readLe32(raw + nameSize + 4);
            entries_.push_back(std::move(entry));
        }
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].name, i);
    }
    open_ = true;
    return true;
}

bool BarArchive::findEntry(std::string_view name, size_t& index) const
{
    const auto found = index_.find(name);
    if (found == index_.end())
        return false;
    index = found->second;
    return true;
}

std::shared_ptr<InputStream> BarArchive::openMember(size_t index) const
{
    if (!open_ || !file_ || index >= entries_.size())
        return nullptr;
    return std::make_shared<ArchiveMemberInput>(file_, entries_[index].offset, entries_[index].size);
}

FileHandle BarArchive::openEntry(std::string_view name) const
{
    size_t index = 0;
    if (!open_ || !findEntry(name, index))
        return nullptr;
    FileHandle file(std::fopen(path_.c_str(), "rb"));
    if (!file || std::fseek(file.get(), static_cast<long>(entries_[index].offset), SEEK_SET) != 0)
        return nullptr;
    return file;
}

} // namespace vx
