#pragma once

#include "platform/MessageBox.h"

#include <vector>

namespace vx::platform {

// Records every box and answers OK at once.
class HeadlessMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        std::string caption;
    };

    void show(const std::string& text, const std::string& caption) override { shown_.push_back({text, caption}); }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
};

} // namespace vx::platform
