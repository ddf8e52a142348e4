// The card control, the card panel and the card tray from the shipped definitions of Vantorix.bar
// (fixture cards beside them): a control's card, mouse and click; the panel's detail following
// the mouse; the tray's deck rules, slot operations and layout as tables; the hand tray under the
// bench's mouse.
#include "CardFixtures.h"
#include "app/screens/CardControl.h"
#include "app/screens/CardPanel.h"
#include "app/screens/CardTray.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/PersistableFactory.h"
#include "support/RecordingInputHandler.h"
#include "support/ScreenBench.h"
#include "ui/WindowPostEventAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

class CardTrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        options.extraMembers = fixtureCardMembers();
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }

    // How often the trace holds the text.
    size_t traced(const std::string& text) const
    {
        const std::string all = bench.trace();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++count;
        return count;
    }

    std::shared_ptr<CardControl> control()
    {
        std::shared_ptr<CardControl> made;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/deck/cardControl", made)) << bench.trace();
        return made;
    }
    std::shared_ptr<CardTray> handTray()
    {
        std::shared_ptr<CardTray> tray;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/main/cardTray", tray)) << bench.trace();
        return tray;
    }
    // A tray made in code over the shipped detail: n slots of w x h.
    std::shared_ptr<CardTray> tray(int32_t n, Vector2i slotSize, int32_t spacing, int32_t horizontal, int32_t vertical)
    {
        auto made = std::make_shared<CardTray>();
        EXPECT_TRUE(PersistableFactory::instance()->restore(CardDetail::definitionName, made->card));
        made->slotPrototype = control();
        made->slotPrototype->size = slotSize;
        made->slotCount = n;
        made->spacing = spacing;
        made->horizontalMargin = horizontal;
        made->verticleMargin = vertical;
        EXPECT_TRUE(made->onRestored());
        return made;
    }
    // Runs the control's posted events, as the next frame would: a "close" then hides it.
    static void settle(Window& window) { window.executePostedEvents(); }

    ScreenBench bench;
};

// ---- card control ----

