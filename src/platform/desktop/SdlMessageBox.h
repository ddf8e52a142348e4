#pragma once

#include "platform/MessageBox.h"

#include <memory>

struct SDL_Window;

namespace vx::platform {

class SdlContext;

// SDL's simple message box over the main window; on standard error when no box can be shown.
class SdlMessageBox : public MessageBox {
public:
    explicit SdlMessageBox(std::shared_ptr<SdlContext> context);
    void show(const std::string& text, const std::string& caption) override;
    bool askRetryCancel(const std::string& text, const std::string& caption) override;

private:
    // The main window while the X server still holds it; none otherwise.
    SDL_Window* parent() const;

    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform
