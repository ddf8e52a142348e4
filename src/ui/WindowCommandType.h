#pragma once

namespace vx {

// The codes a window passes up the tree to its parent's onCommand, with a name.
namespace WindowCommandType {
inline constexpr int click = 0;          // a button was activated; the button's name
inline constexpr int tab = 1;            // Tab in an edit box
inline constexpr int escape = 2;         // Escape in an edit box
inline constexpr int enter = 3;          // Enter in an edit box
inline constexpr int childRemoved = 4;   // the removed window's name
inline constexpr int sliderMoved = 5;    // the slider's name
inline constexpr int scrollUp = 6;       // the scroll bar's name
inline constexpr int scrollDown = 7;     // the scroll bar's name
inline constexpr int toggledOn = 10;     // a toggle button was switched on
inline constexpr int toggledOff = 11;    // a toggle button was switched off
inline constexpr int shownOrHidden = 13; // a child was shown or hidden; the child's name
} // namespace WindowCommandType

} // namespace vx
