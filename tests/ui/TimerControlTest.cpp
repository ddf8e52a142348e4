/*
 * Checks a countdown label against the fixture's adjustable clock: the text it shows for a given
 * remaining time, when it draws again, and what saving and cloning keep. The display tests set
 * targetTime relative to now(), call update(), then read the control's text or the texts the
 * graphics device recorded. A redraw depends on shownSeconds differing from the new remaining
 * time, so the tests change that field, the target or the clock before expecting one.
 */
#include "HeadlessTextTest.h"

#include "brask/TimeOfDay.h"
#include "support/Persistence.h"
#include "ui/TimerControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace {

// A countdown label restored as makers do.
class TimerControlTest : public test::HeadlessTextTest {
protected:
    void SetUp() override
    {
        HeadlessTextTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would carry on half built.
        if (HasFatalFailure())
            return;
        timer->size = {200, 20};
        timer->label = "Next turn: ";
        timer->text = "restored";
        timer->font = std::make_shared<Font>();
        timer->font->name = "DejaVu Sans";
        timer->onRestored();
        timer->layout({800, 600}, screen);
    }
    int64_t now()
    {
        TimeOfDay t;
        vx::gettimeofday(&t, nullptr);
        return t.seconds;
    }
    void update() { timer->update(0.016f, screen); }
    size_t draws() { return graphics.device().state().texts.size(); }
    // Needs at least one recorded draw, since back() on an empty container is undefined.
    std::string lastDrawn() { return graphics.device().state().texts.back().text; }
    // The owner's way to start a countdown.
    void countTo(int64_t target)
    {
        timer->targetTime = target;
        timer->shownSeconds = 0;
    }

    std::shared_ptr<TimerControl> timer = std::make_shared<TimerControl>();
};

} // namespace

TEST_F(TimerControlTest, TheRemainingTimeShowsWithDaysFromOneDayOnAndZeroWhenPast)
{
    const struct {
        int64_t remaining;
        const char* shown;
    } cases[] = {
        {86400 + 3600 + 60 + 1, "Next turn: 1 days 01:01:01"},
        {86399, "Next turn: 23:59:59"},
        {59, "Next turn: 00:00:59"},
        {10 * 86400, "Next turn: 10 days 00:00:00"},
        {-5000, "Next turn: 00:00:00"},
    };
    update();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        // From a shown value of its own, so that even a zero time is drawn.
        timer->targetTime = now() + k.remaining;
        timer->shownSeconds = -1;
        update();
        EXPECT_EQ(timer->text, k.shown);
        EXPECT_EQ(lastDrawn(), k.shown);
    }
    // A target past the int range does not wrap into the past.
    timer->targetTime = now() + (int64_t{1} << 33);
    // The remaining 8589934592 seconds exceed the int maximum of 2147483647, at which the shown
    // time stops.
    update();
    EXPECT_EQ(timer->text, "Next turn: " + TimerControl::formatRemaining(0x7FFFFFFF));
    // 24855 days are 2147472000 seconds, and the 11647 left over make 3 h, 14 min and 7 s.
    EXPECT_EQ(TimerControl::formatRemaining(0x7FFFFFFF), "24855 days 03:14:07");
}

TEST_F(TimerControlTest, ItDrawsOnlyWhenTheShownSecondChanges)
{
    // Before a target is set the restored text stays.
    update();
    EXPECT_EQ(lastDrawn(), "restored");
    const size_t first = draws();
    update();
    EXPECT_EQ(draws(), first);

    countTo(now() + 90);
    update();
    EXPECT_EQ(lastDrawn(), "Next turn: 00:01:30");
    const size_t drawn = draws();
    // Two steps of 400 ms stay inside the same second; the further 300 ms make 1100 ms and take
    // the remaining time from 90 to 89.
    graphics.guard.clock().advanceMs(400);
    update();
    graphics.guard.clock().advanceMs(400);
    update();
    EXPECT_EQ(draws(), drawn);
    graphics.guard.clock().advanceMs(300);
    update();
    EXPECT_EQ(draws(), drawn + 1);
    EXPECT_EQ(lastDrawn(), "Next turn: 00:01:29");

    // A new target with shownSeconds 0 shows at the next update.
    countTo(now() + 3600);
    update();
    EXPECT_EQ(lastDrawn(), "Next turn: 01:00:00");
    EXPECT_EQ(timer->shownSeconds, 3600);
}

TEST_F(TimerControlTest, TheLabelIsAKeyAndACopyCarriesTheCountdown)
{
    auto read = test::objectFromText<TimerControl>(
        "object TimerControl\n{\n\tlabel = \"Ends in \";\n\ttext = \"--\";\n\tsize = vec2i(120, 16);\n}\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->label, "Ends in ");
    EXPECT_EQ(read->text, "--");
    const std::string written = test::documentOf(*read);
    EXPECT_NE(written.find("label = \"Ends in \";"), std::string::npos) << written;
    // The target is left out of the written text, yet clone() below still carries it.
    EXPECT_EQ(written.find("targetTime"), std::string::npos) << written;

    countTo(now() + 5);
    auto copy = std::static_pointer_cast<TimerControl>(std::shared_ptr<Persistable>(timer->clone()));
    EXPECT_EQ(copy->label, timer->label);
    EXPECT_EQ(copy->targetTime, timer->targetTime);
}

} // namespace vx
