#pragma once

#include "app/screens/PaidButtons.h"
#include "brask/HasSlots.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The pack store: the player picks a number of basic packs with four step buttons, sees the price
// in points and buys them with one "Buy" request. It follows the session's inventory while open,
// so the step buttons always reflect the points the player holds, and the connection's calls in
// flight, so that "buy" is off, and the title says so, while a purchase is under way, from this
// store or one closed since.
class BuyPacksDlg : public Window, public has_slots {
    VX_PERSISTABLE(BuyPacksDlg)

public:
    template <BinderOf<BuyPacksDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }
    static constexpr const char* definitionName = "ui/home2/buyPacks";

    BuyPacksDlg() = default;

    // 25 points a pack, every full forty for 950.
    static int priceOf(int packs);

    // Sets the count (never below 0) and refreshes the texts and the buttons.
    void updateCost(int packs);
    // updateCost with the current count: the points may have changed.
    void refresh();
    // The step buttons, "buy" and "close"; everything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // Finds the children, shows 0 packs and follows the session's inventory (first restore only).
    bool onRestored() override;

    void onBuy() override;
    void onBuyError(int faultCode, const std::string& faultString) override;

    int32_t packCount = 0;
    std::shared_ptr<TextControlDr> packsLabel;
    std::shared_ptr<TextControlDr> costLabel;
    std::shared_ptr<Window> buy;
    std::shared_ptr<Window> inc1;
    std::shared_ptr<Window> dec1;
    std::shared_ptr<Window> inc10;
    std::shared_ptr<Window> dec10;

private:
    void sendPurchase();

    PaidButtons paid_;
};

} // namespace vx
