#pragma once

#include "brask/Singleton.h"
#include "graphics/TextureResource.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

// The modification time of the loose file "textures/" + name below the data root; false when
// there is none (or the name would leave the folder).
bool looseTextureTime(const std::string& name, int64_t& time);

// Which users hold which texture files that exist as loose files, with each file's modification
// time when first seen: the record a texture refresh works from. Textures that come only from
// the archive are not recorded.
class TextureTracker : public Singleton<TextureTracker> {
public:
    struct Entry {
        int64_t fileTime = 0;
        std::vector<TextureResource*> users;  // not owned, in registration order, repeats kept
    };

    TextureTracker() = default;

    // Adds a registration of the user under a loose texture file; an empty name or a name without
    // a loose file records nothing. A known name keeps its first time.
    void track(const std::string& name, TextureResource* user);
    // Removes the user's first registration under the name; the entry stays, even empty.
    void untrack(const std::string& name, TextureResource* user);

    const std::map<std::string, Entry>& files() const { return files_; }

private:
    std::map<std::string, Entry> files_;
};

} // namespace vx
