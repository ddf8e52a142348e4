#pragma once

#include "platform/desktop/gl/GlProgramEntry.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vx::platform {

// Linked programs kept on disk as the driver's binaries, one file per pair of sources, so that a
// later start makes its programs without the shader compiler: the driver builds the compiler's
// state, megabytes kept for the context's life, only at its first compile. Anything wrong with a
// file (missing, short, damaged, oversized, another key, a binary the driver refuses) is a miss:
// the caller compiles as it would without a cache, and the file is written again. Where the
// driver offers no binary format, or there is no folder, it finds and keeps nothing.
class GlProgramCache {
public:
    // The device's context must be current: the driver's identity and binary format are read now.
    explicit GlProgramCache(std::filesystem::path folder);
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    // "Vantorix/programs" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty when
    // the user has no home folder.
    static std::filesystem::path defaultFolder();

    // A folder and a binary format: programs are looked for and kept.
    bool active() const { return active_; }
    // Whether a stored program of the two sources is there to load: its file is whole and holds
    // their key. Nothing is given to the driver, and nothing counted: load counts what it refuses.
    bool holds(const std::string& vertexSource, const std::string& fragmentSource) const;
    // The stored program of the two sources, made and linked; 0 when there is none to use.
    GLuint load(const std::string& vertexSource, const std::string& fragmentSource);
    // Keeps the binary of a program just linked (with the retrievable hint) from the two sources.
    void store(GLuint program, const std::string& vertexSource, const std::string& fragmentSource);

    // What this cache did, for those who watch it: programs made from files, files written, and
    // files found that could not be used.
    int loaded() const { return loaded_; }
    int stored() const { return stored_; }
    int refused() const { return refused_; }

private:
    // The entry of the two sources without its binary.
    GlProgramEntry keyOf(const std::string& vertexSource, const std::string& fragmentSource) const;
    // The stored entry of the key, read and checked; nothing when the file is missing, or is
    // there but unusable (then `unusable` is set).
    std::optional<GlProgramEntry> find(const GlProgramEntry& key, bool& unusable) const;
    bool write(const GlProgramEntry& entry);

    std::filesystem::path folder_;
    GlProgramEntry driver_;  // the identity texts and the format
    bool active_ = false;
    int loaded_ = 0;
    int stored_ = 0;
    int refused_ = 0;
};

} // namespace vx::platform
