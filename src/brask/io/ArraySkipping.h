#pragma once

namespace vx {

class ScopedReader;

// Passes over what is left of an array after an element that could not be made: its body, then
// every further element, so that the keys after the array are read where they stand.
bool skipRestOfArray(ScopedReader& reader);

} // namespace vx
