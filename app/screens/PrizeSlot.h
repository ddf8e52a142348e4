#pragma once

#include "app/screens/CardDetail.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <memory>
#include <string>

namespace vx {

// The kinds of prize a slot shows.
enum class PrizeSlotKind : int {
    none = 0,
    deckSlot = 1,
    pack = 2,
    points = 3,
    proPoints = 4,
    reserveTime = 5,
    tournament = 6,
    xp = 7,
    card = 8,
    cash = 9,
};

// One prize: a picture by its kind with the kind's name on it, the amount beneath and, for a
// card, the card itself.
class PrizeSlot : public Window {
    VX_PERSISTABLE(PrizeSlot)

public:
    static void bindFields(ObjectBinder<PrizeSlot>& b);

    PrizeSlot() = default;

    // The picture, its name, the card and the count line of the kind; an unknown kind shows no
    // picture.
    void setPrize(const std::string& cardCode, PrizeSlotKind kind, int amount);
    // What a picture of the kind stands for ("Packs", "Points"); empty for none and a card.
    static std::string kindName(PrizeSlotKind kind);
    // The name, the count line and the card become children; the slot starts empty (first
    // restore only).
    bool onRestored() override;

    std::shared_ptr<WindowVisual> none;
    std::shared_ptr<WindowVisual> deckSlot;
    std::shared_ptr<WindowVisual> pack;
    std::shared_ptr<WindowVisual> points;
    std::shared_ptr<WindowVisual> proPoints;
    std::shared_ptr<WindowVisual> reserveTime;
    std::shared_ptr<WindowVisual> tournament;
    std::shared_ptr<WindowVisual> xp;
    std::shared_ptr<WindowVisual> cash;
    // The kind's name over the picture: the pictures are plain colours, and a bare amount on a
    // colour says nothing of what was won.
    std::shared_ptr<TextControlDr> label;
    std::shared_ptr<TextControlDr> count;
    std::shared_ptr<CardDetail> card;

private:
    const std::shared_ptr<WindowVisual>& pictureOf(PrizeSlotKind kind) const;
};

} // namespace vx
