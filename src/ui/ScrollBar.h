#pragma once

#include "ui/ScrollTrack.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// What the horizontal and vertical scroll bars share. A bar is a container whose parts are
// children of its definition: "track" (holding "slider"), and the buttons "up" and "down". It
// stores no number: its value is where the slider stands in the track. A bar missing a part
// arranges and reads what it has; nothing is read through a missing part.
class ScrollBar : public Window {
public:
    // The slider's offset over its travel, 0..1; 0 without a track or when the travel is below 1.
    float getValue() const;
    // Places the slider at v × travel, truncated.
    void setValue(float v);

    // The track part, whichever its axis; null when the bar has none.
    virtual ScrollTrack* track() const = 0;

    std::shared_ptr<Window> upWindow;
    std::shared_ptr<Window> downWindow;

protected:
    ScrollBar() = default;
    ScrollBar(const ScrollBar&) = default;

    // Looks the parts up again (the track through the subclass).
    void findButtons();
    // A click on "up" or "down" becomes command 6 or 7 with the bar's name to the parent; true
    // when the command was one of those. Neither moves the slider: the owner decides.
    bool sendScroll(int type, const std::string& childName);
};

} // namespace vx