TEST_F(CardTrayTest, AControlShowsACardOrClosesForNoneAndForAnUnknownName)
{
    const auto slot = control();
    ASSERT_TRUE(slot);
    ASSERT_TRUE(slot->setCard("barrage"));
    EXPECT_TRUE(slot->show);
    EXPECT_EQ(slot->cardName, "barrage");
    const auto icon = std::dynamic_pointer_cast<WindowTexture>(slot->visual);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getDefinedName(), "windowvisuals/barrageIcon");

    struct Case {
        const char* name;
        bool askedTheFactory;
    };
    for (const Case c : {Case{"", false}, Case{"noSuchCard", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(slot->setCard("barrage"));
        settle(*slot);
        const auto shown = slot->visual;
        const size_t asked = traced("cards/");
        EXPECT_FALSE(slot->setCard(c.name));
        settle(*slot);
        EXPECT_FALSE(slot->show) << "closed";
        EXPECT_EQ(slot->cardName, c.name);
        EXPECT_EQ(slot->visual, shown) << "the visual is left as it was";
        EXPECT_EQ(traced("cards/") > asked, c.askedTheFactory);
    }
}

TEST_F(CardTrayTest, TheMouseReportsOnlyOverACardAndAClickPopsToBaseBeforeItIsReported)
{
    auto slot = control();
    ASSERT_TRUE(slot);
    slot->slotIndex = 2;
    std::vector<std::string> heard;
    slot->mouseOn.connect([&](const std::string& name) { heard.push_back("on " + name); });
    slot->mouseOff.connect([&] { heard.push_back("off"); });
    const auto log = std::make_shared<HandlerLog>();
    const auto above = std::make_shared<RecordingInputHandler>("above", log);
    bool poppedBeforeTheSignal = false;
    slot->clicked.connect([&](const std::string& name, int index) {
        heard.push_back("clicked " + name + " " + std::to_string(index));
        // The activate event ran before: its action posted "activated".
        heard.push_back(slot->postedEvents.empty() ? "no activate" : slot->postedEvents.back());
        InputHandlerStack::instance()->processPending();
        const auto& stack = InputHandlerStack::instance()->handlers();
        poppedBeforeTheSignal = std::find(stack.begin(), stack.end(), above) == stack.end();
    });
    auto post = std::make_shared<WindowPostEventAction>();
    post->event = "activated";
    slot->eventHandlers["activate"] = {post};

    // Without a card: nothing over it, still the mouse-off.
    slot->setCard("");
    slot->onMouseOverStart();
    EXPECT_EQ(slot->getState(), ButtonState::enabled);
    EXPECT_FALSE(slot->isHovering());
    slot->onMouseOffStart();
    EXPECT_EQ(heard, std::vector<std::string>{"off"});
    heard.clear();

    // With a card: highlighted, and a press clicks it.
    ASSERT_TRUE(slot->setCard("triage"));
    slot->postedEvents.clear();
    InputHandlerStack::instance()->pushHandler(above);
    InputHandlerStack::instance()->processPending();
    slot->onMouseOverStart();
    EXPECT_EQ(slot->getState(), ButtonState::highlighted);
    bool capture = true;
    bool focus = true;
    slot->onMouseDown(capture, focus);
    EXPECT_EQ(slot->getState(), ButtonState::selected);
    EXPECT_EQ(heard, (std::vector<std::string>{"on triage", "clicked triage 2", "activated"}));
    EXPECT_TRUE(poppedBeforeTheSignal);
    heard.clear();

    // Disabled: still reported over the card, but neither state nor click.
    slot->setEnabled(false);
    slot->postedEvents.clear();
    slot->onMouseOverStart();
    EXPECT_EQ(slot->getState(), ButtonState::disabled);
    slot->onMouseDown(capture, focus);
    slot->onMouseOffStart();
    EXPECT_EQ(slot->getState(), ButtonState::disabled);
    EXPECT_EQ(heard, (std::vector<std::string>{"on triage", "off"}));
    EXPECT_TRUE(slot->postedEvents.empty()) << "no activate";
}

// ---- card panel ----

TEST_F(CardTrayTest, APanelOpensItsDetailOverACardAndClosesItBeforeTheClickIsReported)
{
    auto panel = std::make_shared<CardPanel>();
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardDetail::definitionName, panel->card));
    for (int i = 0; i < 3; ++i) {
        panel->slots.push_back(control());
        panel->slots.back()->name = "slot" + std::to_string(i);
        panel->slots.back()->slotIndex = 7 + i;
    }
    ASSERT_TRUE(panel->onRestored());
    settle(*panel->card);
    EXPECT_FALSE(panel->card->show) << "closed after restore";
    std::vector<std::string> order;
    for (const auto& child : panel->getChildren())
        order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"cardDetail", "slot0", "slot1", "slot2"}));

    std::vector<std::pair<std::string, int>> clicks;
    bool detailClosedFirst = false;
    panel->cardClicked.connect([&](const std::string& name, int index) {
        clicks.emplace_back(name, index);
        settle(*panel->card);
        detailClosedFirst = !panel->card->show;
    });
    ASSERT_TRUE(panel->slots[1]->setCard("fxRare"));
    panel->slots[1]->onMouseOverStart();
    EXPECT_TRUE(panel->card->show);
    EXPECT_EQ(panel->card->nameText->text, "RARE ONE");
    panel->slots[1]->onMouseOffStart();
    settle(*panel->card);
    EXPECT_FALSE(panel->card->show);

    panel->slots[1]->onMouseOverStart();
    panel->slots[1]->click();
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, int>>{{"fxRare", 8}}));
    EXPECT_TRUE(detailClosedFirst);

    // A panel without slots shows only its closed detail; one without a detail is refused.
    auto empty = std::make_shared<CardPanel>();
    empty->card = panel->card;
    EXPECT_TRUE(empty->onRestored());
    EXPECT_EQ(empty->getChildren().size(), 1u);
    EXPECT_FALSE(std::make_shared<CardPanel>()->onRestored());
}

// ---- card tray ----

TEST_F(CardTrayTest, SlotsAreLaidOutInOneRowFromThePrototype)
{
    struct Case {
        int32_t n;
        Vector2i slot;
        int32_t spacing;
        int32_t horizontal;
        int32_t vertical;
        std::vector<int32_t> xs;
        Vector2i traySize;
    };
    const Case cases[] = {
        {3, {50, 70}, 5, 10, 4, {10, 65, 120}, {180, 78}},
        {1, {60, 60}, 4, 6, 6, {6}, {72, 72}},
        {0, {50, 70}, 5, 10, 4, {}, {15, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto made = tray(c.n, c.slot, c.spacing, c.horizontal, c.vertical);
        ASSERT_EQ(made->slots.size(), static_cast<size_t>(c.n));
        for (int32_t i = 0; i < c.n; ++i) {
            const auto& slot = made->slots[static_cast<size_t>(i)];
            EXPECT_EQ(slot->position, (Vector2i{c.xs[static_cast<size_t>(i)], c.vertical}));
            EXPECT_EQ(slot->size, c.slot);
            EXPECT_EQ(slot->name, "card" + std::to_string(i));
            EXPECT_EQ(slot->slotIndex, i);
            EXPECT_EQ(slot->getParent(), made.get());
        }
        EXPECT_EQ(made->size, c.traySize);
    }

    // Building again closes and drops the old slots.
    const auto made = tray(3, {50, 70}, 5, 10, 4);
    made->setCardNames({"barrage"});
    const auto old = made->slots;
    ASSERT_TRUE(made->onRestored());
    ASSERT_EQ(made->slots.size(), 3u);
    for (size_t i = 0; i < old.size(); ++i) {
        EXPECT_TRUE(old[i]->removeOnClose);
        EXPECT_NE(made->slots[i], old[i]);
    }
    // The shown slot closes in the tree; the hidden ones have left it already.
    EXPECT_EQ(old[0]->getParent(), made.get());
    EXPECT_EQ(old[1]->getParent(), nullptr);
    std::shared_ptr<Window> found;
    ASSERT_TRUE(made->findDescendant("card1", found));
    EXPECT_EQ(found, made->slots[1]);
}

TEST_F(CardTrayTest, TheDeckRulesCountCopiesByExactNameAndRefuseASecondHero)
{
    const auto made = tray(8, {50, 70}, 5, 10, 4);
    const std::string three = "already 3 of this card in the deck";
    const std::string hero = "you can only have 1 of each hero card in a deck";
    struct Case {
        std::vector<std::string> deck;
        const char* card;
        bool allowed;
        const char* message;
    };
    const Case cases[] = {
        {{"barrage", "barrage"}, "barrage", true, nullptr},
        {{"barrage", "", "barrage", "barrage"}, "barrage", false, "three"},
        {{"barrage", "barrage", "barrage"}, "Barrage", true, nullptr}, // another name
        {{}, "InfantryHero", true, nullptr},
        {{"InfantryHero"}, "InfantryHero", false, "hero"},
        {{"fxPremium", "barrage"}, "fxPremium", false, "hero"},
        {{}, "noSuchCard", false, nullptr},
        {{}, "../cards/barrage", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        made->clearCards();
        made->setCardNames(c.deck);
        const size_t threeBefore = traced(three);
        const size_t heroBefore = traced(hero);
        EXPECT_EQ(made->canAddCard(c.card), c.allowed);
        const std::string message = c.message ? c.message : "";
        EXPECT_EQ(traced(three) - threeBefore, message == "three" ? 1u : 0u);
        EXPECT_EQ(traced(hero) - heroBefore, message == "hero" ? 1u : 0u);
    }
}

TEST_F(CardTrayTest, CardsGoIntoSlotsAndComeOutLeavingGaps)
{
    const auto made = tray(4, {50, 70}, 5, 10, 4);
    const auto names = [&] { return made->getCardNames(); };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"", "", "", ""})) << "one entry per slot";

    // addCard fills the first empty slot; a full tray answers false.
    made->setCardNames({"", "triage", ""});
    EXPECT_TRUE(made->addCard("barrage"));
    EXPECT_EQ(names(), (Names{"barrage", "triage", "", ""}));
    EXPECT_TRUE(made->addCard("fxRare"));
    EXPECT_TRUE(made->addCard("fxRare"));
    EXPECT_FALSE(made->addCard("triage"));
    EXPECT_EQ(names(), (Names{"barrage", "triage", "fxRare", "fxRare"}));

    // takeCard leaves a gap; an index outside the tray takes nothing.
    EXPECT_EQ(made->takeCard(1), "triage");
    EXPECT_EQ(names(), (Names{"barrage", "", "fxRare", "fxRare"}));
    EXPECT_EQ(made->takeCard(4), "");
    EXPECT_EQ(made->takeCard(-1), "");

    // A card without definition takes no slot, however often it is added.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(made->addCard("noSuchCard"));
    EXPECT_EQ(names(), (Names{"barrage", "", "fxRare", "fxRare"}));
    EXPECT_TRUE(made->addCard("triage"));
    EXPECT_EQ(names(), (Names{"barrage", "triage", "fxRare", "fxRare"}));

    // setCardNames keeps the slots past the list and drops what the tray cannot hold.
    made->setCardNames({"fxCommon"});
    EXPECT_EQ(names(), (Names{"fxCommon", "triage", "fxRare", "fxRare"}));
    made->setCardNames({"a1", "a2", "a3", "a4", "a5", "a6"});
    EXPECT_EQ(names().size(), 4u);
    EXPECT_NE(bench.trace().find("6 cards for 4 slots"), std::string::npos);

    // setCards empties the tray and skips indexes outside it.
    std::vector<PlayerCard> hand(4);
    const std::pair<int32_t, const char*> held[] = {{2, "barrage"}, {9, "triage"}, {-1, "fxRare"}, {0, "fxCommon"}};
    for (size_t i = 0; i < hand.size(); ++i) {
        hand[i].slot = held[i].first;
        hand[i].code = held[i].second;
    }
    made->setCards(hand);
    EXPECT_EQ(names(), (Names{"fxCommon", "", "barrage", ""}));
    for (const auto& slot : made->slots) {
        settle(*slot);
        EXPECT_EQ(slot->show, !slot->cardName.empty()) << slot->name;
    }
    made->clearCards();
    EXPECT_EQ(names(), (Names{"", "", "", ""}));
}

TEST_F(CardTrayTest, TheHandTrayShowsTheDetailUnderTheMouseAndClosesItBeforeTheClick)
{
    const auto hand = handTray();
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->slots.size(), 8u);
    hand->card->executePostedEvents();
    EXPECT_FALSE(hand->card->show) << "closed after restore";
    hand->setCardNames({"barrage", "", "fxPremium"});
    // Apart from the root screen's own hand tray.
    hand->name = "testHand";
    WindowManager::instance()->addWindow(true, hand, WindowScope::session());
    bench.step(3);

    std::vector<std::pair<std::string, int>> clicks;
    int mouseOn = 0;
    bool detailClosedFirst = false;
    hand->mouseOnCard.connect([&] { ++mouseOn; });
    hand->cardClicked.connect([&](const std::string& name, int index) {
        clicks.emplace_back(name, index);
        const auto& posted = hand->card->postedEvents;
        detailClosedFirst = std::find(posted.begin(), posted.end(), "closeEnd") != posted.end();
    });

    // Over the third slot: the detail opens with its card.
    const platform::Rect r = hand->slots[2]->absoluteRect;
    bench.moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(mouseOn, 1);
    EXPECT_TRUE(hand->card->show);
    EXPECT_EQ(hand->card->nameText->text, "PREMIUM");
    // The detail stands above the tray, clear of the slots.
    EXPECT_LE(hand->card->absoluteRect.bottom, hand->absoluteRect.top);

    // Over the empty slot: the detail closes and nothing opens it again.
    const platform::Rect gap = hand->slots[1]->absoluteRect;
    bench.moveTo((gap.left + gap.right) / 2, (gap.top + gap.bottom) / 2);
    bench.step(2);
    EXPECT_FALSE(hand->card->show);
    EXPECT_EQ(mouseOn, 1);

    // A click on the first card closes the detail, then reports the card and its slot.
    ASSERT_TRUE(bench.click("testHand/card0")) << "nothing over the slot";
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, int>>{{"barrage", 0}}));
    EXPECT_TRUE(detailClosedFirst);
    EXPECT_EQ(mouseOn, 2);
    hand->close();
}

} // namespace
