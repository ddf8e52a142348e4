/*
 * Keeps one catalogue for the whole process behind a shared pointer and answers look-ups by code
 * from it. The free functions go through entryOf, which copies the matching entry out, so callers
 * hold no reference into the list. With nothing installed they return the same empty values as for
 * an unknown code.
 */
#include "world/AchievementList.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementList)
VX_REGISTER_PERSISTABLE(AchievementList)

namespace {

std::shared_ptr<const AchievementList>& installed()
{
    // Built on the first call, so it exists whenever a caller reaches it, and it starts out null.
    static std::shared_ptr<const AchievementList> list;
    return list;
}

// The installed entry with the code, or an empty entry.
AchievementData entryOf(const std::string& code)
{
    // find leaves this untouched when no code matches, so the defaults (empty texts, xp 0) are the
    // answer for an unknown code.
    AchievementData entry;
    if (const auto& list = installed())
        list->find(code, entry);
    return entry;
}

} // namespace

bool AchievementList::find(const std::string& code, AchievementData& out) const
{
    for (const AchievementData& entry : achievements) {
        if (entry.code == code) {
            out = entry;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const AchievementList> AchievementList::catalogue()
{
    return installed();
}

void AchievementList::installCatalogue(std::shared_ptr<const AchievementList> list)
{
    installed() = std::move(list);
}

bool AchievementList::loadCatalogue()
{
    auto list = std::make_shared<AchievementList>();
    // Installed before the file is read, so a failed load still replaces the earlier catalogue,
    // with an empty one. The local pointer shares the object and stays non-const, which lets the
    // lines below fill or clear what is already installed.
    installCatalogue(list);
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Definitions, "achievements.bp2")) {
        Trace::print("achievments not found");
        return false;
    }
    if (!list->restoreFromReader(*reader)) {
        Trace::print("failed loading achievements");
        // Nothing of a half-read file is offered.
        list->achievements.clear();
        return false;
    }
    return true;
}

std::string achievementName(const std::string& code)
{
    return entryOf(code).name;
}

std::string achievementType(const std::string& code)
{
    return entryOf(code).type;
}

std::string achievementDescription(const std::string& code)
{
    return entryOf(code).description;
}

std::string achievementImage(const std::string& code)
{
    return entryOf(code).image;
}

int32_t achievementXp(const std::string& code)
{
    return entryOf(code).xp;
}

std::vector<std::string> achievementCodes()
{
    std::vector<std::string> codes;
    if (const auto& list = installed()) {
        for (const AchievementData& entry : list->achievements)
            codes.push_back(entry.code);
    }
    return codes;
}

} // namespace vx
