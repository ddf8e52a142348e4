/*
 * Turns a program entry into the bytes of its file and back. The layout is the magic, a checksum
 * of all that follows it, six key texts each behind a 4-byte length, the 4-byte format, and the
 * binary behind its own length. The same key bytes are hashed for the file name, so a change to
 * their order changes both names and layout, and read must follow it.
 */
#include "platform/desktop/gl/GlProgramEntry.h"

#include "platform/graphics/DrawDigest.h"

#include <array>
#include <cstdio>

namespace vx::platform {

namespace {

constexpr std::string_view magic = "VXGLPRG1";
constexpr size_t checksumBytes = 8;

// Lowest byte first whatever the machine's own order: 0x0102 put in 4 bytes becomes 02 01 00 00.
void putNumber(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads the fields back in the order they were put; any read past the end fails the whole.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool number(uint64_t& value, int bytes)
    {
        if (bytes_.size() < static_cast<size_t>(bytes))
            return false;
        value = 0;
        // The cast to unsigned char comes first because a plain char of 0x80 or more may be
        // negative, and widening it would set all the higher bits.
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[static_cast<size_t>(i)])) << (8 * i);
        bytes_.remove_prefix(static_cast<size_t>(bytes));
        return true;
    }
    bool text(std::string& value)
    {
        uint64_t length = 0;
        // The length is checked against what is left before it is used, since substr would quietly
        // shorten the text instead of failing.
        if (!number(length, 4) || bytes_.size() < length)
            return false;
        value.assign(bytes_.substr(0, length));
        bytes_.remove_prefix(length);
        return true;
    }
    bool atEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

uint64_t hashOf(std::string_view bytes)
{
    return DrawDigest::hash(bytes.data(), bytes.size(), DrawDigest::seed);
}

// The key's fields, each with its length, in one order.
std::string keyBytes(const GlProgramEntry& entry)
{
    std::string out;
    // The lengths keep neighbouring texts apart: without them "ab" and "c" would give the same
    // bytes as "a" and "bc".
    for (const std::string* text : {&entry.vendor, &entry.renderer, &entry.version, &entry.shadingLanguageVersion,
                                    &entry.vertexSource, &entry.fragmentSource}) {
        putNumber(out, text->size(), 4);
        out += *text;
    }
    putNumber(out, entry.format, 4);
    return out;
}

} // namespace

bool GlProgramEntry::sameKey(const GlProgramEntry& other) const
{
    return vendor == other.vendor && renderer == other.renderer && version == other.version &&
           shadingLanguageVersion == other.shadingLanguageVersion && format == other.format &&
           vertexSource == other.vertexSource && fragmentSource == other.fragmentSource;
}

std::string GlProgramEntry::fileName() const
{
    // Sixteen hex digits for the 64-bit hash and the closing zero. Padding with zeros gives every
    // name the same length.
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hashOf(keyBytes(*this))));
    return hex.data();
}

std::string GlProgramEntry::bytes() const
{
    std::string body = keyBytes(*this);
    putNumber(body, binary.size(), 4);
    body += binary;
    std::string out(magic);
    putNumber(out, hashOf(body), checksumBytes);
    return out + body;
}

std::optional<GlProgramEntry> GlProgramEntry::read(std::string_view bytes)
{
    // For input shorter than the magic, substr returns just what there is, which compares unequal,
    // so short input ends here.
    if (bytes.size() > maxBytes || bytes.substr(0, magic.size()) != magic)
        return std::nullopt;
    Reader reader(bytes.substr(magic.size()));
    uint64_t checksum = 0;
    // The order matters: once the checksum has been read, the input is known to hold at least 16
    // bytes. On shorter input the substr after it would throw.
    if (!reader.number(checksum, checksumBytes) || checksum != hashOf(bytes.substr(magic.size() + checksumBytes)))
        return std::nullopt;
    GlProgramEntry entry;
    uint64_t format = 0;
    // The && chain reads strictly left to right, in the order bytes() wrote, and stops at the
    // first failure. atEnd refuses bytes left over after the binary.
    const bool whole = reader.text(entry.vendor) && reader.text(entry.renderer) && reader.text(entry.version) &&
                       reader.text(entry.shadingLanguageVersion) && reader.text(entry.vertexSource) &&
                       reader.text(entry.fragmentSource) && reader.number(format, 4) && reader.text(entry.binary) &&
                       reader.atEnd();
    if (!whole || entry.binary.empty())
        return std::nullopt;
    entry.format = static_cast<uint32_t>(format);
    return entry;
}

} // namespace vx::platform
