#pragma once

#include "brask/Signal.h"
#include "ui/Window.h"

#include <string>

namespace vx {

// Asks whether to leave a running game for good, for now, or not at all ("permanently",
// "temporarily", "cancel"); it only reports the answer, its opener acts on it. Enter answers
// "permanently"; every key is taken, so none reaches the game behind it. Leaving for good surrenders,
// so "permanently" (and Enter) follow the surrender's rule.
class ExitGameDlg : public Window {
    VX_PERSISTABLE(ExitGameDlg)

public:
    static constexpr const char* definitionName = "ui/main/exitGameDlg";

    template <BinderOf<ExitGameDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    ExitGameDlg() = default;

    bool onRestored() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    void onCommand(int type, const std::string& childName) override;
    bool onKeyDown(const InputEvent& event) override;

    // Each fires before the dialog closes; at most one per dialog.
    signal0 leavePermanently;
    signal0 leaveTemporarily;

private:
    void followTheSurrenderRule();
    // "permanently" answered, when the surrender is offered.
    void leaveForGood();
};

} // namespace vx
