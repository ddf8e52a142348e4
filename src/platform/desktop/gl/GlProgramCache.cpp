/*
 * Finds linked GL programs in files named by a hash of the driver's identity and the two sources,
 * and writes new ones there. The constructor asks the driver once for its identity texts and first
 * binary format; every key starts as a copy of those, so an updated driver looks for different
 * entries. A load builds the key, reads the file, compares the whole key and only then hands the
 * binary to GL. A store takes the binary from a linked program and puts the file in place by a
 * rename. Unless the constructor reaches its end, active_ stays false and lookups and stores
 * return early.
 */
#include "platform/desktop/gl/GlProgramCache.h"

#include "platform/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vx::platform {

namespace {

// glGetString gives null on an error, and a std::string must not be made from null, so that case
// becomes an empty text.
std::string glText(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

enum class FileRead { Read, Missing, Unusable };

// The whole file; a link, a special file or one above the entry's size limit is unusable.
FileRead readFile(const std::filesystem::path& path, std::string& bytes)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. That error
    // is not ENOENT, so a link ends as Unusable rather than Missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? FileRead::Missing : FileRead::Unusable;
    struct stat info {};
    FileRead result = FileRead::Unusable;
    // The descriptor is examined, not the path, so the checks hold for the very file that is read.
    // The size is tested before the buffer grows to it, so an oversized file costs no memory.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<size_t>(info.st_size) <= GlProgramEntry::maxBytes) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        // A read may return fewer bytes than asked, so it repeats until the buffer is full. An end
        // of file before that, as when the file shrinks meanwhile, leaves done short and the
        // result Unusable.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (done == bytes.size())
            result = FileRead::Read;
    }
    ::close(fd);
    return result;
}

} // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder)
    : folder_(std::move(folder))
{
    if (folder_.empty() || !(epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")))
        return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may support program binaries and still list no format; list.front() below needs at
    // least one.
    if (formats <= 0)
        return;
    std::vector<GLint> list(static_cast<size_t>(formats));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, list.data());
    // Only the first listed format goes into the keys, and store drops a binary that comes back in
    // any other.
    driver_.format = static_cast<uint32_t>(list.front());
    driver_.vendor = glText(GL_VENDOR);
    driver_.renderer = glText(GL_RENDERER);
    driver_.version = glText(GL_VERSION);
    driver_.shadingLanguageVersion = glText(GL_SHADING_LANGUAGE_VERSION);
    active_ = true;
}

std::filesystem::path GlProgramCache::defaultFolder()
{
    const auto base = userBaseFolder("XDG_CACHE_HOME", ".cache");
    return base.empty() ? base : base / "Vantorix" / "programs";
}

GlProgramEntry GlProgramCache::keyOf(const std::string& vertexSource, const std::string& fragmentSource) const
{
    // The copy brings the driver's texts and format with an empty binary: enough for a lookup, and
    // the start of the entry that store fills in.
    GlProgramEntry key = driver_;
    key.vertexSource = vertexSource;
    key.fragmentSource = fragmentSource;
    return key;
}

std::optional<GlProgramEntry> GlProgramCache::find(const GlProgramEntry& key, bool& unusable) const
{
    unusable = false;
    std::string bytes;
    switch (readFile(folder_ / key.fileName(), bytes)) {
    case FileRead::Missing: return std::nullopt;
    case FileRead::Unusable: unusable = true; return std::nullopt;
    case FileRead::Read: break;
    }
    auto entry = GlProgramEntry::read(bytes);
    // Damaged bytes and a sound entry of another key with the same hash end alike: a miss marked
    // unusable.
    if (!entry || !entry->sameKey(key)) {
        unusable = true;
        return std::nullopt;
    }
    return entry;
}

bool GlProgramCache::holds(const std::string& vertexSource, const std::string& fragmentSource) const
{
    bool unusable = false;
    return active_ && find(keyOf(vertexSource, fragmentSource), unusable).has_value();
}

GLuint GlProgramCache::load(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (!active_)
        return 0;
    bool unusable = false;
    const auto entry = find(keyOf(vertexSource, fragmentSource), unusable);
    if (!entry) {
        // A missing file is the ordinary first run and is not counted; only a file that was there
        // and could not be used is.
        refused_ += unusable ? 1 : 0;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, entry->format, entry->binary.data(), static_cast<GLsizei>(entry->binary.size()));
    // glProgramBinary sets the link status as a link would, so a binary the driver rejects shows
    // up here.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        // A refused binary leaves an error behind; the next caller to look must not see it.
        while (glGetError() != GL_NO_ERROR) {
        }
        ++refused_;
        return 0;
    }
    ++loaded_;
    return program;
}

void GlProgramCache::store(GLuint program, const std::string& vertexSource, const std::string& fragmentSource)
{
    if (!active_)
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<size_t>(length) > GlProgramEntry::maxBytes)
        return;
    GlProgramEntry entry = keyOf(vertexSource, fragmentSource);
    entry.binary.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, entry.binary.data());
    // A binary of another format than the one keys name would never be found again.
    if (written <= 0 || format != entry.format)
        return;
    // Cut to what the driver wrote, so that no padding is saved and later handed back as part of
    // the binary.
    entry.binary.resize(static_cast<size_t>(written));
    if (write(entry))
        ++stored_;
}

bool GlProgramCache::write(const GlProgramEntry& entry)
{
    // Made again whenever it is missing: the folder may be deleted at any time.
    if (makePrivateFolders(folder_) != 0)
        return false;
    // A reader sees the old file or the new one whole: written beside it, then renamed over it.
    // mkostemp makes the file 0600.
    std::string temporary = (folder_ / ".program-XXXXXX").string();
    // mkostemp replaces the X's in the string itself, so temporary then holds the real name for
    // the rename and the unlink. It lies in the same folder because a rename cannot cross file
    // systems.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, entry.bytes());
    // The result of close counts too, since some file systems report a failed write only then.
    // After any failure the temporary file is removed and the old entry stays.
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.c_str(), (folder_ / entry.fileName()).c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace vx::platform
