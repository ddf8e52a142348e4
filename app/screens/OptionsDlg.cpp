/*
 * Ties four volume sliders and the replay speed toggle to the running game. onRestored attaches
 * the controls, onOpenEnd sets them from the live values, and from then on each change goes
 * straight to the sound manager, or to the session and the world's time scale. The controls hold
 * no settings of their own: saveSettings reads the live values back and writes them to the
 * registry when "close" is clicked.
 */
#include "app/screens/OptionsDlg.h"

#include "audio/SoundManager.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "game/World.h"
#include "ui/WindowCommandType.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OptionsDlg)
VX_REGISTER_PERSISTABLE(OptionsDlg)

namespace {
// A missing slider reads as 0, which would silence its volume; the change handlers are connected
// only to sliders that exist.
float valueOf(const std::shared_ptr<HScrollBar>& slider)
{
    return slider ? slider->getValue() : 0.0f;
}
} // namespace

void OptionsDlg::bindFields(ObjectBinder<OptionsDlg>& b)
{
    b.bind("masterVolume", &OptionsDlg::masterVolume)
        .bind("musicVolume", &OptionsDlg::musicVolume)
        .bind("dialogVolume", &OptionsDlg::dialogVolume)
        .bind("effectsVolume", &OptionsDlg::effectsVolume)
        .base<Window>();
}

// The copy points to the same sliders as its source until they are replaced. has_slots starts
// fresh, so the source's signal connections are not carried over.
OptionsDlg::OptionsDlg(const OptionsDlg& other)
    : Window(other)
    , has_slots()
    , masterVolume(other.masterVolume)
    , musicVolume(other.musicVolume)
    , dialogVolume(other.dialogVolume)
    , effectsVolume(other.effectsVolume)
    , replay2x(other.replay2x)
{
}

bool OptionsDlg::onRestored()
{
    const std::shared_ptr<HScrollBar> sliders[] = {masterVolume, musicVolume, dialogVolume, effectsVolume};
    // A missing slider is logged and does not fail the restore; the remaining ones still work.
    for (const auto& slider : sliders) {
        if (slider)
            addChild(false, slider);
        else
            Trace::print("options dialog without one of its volume sliders");
    }
    // A copied dialog brings along its source's toggle. Clearing the pointer first keeps it from
    // steering that one when the lookup finds none here.
    replay2x.reset();
    findChild("replay2x", replay2x);
    // Signals add a connection at every connect: only the first restore connects.
    if (!isRestored()) {
        if (masterVolume)
            masterVolume->changed.connect(this, &OptionsDlg::onMasterVolumeChanged);
        if (musicVolume)
            musicVolume->changed.connect(this, &OptionsDlg::onMusicVolumeChanged);
        if (dialogVolume)
            dialogVolume->changed.connect(this, &OptionsDlg::onDialogVolumeChanged);
        if (effectsVolume)
            effectsVolume->changed.connect(this, &OptionsDlg::onEffectsVolumeChanged);
    }
    return Window::onRestored();
}

// Reads the live values at every opening, so a volume changed since the last one shows at its
// present position.
void OptionsDlg::onOpenEnd()
{
    const SoundManager& sounds = *SoundManager::instance();
    const std::pair<const std::shared_ptr<HScrollBar>&, float> knobs[] = {
        {masterVolume, sounds.masterVolume()},
        {musicVolume, sounds.userVolume(SoundCategory::Music)},
        {dialogVolume, sounds.userVolume(SoundCategory::Dialog)},
        {effectsVolume, sounds.userVolume(SoundCategory::Effects)},
    };
    for (const auto& [slider, volume] : knobs)
        if (slider)
            slider->setValue(volume);
    if (replay2x)
        replay2x->setState(ClientSession::instance()->replay2x ? ButtonState::selected : ButtonState::enabled);
}

void OptionsDlg::onMasterVolumeChanged()
{
    SoundManager& sounds = *SoundManager::instance();
    // The new value must be stored before updateVolumes runs, or the update would work with the
    // old one.
    sounds.setMasterVolume(valueOf(masterVolume));
    sounds.updateVolumes();
}

// Shared by the three category sliders; the master volume has its own setter and does not come
// through here.
void OptionsDlg::setCategoryVolume(int category, const std::shared_ptr<HScrollBar>& slider)
{
    SoundManager& sounds = *SoundManager::instance();
    sounds.setUserVolume(category, valueOf(slider));
    sounds.updateVolumes();
}

void OptionsDlg::onMusicVolumeChanged() { setCategoryVolume(SoundCategory::Music, musicVolume); }
void OptionsDlg::onDialogVolumeChanged() { setCategoryVolume(SoundCategory::Dialog, dialogVolume); }
void OptionsDlg::onEffectsVolumeChanged() { setCategoryVolume(SoundCategory::Effects, effectsVolume); }

void OptionsDlg::saveSettings()
{
    // Taken from the sound manager and the session rather than from the controls, so a dialog
    // lacking a slider keeps that volume instead of writing 0.
    const SoundManager& sounds = *SoundManager::instance();
    Registry& registry = *Registry::instance();
    registry.setMasterVolume(sounds.masterVolume());
    registry.setMusicVolume(sounds.userVolume(SoundCategory::Music));
    registry.setDialogVolume(sounds.userVolume(SoundCategory::Dialog));
    registry.setEffectsVolume(sounds.userVolume(SoundCategory::Effects));
    registry.setReplay2x(ClientSession::instance()->replay2x);
}

void OptionsDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "close") {
        saveSettings();
        close();
        return;
    }
    // The toggle may report a plain click or a change of state; all three lead to the same
    // handling.
    const bool toggled = type == WindowCommandType::click || type == WindowCommandType::toggledOn
        || type == WindowCommandType::toggledOff;
    if (toggled && commandName == "replay2x") {
        // The button's state decides, not the kind of command. Selected gives a time scale of 2,
        // anything else 1, and so does a missing button or one that is no toggle.
        const bool doubleSpeed = replay2x && replay2x->toggle && replay2x->getState() == ButtonState::selected;
        // The session's flag and the time scale change together: the flag is what onOpenEnd and
        // saveSettings read, the scale is what sets the speed now.
        ClientSession::instance()->replay2x = doubleSpeed;
        World::instance()->timeScale = doubleSpeed ? 2.0f : 1.0f;
        return;
    }
    Window::onCommand(type, commandName);
}

} // namespace vx
