#pragma once

#include "app/screens/CardDetail.h"
#include "app/screens/PaidButtons.h"
#include "brask/HasSlots.h"
#include "ui/TextWindowButton.h"
#include "ui/Window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The pack-opening screen: one button per kind of unopened pack ("basic", "intro") with the
// number left, and eight card details that reveal the cards of the pack the server opened. The
// counts come only from the session's inventory, which the server replaces after each opening.
class OpenedPack : public Window, public has_slots {
    VX_PERSISTABLE(OpenedPack)

public:
    static constexpr const char* definitionName = "ui/home2/openedPack";
    static constexpr size_t cardsInAPack = 8;

    static void bindFields(ObjectBinder<OpenedPack>& b);

    OpenedPack() = default;

    // Both buttons from the session's inventory: their counts, enabled while above 0 and no pack is
    // being opened (from this screen or one closed since; the title then says so).
    void updatePackButtons();
    // Asks the server to open one pack of the kind; nothing without such a pack or while the
    // opening of a pack is under way.
    void openPack(const std::string& kind);
    // Gives the details the codes in order, up to eight; the details without a card are hidden.
    void showCards(const std::vector<std::string>& codes);
    // Shows or hides every detail, card0 first, with their events.
    void setCardsShown(bool shown);

    // The two open buttons, "getMorePacks" and "close"; everything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // The details become children, hidden; the buttons follow the session's inventory.
    bool onRestored() override;

    // The cards revealed on the screen the player sees: this one, or when it was closed while the
    // pack was opening, the pack screen open now or one opened for them.
    void onOpenPack(const std::vector<std::string>& cardCodes) override;
    void onOpenPackError(int faultCode, const std::string& faultString) override;

    std::shared_ptr<TextWindowButton> openBasicPack;
    std::shared_ptr<TextWindowButton> openIntroPack;
    std::shared_ptr<CardDetail> card0, card1, card2, card3, card4, card5, card6, card7;
    // The eight details in pack order.
    std::array<std::shared_ptr<CardDetail>, cardsInAPack> cards() const
    {
        return {card0, card1, card2, card3, card4, card5, card6, card7};
    }

private:
    // The pack screen shown in the window tree; one opened anew when none is.
    static std::shared_ptr<OpenedPack> screenInSight();
    // Shows the cards and reveals the details that got one.
    void revealCards(const std::vector<std::string>& cardCodes);
    // A pack of either kind is being opened: its cards take the eight details, one pack at a time.
    static bool openingUnderWay();
    // The details that got a card of the last reply: only those are revealed.
    std::array<bool, cardsInAPack> revealable{};
    PaidButtons paid_;
};

} // namespace vx
