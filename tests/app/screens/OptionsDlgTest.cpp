// The options dialog opened from the task bar on the screen bench: the knobs placed at the sound
// manager's volumes, a drag that changes a playing sound at once, double-speed playback, and the
// settings written by "close" and read back by the next start of the client.
#include "TaskBarBench.h"
#include "app/screens/OptionsDlg.h"
#include "audio/SoundManager.h"
#include "brask/Registry.h"
#include "game/World.h"
#include "world/services/ClientSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// The tests open the options dialog by a click on the task bar, move its knobs or click its
// buttons, and compare the live values in the sound manager, session and world with the settings
// the bench has stored. SetUp gives the three categories different volumes, so a knob wired to the
// wrong one stands at the wrong place. A change must act at once but stay out of the settings
// until the dialog's close button writes them. The sound manager and the world are singletons, so
// TearDown puts them back for later tests.
class OptionsDlgTest : public ::testing::Test, protected TaskBarBench {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start()) << bench.failure() << "\n" << bench.trace();
        SoundManager& sounds = *SoundManager::instance();
        sounds.setMasterVolume(1.0f);
        sounds.setUserVolume(SoundCategory::Music, 0.5f);
        sounds.setUserVolume(SoundCategory::Dialog, 0.25f);
        sounds.setUserVolume(SoundCategory::Effects, 0.75f);
        sounds.updateVolumes();
    }
    void TearDown() override
    {
        SoundManager& sounds = *SoundManager::instance();
        sounds.stopLoopingSounds();
        sounds.setMasterVolume(1.0f);
        for (const int category : {SoundCategory::Effects, SoundCategory::Dialog, SoundCategory::Music})
            sounds.setUserVolume(category, 1.0f);
        // The double-speed test ends with the world at 2.0, which a later test would otherwise
        // start with.
        World::instance()->timeScale = 1.0f;
    }

    // Opened by the task bar's button, its knobs in place.
    std::shared_ptr<OptionsDlg> open()
    {
        if (!bench.click("taskbar/options"))
            return nullptr;
        const auto dialogs = bench.shown<OptionsDlg>();
        // None or several dialogs count as a failure too, so callers must check for null before
        // they use the result.
        if (dialogs.size() != 1)
            return nullptr;
        bench.step(2);
        return dialogs.front();
    }
    static int knobX(const HScrollBar& slider) { return slider.trackWindow->sliderWindow->position.x; }
    // A setting that was never written reads as 99999, which keeps it apart from a stored 0 and
    // from the volumes, kept in thousandths (0.25 is stored as 250).
    uint32_t number(const std::string& name) const
    {
        const auto all = bench.settings();
        const auto found = all.find(name);
        return found == all.end() ? 99999u : found->second.number;
    }

    static constexpr uint32_t unset = 99999u;
};

TEST_F(OptionsDlgTest, KnobsStandAtTheVolumesAndADragChangesAPlayingMusicAtOnce)
{
    const auto dialog = open();
    ASSERT_NE(dialog, nullptr) << bench.trace();
    ASSERT_EQ(dialog->musicVolume->trackWindow->size.x, 200);
    ASSERT_EQ(dialog->musicVolume->trackWindow->sliderWindow->size.x, 20);
    // The knob travels 200 - 20 = 180 pixels and stands at volume times 180: 1.0 gives 180, 0.5
    // gives 90, 0.25 gives 45 and 0.75 gives 135.
    EXPECT_EQ(knobX(*dialog->masterVolume), 180);
    EXPECT_EQ(knobX(*dialog->musicVolume), 90);
    EXPECT_EQ(knobX(*dialog->dialogVolume), 45);
    EXPECT_EQ(knobX(*dialog->effectsVolume), 135);
    EXPECT_EQ(dialog->replay2x->getState(), ButtonState::enabled);

    SoundManager& sounds = *SoundManager::instance();
    const uint32_t music = sounds.play("background", SoundCategory::Music, 1.0f, true);
    ASSERT_NE(music, 0u) << bench.trace();
    SoundRecord playing;
    ASSERT_TRUE(sounds.findPlaying(music, playing));
    const int32_t before = playing.buffer->volume();

    // From 90 the knob moves to 180, the end of its travel, so the music volume becomes 180 / 180
    // = 1.0.
    ASSERT_TRUE(bench.drag("optionsDlg/musicVolume/slider", 90, 0));
    EXPECT_EQ(knobX(*dialog->musicVolume), 180);
    EXPECT_FLOAT_EQ(sounds.userVolume(SoundCategory::Music), 1.0f);
    EXPECT_GT(playing.buffer->volume(), before) << "louder at once";
    EXPECT_EQ(playing.buffer->volume(), sounds.attenuation(SoundCategory::Music, playing.volume));

    // A track no wider than its knob reads as silence.
    dialog->effectsVolume->trackWindow->size.x = 20;
    // The travel is now 20 - 20 = 0, so a position divided by it would have no meaning. The
    // handler is called directly because such a knob has no room to be dragged.
    dialog->onEffectsVolumeChanged();
    EXPECT_FLOAT_EQ(sounds.userVolume(SoundCategory::Effects), 0.0f);
}

