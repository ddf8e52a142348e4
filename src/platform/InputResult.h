#pragma once

namespace vx::platform {

// The outcome of reading a keyboard or mouse. Backends return no other value.
enum class InputResult {
    Ok,
    BufferOverflow, // events were lost because the buffer was full; those read are still returned
    NotAcquired,    // the device is not acquired (the window has no focus); acquire() and retry
    InputLost,      // the device was taken away; acquire() and retry
};

} // namespace vx::platform
