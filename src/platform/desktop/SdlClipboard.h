#pragma once

#include "platform/Clipboard.h"

#include <memory>

namespace vx::platform {

class SdlContext;

class SdlClipboard : public Clipboard {
public:
    explicit SdlClipboard(std::shared_ptr<SdlContext> context);
    bool setText(const std::string& text) override;
    std::optional<std::string> text() override;

private:
    // SDL's clipboard needs its video subsystem running.
    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform
