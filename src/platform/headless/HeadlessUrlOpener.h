#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <vector>

namespace vx::platform {

// Records each address instead of opening it.
class HeadlessUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override
    {
        opened_.push_back(url);
        return true;
    }

    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace vx::platform
