// The achievements page in the running client on the screen bench: its grid built from the
// catalogue, the loopback server's "GetAchievements" counts, hovering, pressing and leaving.
#include "app/screens/AchievementsInventory.h"
#include "graphics/materials/UiTextureDisabledMat.h"
#include "support/ScreenBench.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"
#include "ui/WindowTexture.h"
#include "world/AchievementList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The disabled material is what marks a slot as not yet earned. A slot without a visual, or a
// visual without a material, counts as not greyed, so a false result alone does not prove that an
// icon is there.
bool greyed(const AchievementSlot& slot)
{
    return slot.visual && dynamic_cast<UiTextureDisabledMat*>(slot.visual->material) != nullptr;
}

// Each test gets a bench of its own whose request handler plays the server. The handler reads
// faultNext when the request comes in, so a test that wants the fault sets it before openPage().
class AchievementsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            // Any other call gets its own value back as the answer.
            if (request.method != "GetAchievements")
                return session.respondValue(request.reqid, request.value);
            // Noted before the branch, so that a request answered with a fault is seen too.
            askedFor = request.value;
            if (faultNext) {
                session.fault(request.reqid, 40, "no achievements");
            } else {
                using namespace wire;
                // One reply with a case of each kind: a plain count, a zero, a code with no slot,
                // the largest int and a negative count.
                session.respondWith(request.reqid, st({{"butcherGold", i(3)}, {"heliHunterBronze", i(0)},
                    {"noSuchAchievement", i(5)}, {"flawlessVictory", i(INT_MAX)}, {"withHonorSilver", i(-4)}}));
            }
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }

    // The page as the home screen opens it.
    void openPage()
    {
        // Restored through the base type, so the cast below gives null if the definition makes
        // another class of page.
        std::shared_ptr<MenuBase> restored;
        ASSERT_TRUE(restoreDefinedObject(AchievementsInventory::definitionName, restored)) << bench.trace();
        page = std::dynamic_pointer_cast<AchievementsInventory>(restored);
        ASSERT_TRUE(page && page->panel && page->detail);
        MenuStack::instance()->push(page, WindowScope::session());
        bench.step(2);
    }
    // Null when no slot has the code. The tests use the result unchecked, so they pass only codes
    // that have a slot.
    std::shared_ptr<AchievementSlot> slot(const std::string& code) const
    {
        for (const auto& s : page->panel->slots)
            if (s->code == code)
                return s;
        return nullptr;
    }
    std::vector<std::string> detailLines() const
    {
        const auto& d = *page->detail;
        return {d.nameText->text, d.description->text, d.xp->text, d.type->text};
    }
    // Works because the handler's reply gives butcherGold 3. After a fault it stays false, so the
    // fault test waits on askedFor instead.
    bool replied() const { return slot("butcherGold")->earnedCount != 0; }

    ScreenBench bench;
    std::shared_ptr<AchievementsInventory> page;
    // Still -1 as long as no request for achievements has come.
    std::atomic<int> askedFor{-1};
    std::atomic<bool> faultNext{false};
};

// Slot n stands in column (n - 1) % 9 and row (n - 1) / 9, 100 apart both ways. Slot 39 has index
// 38, which is 4 full rows and 2 more, so it stands at 200, 400.
TEST_F(AchievementsPageTest, OneSlotPerCatalogueEntryInAGridOfNineColumns)
{
    // With a fault for an answer no count can arrive between opening the page and the checks for
    // greyed slots.
    faultNext = true;
    openPage();
    const auto codes = achievementCodes();
    // Fatal, since the positions below are looked up as far as slot 39.
    ASSERT_EQ(codes.size(), 39u);
    ASSERT_EQ(page->panel->slots.size(), codes.size());
    for (size_t k = 0; k < codes.size(); ++k) {
        const auto& s = *page->panel->slots[k];
        EXPECT_EQ(s.code, codes[k]);
        EXPECT_EQ(s.getParent(), page->panel.get());
        const auto icon = std::dynamic_pointer_cast<WindowTexture>(s.visual);
        ASSERT_TRUE(icon) << k;
        EXPECT_EQ(icon->texture, achievementImage(codes[k]));
        EXPECT_EQ(icon->dim, Vector2i(128, 128));
        EXPECT_TRUE(greyed(s)) << "nothing earned before the reply";
        EXPECT_FALSE(s.count->show);
    }
    // Slot n (from 1) and where it stands in the panel.
    for (const auto& [n, x, y] : std::vector<std::tuple<int, int, int>>{
             {1, 0, 0}, {2, 100, 0}, {9, 800, 0}, {10, 0, 100}, {19, 0, 200}, {20, 100, 200}, {39, 200, 400}})
        EXPECT_EQ(page->panel->slots[static_cast<size_t>(n - 1)]->position, Vector2i(x, y)) << "slot " << n;
    // Slot 10 is the first of the second row. Taking the difference of the two tops leaves out
    // where the panel itself stands on the screen.
    const auto& first = page->panel->slots[0]->absoluteRect;
    const auto& tenth = page->panel->slots[9]->absoluteRect;
    EXPECT_EQ(tenth.top - first.top, 100) << "laid out on screen as placed";
}

