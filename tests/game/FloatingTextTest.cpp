/*
 * Checks the texts that rise over a unit when it is damaged, healed or paid: their wording,
 * window, font, rise and end. The unit's show calls put text controls under the window manager's
 * root, each with a controller that moves it and closes it as the manager is updated. The tests
 * find the texts among the root's children. The window, font and world managers are singletons, so
 * texts and fonts are cleared between tests.
 */
#include "UnitFigureFixture.h"
#include "game/World.h"
#include "support/MathNear.h"
#include "ui/DamageWindowController.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/TextControl.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vx::test {
namespace {

// The game's own fonts of the floating texts, on the window manager of the game.
class FloatingTextTest : public UnitFigureFixture {
protected:
    void SetUp() override
    {
        UnitFigureFixture::SetUp();
        // The font manager is shared, so fonts are released here and again in TearDown; otherwise
        // those loaded by one test could still serve the next.
        FontManager::instance()->releaseAll();
        data.copyBundled("fonts");
        data.copyBundled("effects");
        // The shipped fonts beside the fixture's own definitions.
        std::filesystem::create_directories(data.path() / "definitions" / "ui");
        data.copyBundled("definitions/ui/main");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }
    void TearDown() override
    {
        // Marking only flags a text. The update of no time that follows lets the manager drop it
        // from the root.
        for (const auto& w : floating())
            w->markRemoved();
        WindowManager::instance()->update(0.0f);
        FontManager::instance()->releaseAll();
        UnitFigureFixture::TearDown();
    }

    // The floating texts now under the root.
    static std::vector<std::shared_ptr<TextControl>> floating()
    {
        std::vector<std::shared_ptr<TextControl>> found;
        for (const auto& child : WindowManager::instance()->root()->getChildren()) {
            // A text that is marked but not yet dropped is still a child of the root, so it has to
            // be left out here.
            if (auto text = std::dynamic_pointer_cast<TextControl>(child); text && !text->removed)
                found.push_back(text);
        }
        return found;
    }
};

TEST_F(FloatingTextTest, EachTextHasItsWordingWindowAndSizeAndRisesForThreeSeconds)
{
    struct Case {
        const char* shows;
        const char* window;
        Vector2i size;
    };
    auto tank = unit(3, 7);
    // A height other than 0 shows below that the text starts from the unit's full position, (3, 2,
    // 7).
    tank->position.y = 2.0f;
    const Case cases[] = {
        {"Crit! 12", "showDmg", {100, 50}},
        {"12", "showDmg", {100, 50}},
        {"full repair!", "", {400, 50}},
        {"+25", "", {400, 50}},
        {"+30g", "showGold", {100, 50}},
    };
    tank->showDamage(12, true);
    tank->showDamage(12, false);
    // An amount of -1 stands for a full repair and is shown in words instead of as a number.
    tank->showHeal(-1);
    tank->showHeal(25);
    tank->showGold(30);
    EXPECT_EQ(tank->count("heal"), 2);

    const auto texts = floating();
    ASSERT_EQ(texts.size(), std::size(cases));
    // The texts are matched by wording, so their order under the root does not matter. Five texts
    // for five different wordings leave no room for a duplicate.
    std::map<std::string, std::shared_ptr<TextControl>> byText;
    for (const auto& t : texts)
        byText[t->text] = t;
    for (const Case& c : cases) {
        ASSERT_EQ(byText.count(c.shows), 1u) << c.shows;
        const TextControl& text = *byText[c.shows];
        EXPECT_EQ(text.name, c.window) << c.shows;
        EXPECT_EQ(text.size, c.size) << c.shows;
        ASSERT_TRUE(text.font) << c.shows;
        ASSERT_EQ(text.getControllers().size(), 1u);
        auto* rising = dynamic_cast<DamageWindowController*>(text.getControllers()[0].get());
        ASSERT_TRUE(rising) << c.shows;
        EXPECT_EQ(rising->riseSpeed, 50.0f);
        EXPECT_TRUE(rising->hasLifetime);
        EXPECT_EQ(rising->lifetime, 3.0f);
        EXPECT_TRUE(rising->closeOnFinish);
        EXPECT_TRUE(near(rising->worldPosition, {3, 2, 7}));
        // The controller holds the address of the manager's matrix and not a copy, so a rising
        // text follows later changes of the view.
        EXPECT_EQ(rising->viewProjection, &WindowManager::instance()->viewProjection);
    }
    // The three fonts differ: damage, heal and gold are told apart by colour.
    const Vector3i damage = byText["12"]->font->color;
    const Vector3i heal = byText["+25"]->font->color;
    const Vector3i gold = byText["+30g"]->font->color;
    EXPECT_NE(damage, heal);
    EXPECT_NE(damage, gold);
    EXPECT_NE(heal, gold);

    // Forty steps make 4 s, a full second past the lifetime, so rounding in the summed time cannot
    // matter.
    for (int i = 0; i < 40; ++i)
        WindowManager::instance()->update(0.1f);
    EXPECT_TRUE(floating().empty()) << "closed after three seconds";
}

// The game's end clears the world: every text still rising from the last playback goes with it
// at the next frame's update, before that frame is drawn, whatever its own time left.
TEST_F(FloatingTextTest, TextsStillRisingGoWithTheWorldWhenItIsCleared)
{
    auto tank = unit(2, 5);
    tank->showGold(200);
    tank->showDamage(7, false);
    tank->showHeal(4);
    WindowManager::instance()->update(0.1f);
    ASSERT_EQ(floating().size(), 3u);

    World::instance()->clear();
    // No time passes in this update and only 0.1 s has passed before, so the texts cannot have
    // gone by reaching their 3 s.
    WindowManager::instance()->update(0.0f);
    for (const auto& child : WindowManager::instance()->root()->getChildren()) {
        if (const auto text = std::dynamic_pointer_cast<TextControl>(child)) {
            // A hidden text passes as well as a removed one: what counts is that it would not be
            // drawn.
            EXPECT_FALSE(text->show && !text->removed) << "\"" << text->text << "\" outlived the world";
        }
    }
    EXPECT_EQ(World::instance()->floatedWindowCount(), 0u);
}

TEST_F(FloatingTextTest, AMissingFontShowsNothingAndOnlyTheHealTextSaysSo)
{
    // SetUp has already copied the font definitions, so they are deleted again to make the fonts
    // fail to load.
    std::filesystem::remove_all(data.path() / "definitions/ui/main");
    auto tank = unit(0, 0);
    tank->showDamage(5, false);
    tank->showGold(5);
    // The trace keeps growing, so the silence of the damage and gold texts must be checked before
    // the heal text writes its line.
    EXPECT_FALSE(traced("unable to create heal font"));
    tank->showHeal(5);
    EXPECT_TRUE(floating().empty());
    EXPECT_TRUE(traced("unable to create heal font")) << trace();
    // A hit still shows, without its number.
    tank->showHit(0, 5, false);
    EXPECT_EQ(tank->getState(), GameObjectState::Damage);
}

} // namespace
} // namespace vx::test
