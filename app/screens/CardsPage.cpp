/*
 * Fills the collection list and the open-pack button from the session's inventory, once at restore
 * and again whenever the inventory changes, and turns button clicks into the matching dialogs. The
 * page keeps no copy of the inventory, so refresh rebuilds the list from the record.
 */
#include "app/screens/CardsPage.h"

#include "app/SessionRecords.h"
#include "app/WebPages.h"
#include "app/screens/CollectionDialogs.h"
#include "app/screens/DeckManager.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CardsPage)
VX_REGISTER_PERSISTABLE(CardsPage)

bool CardsPage::onRestored()
{
    // Looked up before refresh, which writes the pack total on this button.
    findChild("openPack", openPack);
    addChild(false, inventory);
    SessionRecords::instance()->inventoryChanged.connect(this, &CardsPage::refresh);
    refresh();
    return Window::onRestored();
}

void CardsPage::refresh()
{
    const InventoryRecord& record = SessionRecords::instance()->inventory;
    if (inventory) {
        // The record holds totals, not changes, so the old entries must go before all are added
        // again.
        inventory->clear();
        for (const auto& [card, copies] : record.cards)
            inventory->addCard(card, copies);
    }
    showPackTotal(openPack.get());
}

void CardsPage::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "close") {
            close();
            return;
        }
        if (childName == "buyPacks") {
            showBuyPacks();
            return;
        }
        if (childName == "openPack") {
            showOpenedPack();
            return;
        }
        if (childName == "editDecks") {
            // On the page's own layer, after it: in front, where its slots can be seen and chosen.
            if (auto manager = openDialog<DeckManager>(DeckManager::definitionName, WindowScope::session()))
                manager->updatePackButton();
            return;
        }
        // No return here, unlike the other buttons: the click goes on to the base class.
        if (childName == "addPoints")
            openBuyPage();
    }
    Window::onCommand(type, childName);
}

} // namespace vx
