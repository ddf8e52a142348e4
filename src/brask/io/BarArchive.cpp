/*
 * Opens an archive file, reads its table of members and hands out streams or file handles for
 * single members. open takes the footer from the end of the file, finds the index through it and
 * fills entries_ and the name lookup index_; findEntry then turns a name into the position that
 * openMember expects. Member data is not read by open. Each failure in open goes through fail,
 * which leaves an error text and no entries.
 */
#include "brask/io/BarArchive.h"

#include "brask/io/ArchiveMemberInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx {

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 1, 2, 0, 0
// gives 513.
uint32_t readLe32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
        static_cast<uint32_t>(p[3]) << 24;
}

// Changes only A to Z, whatever the locale; other bytes must match exactly.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Must fold letters just as sameName does: names that compare equal have to hash alike, or a
// lookup would miss them.
size_t BarArchive::NameHash::operator()(std::string_view name) const
{
    // FNV-1a over the lower-case bytes.
    uint64_t hash = 1469598103934665603ull;
    for (const char c : name) {
        // Through unsigned char, because a negative char would be widened with its sign and spoil
        // the upper bits.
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

// Returns false so that open can report and leave in one statement.
bool BarArchive::fail(std::string error)
{
    error_ = std::move(error);
    file_.reset();
    lends_ = false;
    entries_.clear();
    index_.clear();
    return false;
}

bool BarArchive::readAt(uint64_t offset, void* out, size_t count) const
{
    // The offset is tested first so that the subtraction cannot wrap. With a size of 100, offset
    // 90 and count 20 are refused because 20 > 10.
    if (offset > fileSize_ || count > fileSize_ - offset)
        return false;
    return ArchiveMemberInput::readFileAt(file_.get(), offset, static_cast<char*>(out), count) == count;
}

bool BarArchive::open(const std::string& path, Reading reading)
{
    // Everything from an earlier open is dropped first, so one object can be opened again; open_
    // stays false until the very end.
    open_ = false;
    path_ = path;
    error_.clear();
    entries_.clear();
    index_.clear();
    file_.reset();
    lends_ = false;
    fileSize_ = 0;

    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return fail("file not found");
    if (::access(path.c_str(), R_OK) != 0)
        return fail("no read permissions");
    file_.reset(std::fopen(path.c_str(), "rb"), FileCloser());
    if (!file_)
        return fail(std::string("error opening file: ") + std::strerror(errno));
    // The size of the file actually opened: every later bound is checked against it.
    if (::fstat(::fileno(file_.get()), &status) != 0)
        return fail(std::string("error opening file: ") + std::strerror(errno));
    fileSize_ = static_cast<uint64_t>(status.st_size);
    if (fileSize_ < footerSize)
        return fail("invalid file - too small");
    // Only a regular file opened for mapped reading lends its bytes; other files are read through
    // the handle.
    lends_ = reading == Reading::Mapped && S_ISREG(status.st_mode);
    unsigned char footer[footerSize];
    if (!readAt(fileSize_ - footerSize, footer, footerSize))
        return fail("error reading footer");
    if (readLe32(footer) != magic)
        return fail("invalid bar file");
    const uint32_t indexOffset = readLe32(footer + 4);
    const uint32_t count = readLe32(footer + 8);
    if (count > 0) {
        // An index that cannot fit in the file is refused before anything is allocated for it:
        // a damaged count must not ask for gigabytes.
        const uint64_t indexBytes = static_cast<uint64_t>(count) * entrySize;
        // The product is made in 64 bits, and the offset is tested before it is subtracted, so
        // neither can wrap.
        if (indexOffset > fileSize_ || indexBytes > fileSize_ - indexOffset)
            return fail("error reading index");
        std::vector<unsigned char> index(indexBytes);
        if (!readAt(indexOffset, index.data(), index.size()))
            return fail("error reading index");
        entries_.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* raw = index.data() + static_cast<size_t>(i) * entrySize;
            const char* name = reinterpret_cast<const char*>(raw);
            Entry entry;
            // A name that fills its field has no closing zero, so the length is bounded by
            // nameSize.
            entry.name.assign(name, ::strnlen(name, nameSize));
            entry.offset = readLe32(raw + nameSize);
            entry.size = readLe32(raw + nameSize + 4);
            entries_.push_back(std::move(entry));
        }
        // Filled once entries_ is complete. emplace does not overwrite, so the earlier of two
        // equal names keeps its position.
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
    if (!open_ || index >= entries_.size())
        return nullptr;
    const Entry& entry = entries_[index];
    if (!file_)
        return nullptr;
    // The file size goes along only when the file lends its bytes.
    if (lends_)
        return std::make_shared<ArchiveMemberInput>(file_, entry.offset, entry.size, fileSize_);
    return std::make_shared<ArchiveMemberInput>(file_, entry.offset, entry.size);
}

FileHandle BarArchive::openEntry(std::string_view name) const
{
    size_t index = 0;
    if (!open_ || !findEntry(name, index))
        return nullptr;
    // A handle of its own, with its own position, set to the member's first byte. It does not stop
    // at the member's end, so the caller must keep to the entry's size.
    FileHandle file(std::fopen(path_.c_str(), "rb"));
    if (!file || std::fseek(file.get(), static_cast<long>(entries_[index].offset), SEEK_SET) != 0)
        return nullptr;
    return file;
}

} // namespace vx