TEST_F(OptionsDlgTest, DoubleSpeedTakesEffectAtOnceAndCloseWritesEverything)
{
    const auto dialog = open();
    ASSERT_NE(dialog, nullptr) << bench.trace();
    ASSERT_TRUE(bench.click("optionsDlg/replay2x"));
    EXPECT_TRUE(ClientSession::instance()->replay2x);
    EXPECT_FLOAT_EQ(World::instance()->timeScale, 2.0f);

    dialog->masterVolume->setValue(0.25f);
    dialog->masterVolume->changed();
    EXPECT_FLOAT_EQ(SoundManager::instance()->masterVolume(), 0.25f);
    EXPECT_EQ(number("masterVolume"), unset) << "live, not yet written";

    ASSERT_TRUE(bench.click("optionsDlg/close"));
    EXPECT_EQ(number("masterVolume"), 250u);
    EXPECT_EQ(number("musicVolume"), 500u);
    EXPECT_EQ(number("dialogVolume"), 250u);
    EXPECT_EQ(number("effectsVolume"), 750u);
    EXPECT_EQ(number("replay2x"), 1u);
    ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<OptionsDlg>().empty(); }));

    // The next start of the client reads them back: double speed from the start, the volumes
    // as the start-up reads them.
    ScreenBench::Options restart;
    restart.settings = bench.settings();
    bench.stop();
    // Without this reset the 2.0 left by the click above would satisfy the check below even if the
    // restart ignored the stored setting.
    World::instance()->timeScale = 1.0f;
    ScreenBench again;
    ASSERT_TRUE(again.start(restart)) << again.failure();
    EXPECT_FLOAT_EQ(World::instance()->timeScale, 2.0f);
    Registry& registry = *Registry::instance();
    float volume = 0.0f;
    ASSERT_TRUE(registry.getMasterVolume(volume));
    EXPECT_FLOAT_EQ(volume, 0.25f);
    // The same variable takes each volume, so the getter's return value must be checked first: a
    // failed read could leave the previous volume in it.
    ASSERT_TRUE(registry.getMusicVolume(volume));
    EXPECT_FLOAT_EQ(volume, 0.5f);
    bool doubleSpeed = false;
    ASSERT_TRUE(registry.getReplay2x(doubleSpeed));
    EXPECT_TRUE(doubleSpeed);
}

TEST_F(OptionsDlgTest, ADialogThatGoesAnotherWayKeepsTheLiveValuesUnwritten)
{
    const auto dialog = open();
    ASSERT_NE(dialog, nullptr) << bench.trace();
    // The master knob starts at 180, so the drag leaves it at 90, and 90 / 180 = 0.5.
    ASSERT_TRUE(bench.drag("optionsDlg/masterVolume/slider", -90, 0));
    EXPECT_FLOAT_EQ(SoundManager::instance()->masterVolume(), 0.5f);
    ASSERT_TRUE(bench.click("optionsDlg/replay2x"));
    ASSERT_TRUE(bench.click("optionsDlg/replay2x"));
    EXPECT_FALSE(ClientSession::instance()->replay2x);
    EXPECT_FLOAT_EQ(World::instance()->timeScale, 1.0f);

    // Calling close() directly goes round the button that writes the settings.
    dialog->close();
    ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<OptionsDlg>().empty(); }));
    EXPECT_FLOAT_EQ(SoundManager::instance()->masterVolume(), 0.5f);
    for (const char* name : {"masterVolume", "musicVolume", "dialogVolume", "effectsVolume", "replay2x"})
        EXPECT_EQ(number(name), unset) << name;
}

} // namespace
