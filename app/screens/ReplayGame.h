#pragma once

#include "ui/ComboBox.h"
#include "brask/HasSlots.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The replay controls of the root screen, shown instead of the order menu while a replay is
// watched: one or five turns back and forth, the loaded turn played again, leaving, and the
// player whose view is shown ("[everybody]" for all).
class ReplayGame : public Window, public has_slots {
    VX_PERSISTABLE(ReplayGame)

public:
    template <BinderOf<ReplayGame> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    ReplayGame() = default;
    // A copy starts without connections and finds its own children at restore.
    ReplayGame(const ReplayGame& other) : Window(other), has_slots(), step(other.step), turnCount(other.turnCount) {}

    // Finds the step buttons and the perspective picker and listens to the picker.
    bool onRestored() override;
    // The controls come back when the window opens.
    void onOpenStart() override;
    // The step buttons, the replay, and leaving; the rest goes up.
    void onCommand(int type, const std::string& commandName) override;

    // The loaded turn's number minus one: the step buttons are enabled where a turn exists to go
    // to.
    void setStep(int32_t newStep);
    // The players whose view may be watched, the viewed one (0 for everybody) and the game's
    // smallest number of teams. Throws VxError "no players have published this replay" when
    // none may be watched.
    void setPublishers(const std::vector<int32_t>& ids, uint32_t viewed, int32_t minTeams);
    // False disables the step buttons and the picker until the requested state arrives.
    void setNavigationEnabled(bool enabled);
    // The picker's choice: another player's view (or everybody's) is requested.
    void onPlayerChosen();

    static constexpr const char* everybody = "[everybody]";

    int32_t step = 0;
    int32_t turnCount = 0;
    std::shared_ptr<Window> next;
    std::shared_ptr<Window> nextSkip;
    std::shared_ptr<Window> previous;
    std::shared_ptr<Window> previousSkip;
    std::shared_ptr<ComboBox> playersCombo;

private:
    void disableStepButtons();
    void requestTurn(int32_t turn);
};

} // namespace vx
