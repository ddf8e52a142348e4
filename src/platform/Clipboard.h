#pragma once

#include <optional>
#include <string>

namespace vx::platform {

// The system clipboard's text (UTF-8).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the clipboard could not be opened; the text is then unchanged.
    virtual bool setText(const std::string& text) = 0;
    virtual std::optional<std::string> text() = 0;
};

} // namespace vx::platform
