/*
 * Lets the player choose a number of packs, prices it and sends the purchase. Step clicks,
 * inventory changes and a failed purchase all end in updateCost, which stores the count, rewrites
 * the texts and sets the buttons from the session's points. The reply to a purchase either closes
 * the dialog or reports the fault and returns the count to 0.
 */
#include "app/screens/BuyPacksDlg.h"

#include "app/PaidCalls.h"
#include "app/SessionRecords.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/rpcs/BuyRpc.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(BuyPacksDlg)
VX_REGISTER_PERSISTABLE(BuyPacksDlg)

namespace {
constexpr int packPrice = 25;
constexpr int bulkPacks = 40;
constexpr int bulkPrice = 950;
// The store sells this kind alone.
const char* const packKind = "basic";
// How the player names a purchase, under way or failed.
const char* const buyingPacks = "Buying packs";
} // namespace

int BuyPacksDlg::priceOf(int packs)
{
    if (packs <= 0)
        return 0;
    // Whole forties come out by integer division and the remainder pays the single price: 85 packs
    // cost 2 * 950 + 5 * 25 = 2025 points, against 2125 at the flat rate.
    return packs / bulkPacks * bulkPrice + packs % bulkPacks * packPrice;
}

bool BuyPacksDlg::onRestored()
{
    findChild("buy", buy);
    findChild("inc1", inc1);
    findChild("dec1", dec1);
    findChild("inc10", inc10);
    findChild("dec10", dec10);
    findChild("packs", packsLabel);
    findChild("cost", costLabel);
    std::shared_ptr<Window> title;
    if (findChild("title", title))
        paid_.sayOn(title);
    // Bound before updateCost runs, since that already makes an offer on this button.
    paid_.bind(buy, {{paidcalls::buyPacks(packKind), buyingPacks}});
    updateCost(0);
    SessionRecords::instance()->inventoryChanged.connect(this, &BuyPacksDlg::refresh);
    return Window::onRestored();
}

void BuyPacksDlg::updateCost(int packs)
{
    packCount = packs < 0 ? 0 : packs;
    const int cost = priceOf(packCount);
    if (packsLabel)
        packsLabel->text = "PACKS: " + std::to_string(packCount);
    if (costLabel)
        costLabel->text = "Current cost: " + std::to_string(cost) + " points";
    // The steps are priced at the flat rate, whatever the forty-pack rate would give.
    const long long balance = static_cast<long long>(SessionRecords::instance()->inventory.points) - cost;
    // The balance has the chosen packs taken off. With 1000 points and 39 packs (975) it is 25, so
    // inc1 is on and inc10 off; one more pack brings the cost to 950 and the balance to 50.
    if (inc1)
        inc1->setEnabled(balance >= packPrice);
    if (dec1)
        dec1->setEnabled(packCount > 0);
    if (inc10)
        inc10->setEnabled(balance >= 10LL * packPrice);
    if (dec10)
        dec10->setEnabled(packCount >= 10);
    // Only says whether there is something to buy; paid_ also follows the purchases under way, so
    // the button is not enabled directly here.
    paid_.offer(buy, packCount > 0);
}

void BuyPacksDlg::refresh() { updateCost(packCount); }

void BuyPacksDlg::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "inc1" || childName == "inc10" || childName == "dec1" || childName == "dec10") {
            // The child's name carries both size and direction: "dec10" gives a step of 10 that is
            // subtracted. From 4 packs that would be -6, which updateCost turns into 0.
            const int step = childName.ends_with("10") ? 10 : 1;
            updateCost(childName.starts_with("inc") ? packCount + step : packCount - step);
            return;
        }
        if (childName == "close") {
            close();
            return;
        }
        if (childName == "buy") {
            sendPurchase();
            return;
        }
    }
    Window::onCommand(type, childName);
}

void BuyPacksDlg::sendPurchase()
{
    if (packCount <= 0)
        return;
    auto self = windowReceiver(*this);
    if (!self) {
        Trace::print("the pack store buys only once it is open");
        return;
    }
    // Uses the same key that onRestored bound to the button, which ties this call to it.
    if (!paidcalls::send(std::make_shared<BuyRpc>(std::move(self), 0, packKind, packCount), paidcalls::buyPacks(packKind)))
        Trace::print("unable to send the pack purchase");
    refresh();
}

void BuyPacksDlg::onBuy()
{
    close();
}

void BuyPacksDlg::onBuyError(int faultCode, const std::string& faultString)
{
    // Said by name, with why, as every page says a paid call that was not taken.
    paidcalls::sayNotTaken(buyingPacks, faultCode, faultString);
    updateCost(0);
}

} // namespace vx
