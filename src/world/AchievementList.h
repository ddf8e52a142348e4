#pragma once

#include "world/AchievementData.h"

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The achievement catalogue: every achievement the game knows, in file order. Codes are not
// checked for uniqueness; look-ups take the first entry with the code. The client reads one
// catalogue at start-up and installs it for the whole process; it is only read afterwards.
class AchievementList : public Persistable {
    VX_PERSISTABLE(AchievementList)

public:
    template <BinderOf<AchievementList> Binder>
    static void bindFields(Binder& b) { b.bind("achievements", &AchievementList::achievements); }

    // Copies the first entry whose code matches exactly (case-sensitive); false when none does.
    bool find(const std::string& code, AchievementData& out) const;

    // The installed catalogue; null before the application installs one.
    static std::shared_ptr<const AchievementList> catalogue();
    static void installCatalogue(std::shared_ptr<const AchievementList> list);
    // The start-up load: installs a new catalogue and fills it from "achievements.bp2" in the
    // definitions folder. A missing or unreadable file is traced and leaves the catalogue empty;
    // false then.
    static bool loadCatalogue();

    std::vector<AchievementData> achievements;
};

// Look-ups in the installed catalogue: the entry's field, or an empty text (0 for the experience
// value) when no entry has the code.
std::string achievementName(const std::string& code);
std::string achievementType(const std::string& code);
std::string achievementDescription(const std::string& code);
std::string achievementImage(const std::string& code);
int32_t achievementXp(const std::string& code);
// The codes of all entries in catalogue order.
std::vector<std::string> achievementCodes();

} // namespace vx
