#pragma once

#include "app/screens/PrizeSlot.h"
#include "tessera/PrizeRecord.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Tells the player what was awarded and why: up to four prize slots, cards first, then packs,
// points, pro points, reserve time, a tournament entry, experience and cash; the rest is dropped.
class PrizesDlg : public Window {
    VX_PERSISTABLE(PrizesDlg)

public:
    static constexpr const char* definitionName = "ui/prizesDlg";
    template <BinderOf<PrizesDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    PrizesDlg() = default;

    // Fills the slots after those already used.
    void setPrizes(const PrizeRecord& prize, const std::string& reason);
    // "close" closes the dialog; everything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // Enter or Escape closes it as its Close does; every key is taken (it holds the input).
    bool onKeyDown(const InputEvent& event) override;
    // Finds "awardedFor" and "slot0" to "slot3" (first restore only).
    bool onRestored() override;

    size_t nextSlot = 0;
    std::shared_ptr<TextControlDr> awardedFor;
    std::vector<std::shared_ptr<PrizeSlot>> slots;

private:
    void fill(const std::string& cardCode, PrizeSlotKind kind, int amount);
};

} // namespace vx