TEST_F(AchievementsPageTest, TheRepliedCountsShowOnTheirSlotsAtOnce)
{
    openPage();
    // Taken after the page is open, so only the wait for the reply is timed.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(bench.stepUntil([&] { return replied(); })) << askedFor << "\n" << bench.trace();
    EXPECT_EQ(askedFor, 500) << "the logged-in player's";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10)) << "a count of 2^31 - 1 is one step";
    bench.step(2);
    const auto butcher = slot("butcherGold");
    EXPECT_EQ(butcher->earnedCount, 3);
    EXPECT_EQ(butcher->count->text, "3");
    EXPECT_TRUE(butcher->count->show);
    EXPECT_FALSE(greyed(*butcher));
    const auto flawless = slot("flawlessVictory");
    EXPECT_EQ(flawless->count->text, std::to_string(INT_MAX));
    EXPECT_FALSE(greyed(*flawless));
    // Three ways to stay at zero: a replied 0, a replied -4, and a code the reply does not name.
    for (const char* code : {"heliHunterBronze", "withHonorSilver", "aahalftrackHunterBronze"}) {
        EXPECT_EQ(slot(code)->earnedCount, 0) << code;
        EXPECT_TRUE(greyed(*slot(code))) << code;
        EXPECT_FALSE(slot(code)->count->show) << code;
    }

    // The same code twice adds both, held at the int range's top; unknown codes are dropped.
    page->onGetAchievements({{"butcherGold", 2}, {"butcherGold", 4}, {"flawlessVictory", 9}, {"nowhere", 1}});
    // 3 from the reply, then 2 and 4 more.
    EXPECT_EQ(butcher->count->text, "9");
    EXPECT_EQ(flawless->earnedCount, INT_MAX);
    // The result tells whether the code has a slot, not whether the count changed: adding 0 to
    // butcherGold is true and leaves it at 9.
    EXPECT_FALSE(page->panel->addCount("nowhere", 1));
    EXPECT_TRUE(page->panel->addCount("butcherGold", 0));
    EXPECT_EQ(butcher->earnedCount, 9);
}

TEST_F(AchievementsPageTest, AFaultLeavesEverySlotGreyed)
{
    faultNext = true;
    openPage();
    ASSERT_TRUE(bench.stepUntil([&] { return askedFor == 500; })) << bench.trace();
    // askedFor is set before the fault is sent, so these steps give the fault time to reach the
    // page.
    bench.step(10);
    for (const auto& s : page->panel->slots) {
        EXPECT_EQ(s->earnedCount, 0);
        EXPECT_TRUE(greyed(*s));
        EXPECT_FALSE(s->count->show);
    }
}

TEST_F(AchievementsPageTest, HoverTellsOfTheAchievementPressingDoesNothingAndExitLeaves)
{
    openPage();
    EXPECT_EQ(detailLines(), (std::vector<std::string>{"", "", "XP: 0", "Type: "}));
    const auto& r = slot("heliHunterSilver")->absoluteRect;
    // The middle of the slot as laid out on the screen, not its position within the panel.
    bench.moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(detailLines(), (std::vector<std::string>{"Helicopter Hunter (Silver)", achievementDescription("heliHunterSilver"),
                                 "XP: " + std::to_string(achievementXp("heliHunterSilver")), "Type: Hunter"}));
    EXPECT_EQ(slot("heliHunterSilver")->getState(), ButtonState::highlighted);

    // Pressed: the pressed look, no command, the page stays.
    ASSERT_TRUE(bench.click("achievements/panel/achievementSlot"));
    EXPECT_FALSE(page->popRequested);
    EXPECT_EQ(MenuStack::instance()->pages().back(), page);

    // Away from every slot: the box empties.
    bench.moveTo(5, 5);
    EXPECT_EQ(detailLines(), (std::vector<std::string>{"", "", "XP: 0", "Type: "}));

    ASSERT_TRUE(bench.click("achievements/exit"));
    bench.step(30);
    const auto& pages = MenuStack::instance()->pages();
    // Emptiness is asked first, as back() on an empty stack is undefined.
    EXPECT_TRUE(pages.empty() || pages.back() != page) << "popped";
}

} // namespace

namespace {

TEST_F(AchievementsPageTest, EveryCatalogueImageIsA128By128TextureInTheArchive)
{
    const auto codes = achievementCodes();
    ASSERT_EQ(codes.size(), 39u);
    for (const auto& code : codes) {
        // A new pointer for each code, so that a texture found earlier cannot stand in for a
        // missing one.
        std::shared_ptr<Texture> texture;
        ASSERT_TRUE(TextureLibrary::instance()->getTexture(achievementImage(code), texture, TextureLibrary::Use::Interface)) << code;
        EXPECT_EQ(texture->width(), 128) << code;
        EXPECT_EQ(texture->height(), 128) << code;
    }
    // The names run from ranks/rank00 to ranks/rank20, with the number padded to two digits. These
    // need only be found; their size is not checked.
    for (int rank = 0; rank <= 20; ++rank) {
        std::shared_ptr<Texture> texture;
        char name[32];
        std::snprintf(name, sizeof name, "ranks/rank%02d", rank);
        EXPECT_TRUE(TextureLibrary::instance()->getTexture(name, texture, TextureLibrary::Use::Interface)) << name;
    }
}

} // namespace
