#pragma once

#include "app/screens/Inventory.h"
#include "brask/HasSlots.h"
#include "ui/TextWindowButton.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The home page of the player's collection: every owned card with its copies, and the ways to
// more cards (buy packs, open packs, add points) and to the saved decks. It follows the session's
// inventory while open.
class CardsPage : public Window, public has_slots {
    VX_PERSISTABLE(CardsPage)

public:
    static constexpr const char* definitionName = "ui/home2/cardsPage";
    template <BinderOf<CardsPage> Binder>
    static void bindFields(Binder& b) { b.bind("inventory", &CardsPage::inventory).template base<Window>(); }

    CardsPage() = default;

    // Refills the collection and the open-pack button from the session's inventory.
    void refresh();
    // The page's buttons; "addPoints" also reaches the parent, as does every other command.
    void onCommand(int type, const std::string& childName) override;
    // Finds "openPack", adds the collection and follows the session's inventory (first restore only).
    bool onRestored() override;

    std::shared_ptr<TextWindowButton> openPack;
    std::shared_ptr<Inventory> inventory;
};

} // namespace vx
