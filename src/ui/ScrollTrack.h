#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// What the horizontal and vertical tracks share: the slider they hold and where it stands. The
// axis is x and widths for a horizontal track, y and heights for a vertical one. The value of a
// bar is the slider's offset over its travel (track length minus slider length).
class ScrollTrack : public Window {
public:
    // The track's and the slider's length along the axis; 0 without a slider.
    int length() const { return vertical ? size.y : size.x; }
    int sliderLength() const;
    int sliderOffset() const;
    int travel() const { return length() - sliderLength(); }

    // offset / travel, 0 when the travel is below 1 or there is no slider.
    float value() const;
    // Offset = v × travel, truncated; v is held to 0..1. The other coordinate stays.
    void setValue(float v);

    // Finds the slider; its height now is the smallest thumb.
    bool onRestored() override;

    std::shared_ptr<Window> sliderWindow;
    int minSliderSize = 0;

protected:
    explicit ScrollTrack(bool isVertical)
        : vertical(isVertical)
    {
    }
    ScrollTrack(const ScrollTrack&) = default;

private:
    bool vertical;
};

} // namespace vx
