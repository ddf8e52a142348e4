#pragma once

#include "platform/UrlOpener.h"

#include <memory>

namespace vx::platform {

class SdlContext;

// SDL's URL call, which starts the desktop's opener (xdg-open on Linux) with the address as one
// argument.
class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(std::shared_ptr<SdlContext> context);
    bool open(const std::string& url) override;

private:
    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform
