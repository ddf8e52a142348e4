#pragma once

#include "platform/MessageBox.h"

#include <memory>

namespace vx::platform {

class SdlContext;

// SDL's simple message box over the main window; on standard error when no box can be shown.
class SdlMessageBox : public MessageBox {
public:
    explicit SdlMessageBox(std::shared_ptr<SdlContext> context);
    void show(const std::string& text, const std::string& caption) override;
    bool askRetryCancel(const std::string& text, const std::string& caption) override;

private:
    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform
