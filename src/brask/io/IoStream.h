#pragma once

namespace vx {

// Base of every stream. Streams are held by shared pointers; the last holder releases the stream
// and with it any file it owns.
class IoStream {
public:
    virtual ~IoStream() = default;

    // True while the stream can still deliver (input) or has not failed (output).
    virtual bool isOpen() const = 0;
    virtual void close() {}
};

} // namespace vx
