#pragma once

#include "world/AchievementList.h"
#include "world/HexState.h"
#include "world/NullDisplay.h"
#include "world/UnitDisplayFactory.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"
#include "world/services/PostcardQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The game log's lines, kept.
class LogLines : public GameLogSink {
public:
    void append(const std::string& line, int) override { lines.push_back(line); }
    void clear() override { lines.clear(); }
    std::vector<std::string> lines;
};

// A dialog the test closes by hand.
class TestDialog : public InGameDialog {
public:
    void connectClosed(std::function<void()> slot) override { slot_ = std::move(slot); }
    void close()
    {
        if (slot_)
            slot_();
    }

private:
    std::function<void()> slot_;
};

// Opens a TestDialog for every definition name except "missing", and keeps the names.
class TestDialogOpener : public InGameDialogs::Opener {
public:
    std::shared_ptr<InGameDialog> open(const std::string& definitionName) override
    {
        opened.push_back(definitionName);
        if (definitionName.ends_with("missing"))
            return nullptr;
        last = std::make_shared<TestDialog>();
        return last;
    }
    std::vector<std::string> opened;
    std::shared_ptr<TestDialog> last;
};

// A catalogue that knows one achievement, "firstBlood".
inline std::shared_ptr<AchievementList> testCatalogue()
{
    auto list = std::make_shared<AchievementList>();
    AchievementData entry;
    entry.code = "firstBlood";
    entry.name = "First Blood";
    entry.xp = 50;
    list->achievements.push_back(entry);
    return list;
}

// Fresh services for a test: the log switched on into `log`, viewed as player 1 (names for 1, 5
// and 16), no postcards, the test's dialog opener and achievement catalogue; all undone after.
class PlaybackServicesGuard {
public:
    PlaybackServicesGuard()
    {
        GameLogger::instance()->enabled = true;
        GameLogger::instance()->setSink(log);
        ClientSession::instance()->viewedPlayerId = 1;
        GameContext::instance()->turnNumber = 4;
        PlayerNames::instance()->clear();
        PlayerNames::instance()->setName(1, "Ada", 0);
        PlayerNames::instance()->setName(5, "Bo", 0);
        PlayerNames::instance()->setName(16, "Cy", 0);
        PostcardQueue::instance()->clear();
        InGameDialogs::instance()->setOpener(dialogs);
        AchievementList::installCatalogue(testCatalogue());
    }
    ~PlaybackServicesGuard()
    {
        GameLogger::instance()->enabled = true;
        GameLogger::instance()->setSink(nullptr);
        ClientSession::instance()->viewedPlayerId = 0;
        GameContext::instance()->reset();
        PlayerNames::instance()->clear();
        PostcardQueue::instance()->clear();
        InGameDialogs::instance()->setOpener(nullptr);
        AchievementList::installCatalogue(nullptr);
    }
    PlaybackServicesGuard(const PlaybackServicesGuard&) = delete;
    PlaybackServicesGuard& operator=(const PlaybackServicesGuard&) = delete;

    std::vector<QueuedPostcard> postcards()
    {
        std::vector<QueuedPostcard> cards;
        QueuedPostcard card;
        while (PostcardQueue::instance()->take(card))
            cards.push_back(card);
        return cards;
    }

    std::shared_ptr<LogLines> log = std::make_shared<LogLines>();
    std::shared_ptr<TestDialogOpener> dialogs = std::make_shared<TestDialogOpener>();
};

// A display whose busy answer the test sets, and which notes the reports the playback gives.
class ScriptedDisplay : public NullDisplay {
public:
    bool isBusy() override { return busy; }
    void directDamage(int32_t damage, bool critical, bool fatal) override
    {
        notes.push_back("directDamage " + std::to_string(damage) + (critical ? " critical" : "") +
                        (fatal ? " fatal" : ""));
    }
    void setOccupied(bool occupied, int32_t occupierId) override
    {
        notes.push_back(std::string(occupied ? "occupied " : "left ") + std::to_string(occupierId));
    }
    void goldEarned(int32_t amount) override { notes.push_back("gold " + std::to_string(amount)); }

    bool busy = false;
    std::vector<std::string> notes;
};

// Effect displays that finish when the test says so; none at all when `none` is set.
class ScriptedEffect : public EffectDisplay {
public:
    bool isFinished() override { return finished; }
    bool finished = false;
};

// Gives every unit a ScriptedDisplay, kept by unit id, and effects the test controls.
class ScriptedDisplayFactory : public UnitDisplayFactory {
public:
    bool createDisplay(uint32_t, int32_t, const std::string&, int32_t unitId,
                       std::shared_ptr<UnitDisplay>& display) override
    {
        auto made = std::make_shared<ScriptedDisplay>();
        displays[unitId] = made;
        display = made;
        return true;
    }
    std::shared_ptr<EffectDisplay> createEffectDisplay(const HexCoord& hex, const std::string& name) override
    {
        effects.push_back(name + " " + std::to_string(hex.x) + "," + std::to_string(hex.y));
        if (none)
            return nullptr;
        lastEffect = std::make_shared<ScriptedEffect>();
        return lastEffect;
    }

    std::map<int32_t, std::shared_ptr<ScriptedDisplay>> displays;
    std::vector<std::string> effects;
    std::shared_ptr<ScriptedEffect> lastEffect;
    bool none = false;
};

// A plain unit of a player on a hex, with hit points.
inline std::shared_ptr<Unit> makeUnit(int32_t id, uint32_t owner, HexCoord hex, int32_t hp = 100)
{
    auto unit = std::make_shared<Unit>();
    unit->id = id;
    unit->playerId = owner;
    unit->position = hex;
    unit->hitpoints = hp;
    unit->remainingHp = hp;
    unit->fullName = "Unit " + std::to_string(id);
    return unit;
}

// A player of the given team.
inline Player makePlayer(uint32_t id, int32_t team)
{
    Player player;
    player.id = id;
    player.team = team;
    return player;
}

} // namespace vx::test
