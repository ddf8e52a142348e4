#pragma once

#include "brask/io/Persistable.h"

#include <string>
#include <vector>

namespace vx {

// Drawables of a dynamic object's visual that blink together, switched by name through flasher
// actions: dark for offTime, lit for onTime, and so on.
//
// Text form: "name", "drawableNames" (an array of strings, each under the key "name"),
// "onTime" and "offTime" (seconds).
class FlasherBinder : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(FlasherBinder)

public:
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string name;
    std::vector<std::string> drawableNames;
    float onTime = 0.0f;
    float offTime = 0.0f;

private:
    bool readDrawableNames(ScopedReader& reader);
};

} // namespace vx
