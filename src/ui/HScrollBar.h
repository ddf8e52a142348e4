#pragma once

#include "ui/HScrollTrack.h"
#include "ui/ScrollBar.h"
#include "brask/Signal.h"

#include <memory>

namespace vx {

// The horizontal scroll bar, used as a value slider (the volumes of the options screen). With both
// "up" and "down", "up" stands at the left, the track between and "down" at the right; otherwise
// the track spans the bar. Every slider movement and every click on "up" or "down" emits
// `changed`; the clicks also reach the parent as commands 6 and 7 with the bar's name.
class HScrollBar : public ScrollBar {
    VX_PERSISTABLE(HScrollBar)

public:
    template <BinderOf<HScrollBar> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    HScrollBar() = default;

    ScrollTrack* track() const override { return trackWindow.get(); }

    // Arranges the parts for the bar's width, then lays the bar out.
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    void onCommand(int type, const std::string& commandName) override;
    // Finds and arranges the parts; the slider starts at 0.
    bool onRestored() override;

    signal0 changed;
    std::shared_ptr<HScrollTrack> trackWindow;

private:
    void arrange();
};

} // namespace vx
