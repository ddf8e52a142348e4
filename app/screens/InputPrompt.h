#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The two-line prompt of the input in progress ("select a target" over "press ESC to cancel").
class InputPrompt : public Window {
    VX_PERSISTABLE(InputPrompt)

public:
    template <BinderOf<InputPrompt> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &InputPrompt::prompt).bind("subPrompt", &InputPrompt::subPrompt).template base<Window>();
    }

    InputPrompt() = default;

    // The first line into `prompt`, the second into `subPrompt`, each drawn again at once.
    void setPrompts(const std::string& first, const std::string& second);
    bool onRestored() override;

    std::shared_ptr<TextControl> prompt;
    std::shared_ptr<TextControl> subPrompt;
};

} // namespace vx
