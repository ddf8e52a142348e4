/*
 * Records who uses each loose texture file; each untrack takes away one registration, so a user
 * tracked twice under a name must be untracked twice.
 */
#include "graphics/TextureTracker.h"

#include "brask/io/ArchiveManager.h"

#include <algorithm>

namespace vx {

bool looseTextureTime(const std::string& name, int64_t& time)
{
    const std::string path = ArchiveManager::instance()->loosePath("textures/" + name);
    return !name.empty() && !path.empty() && ArchiveManager::getFileTime(path, time);
}

void TextureTracker::track(const std::string& name, TextureResource* user)
{
    int64_t time = 0;
    if (name.empty() || !looseTextureTime(name, time))
        return;
    // try_emplace leaves a known entry alone, so a file that changed between two track calls keeps
    // the time seen at the first.
    auto [entry, added] = files_.try_emplace(name);
    if (added)
        entry->second.fileTime = time;
    entry->second.users.push_back(user);
}

void TextureTracker::untrack(const std::string& name, TextureResource* user)
{
    auto entry = files_.find(name);
    if (name.empty() || entry == files_.end())
        return;
    auto& users = entry->second.users;
    auto it = std::find(users.begin(), users.end(), user);
    if (it != users.end())
        users.erase(it);
}

} // namespace vx
