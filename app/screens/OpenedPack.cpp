/*
 * Opens card packs through a server call and reveals the cards that come back in eight details. A
 * click goes from onCommand to openPack, which hides the old cards and sends the call; the reply
 * arrives in onOpenPack or onOpenPackError. The counts on the buttons are read from the session's
 * inventory, while paid_ keeps both buttons off as long as an opening is under way. A reply can
 * find this screen gone from the window tree, and its cards then go to another pack screen.
 */
#include "app/screens/OpenedPack.h"

#include "app/PaidCalls.h"
#include "app/SessionRecords.h"
#include "app/screens/CollectionDialogs.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"

#include <tuple>

namespace vx {

VX_DEFINE_PERSISTABLE(OpenedPack)
VX_REGISTER_PERSISTABLE(OpenedPack)

void OpenedPack::bindFields(ObjectBinder<OpenedPack>& b)
{
    b.bind("card0", &OpenedPack::card0)
        .bind("card1", &OpenedPack::card1)
        .bind("card2", &OpenedPack::card2)
        .bind("card3", &OpenedPack::card3)
        .bind("card4", &OpenedPack::card4)
        .bind("card5", &OpenedPack::card5)
        .bind("card6", &OpenedPack::card6)
        .bind("card7", &OpenedPack::card7)
        .base<Window>();
}

bool OpenedPack::onRestored()
{
    // A null detail is skipped without moving the others up, so code i of a reply still belongs to
    // card i.
    for (const auto& card : cards())
        if (card)
            addChild(false, card);
    setCardsShown(false);
    findChild("openBasicPack", openBasicPack);
    findChild("openIntroPack", openIntroPack);
    // From here on a change of the inventory rewrites the counts, so the reply handlers never
    // subtract a pack themselves.
    SessionRecords::instance()->inventoryChanged.connect(this, &OpenedPack::updatePackButtons);
    std::shared_ptr<Window> title;
    if (findChild("title", title))
        paid_.sayOn(title);
    // One pack at a time, of either kind: its cards take the eight details.
    const std::vector<PaidButtons::Call> opening = {
        {paidcalls::openPack("basic"), "Opening a basic pack"}, {paidcalls::openPack("intro"), "Opening an intro pack"}};
    // Both buttons get the same two calls: an opening of a basic pack also holds the intro button
    // off, and the other way round.
    paid_.bind(openBasicPack, opening);
    paid_.bind(openIntroPack, opening);
    return Window::onRestored();
}

void OpenedPack::updatePackButtons()
{
    const InventoryRecord& inventory = SessionRecords::instance()->inventory;
    // With 3 basic packs the button reads "OPEN BASIC PACK (3)"; with none it reads (0) and is not
    // offered.
    for (const auto& [button, label, kind] : {std::tuple{openBasicPack, "OPEN BASIC PACK (", "basic"},
             std::tuple{openIntroPack, "OPEN INTRO PACK (", "intro"}}) {
        if (!button)
            continue;
        const int count = inventory.packCount(kind);
        button->setText(label + std::to_string(count) + ")");
        // Only the count is judged here. paid_ adds the calls under way and the connection;
        // enabling the button directly would bypass both.
        paid_.offer(button, count > 0);
    }
}

bool OpenedPack::openingUnderWay()
{
    return paidcalls::underWay(paidcalls::openPack("basic")) || paidcalls::underWay(paidcalls::openPack("intro"));
}

void OpenedPack::setCardsShown(bool shown)
{
    for (const auto& card : cards())
        if (card)
            card->setShown(shown, false);
}

void OpenedPack::openPack(const std::string& kind)
{
    // The count is that of the kind asked for, but the opening may be of either: with 2 basic
    // packs left and an intro pack being opened, a basic request still ends here.
    if (SessionRecords::instance()->inventory.packCount(kind) < 1 || openingUnderWay())
        return;
    auto self = windowReceiver(*this);
    if (!self) {
        Trace::print("the pack opening sends its requests only once it is open");
        return;
    }
    // Hidden before the call goes out, so the cards of the last pack are not taken for the new
    // ones during the wait. They stay hidden if the sending fails.
    setCardsShown(false);
    if (!paidcalls::send(std::make_shared<OpenPackRpc>(std::move(self), kind), paidcalls::openPack(kind)))
        Trace::print("unable to send the pack opening");
    updatePackButtons();
}

void OpenedPack::showCards(const std::vector<std::string>& codes)
{
    const auto details = cards();
    for (size_t i = 0; i < details.size(); ++i) {
        if (!details[i])
            continue;
        // A reply of 5 codes makes entries 5 to 7 false without calling setCard. The entry of a
        // null detail keeps its old value, which is why revealCards tests the pointer as well.
        revealable[i] = i < codes.size() && details[i]->setCard(codes[i]);
        if (revealable[i])
            continue;
        // Only a code that was received but not accepted is logged here; a reply of the wrong
        // length is logged by onOpenPack.
        if (i < codes.size())
            Trace::print("opened pack: no card of code '%s'", codes[i].c_str());
        // Hidden rather than left showing a card of an earlier pack.
        details[i]->setShown(false, false);
    }
    updatePackButtons();
}

std::shared_ptr<OpenedPack> OpenedPack::screenInSight()
{
    // Looks only at the root's direct children and takes the first pack screen that is shown.
    const std::shared_ptr<const Window> root = WindowManager::instance()->root();
    if (root)
        for (const std::shared_ptr<Window>& window : root->getChildren())
            if (auto screen = std::dynamic_pointer_cast<OpenedPack>(window); screen && screen->isShownInTree())
                return screen;
    return showOpenedPack();
}

void OpenedPack::onOpenPack(const std::vector<std::string>& cardCodes)
{
    Trace::print("got cards from opening pack");
    // A wrong count is logged and the cards are still shown: of 9 codes the first eight are used,
    // and 5 codes leave the last three details hidden.
    if (cardCodes.size() != cardsInAPack)
        Trace::print("opened pack holds %zu cards instead of %zu", cardCodes.size(), cardsInAPack);
    // The player paid for the pack: closed while it was opening, this screen hands its cards to the
    // one he sees, opened anew for them when none is.
    if (!isShownInTree()) {
        // Without another screen to hand over to, the cards are still put on this one below.
        if (const std::shared_ptr<OpenedPack> seen = screenInSight(); seen && seen.get() != this) {
            seen->revealCards(cardCodes);
            return;
        }
    }
    revealCards(cardCodes);
}

void OpenedPack::revealCards(const std::vector<std::string>& cardCodes)
{
    // Filling comes first because it sets revealable, which the loop below relies on to skip
    // details without a card of this reply.
    showCards(cardCodes);
    const auto details = cards();
    for (size_t i = 0; i < details.size(); ++i)
        if (details[i] && revealable[i])
            details[i]->setShown(true, false);
}

void OpenedPack::onOpenPackError(int faultCode, const std::string& faultString)
{
    updatePackButtons();
    Trace::print("error opening pack[%d]: %s", faultCode, faultString.c_str());
    // On the screen the buttons come back on; once it is closed, the box says what failed. A lost
    // answer is said wherever the player is: the buttons stay off until the server has said.
    if (!isShownInTree() || paidcalls::answerLost(faultCode))
        paidcalls::sayNotTaken("Opening a pack", faultCode, faultString);
}

void OpenedPack::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "openIntroPack" || childName == "openBasicPack") {
            openPack(childName == "openIntroPack" ? "intro" : "basic");
            return;
        }
        if (childName == "getMorePacks") {
            showBuyPacks();
            return;
        }
        if (childName == "close") {
            close();
            return;
        }
    }
    Window::onCommand(type, childName);
}

} // namespace vx
