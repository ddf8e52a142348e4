#pragma once

#include "platform/Clipboard.h"

namespace vx::platform {

// A clipboard in memory; a test can make it refuse to open.
class HeadlessClipboard : public Clipboard {
public:
    bool setText(const std::string& text) override
    {
        if (!available_)
            return false;
        text_ = text;
        return true;
    }
    std::optional<std::string> text() override
    {
        if (!available_)
            return std::nullopt;
        return text_;
    }

    void setAvailable(bool available) { available_ = available; }

private:
    std::string text_;
    bool available_ = true;
};

} // namespace vx::platform
