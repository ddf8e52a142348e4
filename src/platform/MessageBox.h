#pragma once

#include <string>

namespace vx::platform {

// Modal boxes with a text and a caption; each call returns when its box is closed.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // An OK button.
    virtual void show(const std::string& text, const std::string& caption) = 0;
    // Retry and Cancel buttons: true for Retry. A box that cannot be shown answers Cancel.
    virtual bool askRetryCancel(const std::string& text, const std::string& caption) = 0;
};

} // namespace vx::platform
