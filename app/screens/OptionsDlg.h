#pragma once

#include "ui/ButtonControl.h"
#include "ui/HScrollBar.h"
#include "brask/HasSlots.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The options dialog ("ui/home2/options"): four volume sliders (master, music, dialogue, effects)
// and the "replay2x" toggle for turn playbacks at double speed. Changes are live at once; "close"
// writes them to the settings, which the next start reads. A dialog that goes another way leaves
// the live values unwritten.
class OptionsDlg : public Window, public has_slots {
    VX_PERSISTABLE(OptionsDlg)

public:
    static constexpr const char* definitionName = "ui/home2/options";

    static void bindFields(ObjectBinder<OptionsDlg>& b);

    OptionsDlg() = default;
    OptionsDlg(const OptionsDlg& other);

    // Adds the sliders, finds "replay2x" and follows the sliders.
    bool onRestored() override;
    // Puts the knobs at the current volumes and the toggle at the current speed.
    void onOpenEnd() override;
    void onCommand(int type, const std::string& commandName) override;

    void onMasterVolumeChanged();
    void onMusicVolumeChanged();
    void onDialogVolumeChanged();
    void onEffectsVolumeChanged();

    std::shared_ptr<HScrollBar> masterVolume;
    std::shared_ptr<HScrollBar> musicVolume;
    std::shared_ptr<HScrollBar> dialogVolume;
    std::shared_ptr<HScrollBar> effectsVolume;
    std::shared_ptr<ButtonControl> replay2x;

private:
    void setCategoryVolume(int category, const std::shared_ptr<HScrollBar>& slider);
    void saveSettings();
};

} // namespace vx
