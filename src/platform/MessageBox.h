#pragma once

#include <string>

namespace vx::platform {

// A modal box with a text, a caption and an OK button; show() returns when it is closed.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text, const std::string& caption) = 0;
};

} // namespace vx::platform
