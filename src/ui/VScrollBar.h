#pragma once

#include "ui/ScrollBar.h"
#include "ui/VScrollTrack.h"

#include <memory>

namespace vx {

// The vertical scroll bar of the list view: "up" at the top, the track below it, "down" under the
// track, and a thumb (the slider's height) that shows how much of the list is visible. The slider's
// movements reach the parent as command 5 (slider name), the buttons as 6 and 7 (bar name).
class VScrollBar : public ScrollBar {
    VX_PERSISTABLE(VScrollBar)

public:
    template <BinderOf<VScrollBar> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    VScrollBar() = default;

    ScrollTrack* track() const override { return trackWindow.get(); }

    // The slider's height becomes the track's height × fraction (0..1), truncated, never below
    // the track's smallest thumb; a slider now reaching below the track is pulled up.
    void setThumbSize(float fraction);

    // Arranges the parts for the bar's height, then lays the bar out.
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    void onCommand(int type, const std::string& commandName) override;
    // Finds and arranges the parts; the slider starts at 0, filling the track.
    bool onRestored() override;

    std::shared_ptr<VScrollTrack> trackWindow;

private:
    void arrange();
};

} // namespace vx
