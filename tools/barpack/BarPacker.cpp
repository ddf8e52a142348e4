/*
 * Packs a folder tree into one archive that is assembled in memory and then written to disk.
 * packFolder lists the files, sorts their relative names and reads each one whole into a member;
 * build checks the names and lays out data, index and footer. Both stop at the first failure,
 * return false and put the reason in error, which stays as it was on success.
 */
#include "barpack/BarPacker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace vx {

namespace {

constexpr uint32_t magic = 0xDADA0102u;
constexpr size_t nameSize = 260;

void putLe32(std::string& out, uint32_t value)
{
    // Shifting gives the same byte order on every host: 0xDADA0102 is stored as 02 01 DA DA.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

bool BarPacker::build(const std::vector<Member>& members, std::string& archive, std::string& error)
{
    std::map<std::string, std::string> seen;
    for (const Member& m : members) {
        // At most 259 bytes, so that padding to 260 leaves at least one terminating zero; a zero
        // inside the name would end it early.
        if (m.name.empty() || m.name.size() >= nameSize || m.name.find('\0') != std::string::npos) {
            error = "member name empty or too long: " + m.name;
            return false;
        }
        const auto [at, inserted] = seen.emplace(lowered(m.name), m.name);
        if (!inserted) {
            error = "members differ only in letter case: " + at->second + " and " + m.name;
            return false;
        }
    }
    archive.clear();
    std::vector<uint32_t> offsets;
    for (const Member& m : members) {
        // Offsets and sizes take 32 bits in the index, so the casts below rely on this check to
        // lose nothing.
        if (archive.size() + m.data.size() > UINT32_MAX) {
            error = "archive larger than 4 GiB";
            return false;
        }
        offsets.push_back(static_cast<uint32_t>(archive.size()));
        archive += m.data;
    }
    // Members of 3 and 5 bytes get offsets 0 and 3 and an index at 8; two entries of 268 bytes
    // then put the footer at 544.
    const uint32_t indexOffset = static_cast<uint32_t>(archive.size());
    for (size_t i = 0; i < members.size(); ++i) {
        std::string name = members[i].name;
        name.resize(nameSize, '\0');
        archive += name;
        putLe32(archive, offsets[i]);
        putLe32(archive, static_cast<uint32_t>(members[i].data.size()));
    }
    putLe32(archive, magic);
    putLe32(archive, indexOffset);
    putLe32(archive, static_cast<uint32_t>(members.size()));
    return true;
}

bool BarPacker::packFolder(const std::filesystem::path& folder, const std::filesystem::path& archivePath,
    std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder: " + folder.string();
        return false;
    }
    std::vector<std::string> names;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (it->path().filename().string().starts_with(".")) {
            // Skipping the entry alone would still descend into the folder and pack what lies
            // below it.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            names.push_back(name);
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // Directory iteration has no specified order; sorting makes the member order depend on the
    // names alone.
    std::sort(names.begin(), names.end());
    std::vector<Member> members;
    for (const std::string& name : names) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        // An empty file sets the fail bit on data, not on in, so it is packed with size 0, while a
        // file that did not open is caught here.
        if (!in) {
            error = "cannot read " + (folder / name).string();
            return false;
        }
        members.push_back({name, data.str()});
    }
    std::string archive;
    if (!build(members, archive, error))
        return false;
    // Written beside the target and renamed, so a failed run never leaves half an archive.
    const fs::path partial = archivePath.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
        if (!out) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    fs::rename(partial, archivePath, ec);
    if (ec) {
        error = "cannot write " + archivePath.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace vx
