#pragma once

#include "brask/Signal.h"
#include "ui/TextControlDr.h"
#include "ui/WindowButton.h"

#include <memory>

namespace vx {

// One row of the resume page ("ui/home2/resumeBtn"): a tournament or a game of the player, with
// its three lines "description", "title" and "status". Activating it reports what it stands for.
class ResumeBtn : public WindowButton {
    VX_PERSISTABLE(ResumeBtn)

public:
    static constexpr const char* definitionName = "ui/home2/resumeBtn";

    template <BinderOf<ResumeBtn> Binder>
    static void bindFields(Binder& b) { b.template base<WindowButton>(); }

    ResumeBtn() = default;

    // Finds the three text lines, then the button's state windows.
    bool onRestored() override;
    // Emits activated, then the button's own activation.
    void activate() override;

    // isTournament, id
    signal2<bool, int> activated;
    bool isTournament = false;
    int id = 0;
    std::shared_ptr<TextControlDr> description;
    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> status;
};

} // namespace vx
