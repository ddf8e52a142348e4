/*
 * Fills the view of a card from its definition and descriptor. onRestored refuses a detail that
 * lacks one of its five children, and setCard relies on this when it writes to them without null
 * checks. setCard also settles everything that can make it answer false before it changes the
 * window, so a failed call never leaves a mix of two cards.
 */
#include "app/screens/CardDetail.h"

#include "app/game/CardDefinition.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "world/cards/CardDesc.h"

#include <utility>

namespace vx {

VX_DEFINE_PERSISTABLE(CardDetail)
VX_REGISTER_PERSISTABLE(CardDetail)

void CardDetail::bindFields(ObjectBinder<CardDetail>& b)
{
    b.bind("common", &CardDetail::common)
        .bind("uncommon", &CardDetail::uncommon)
        .bind("rare", &CardDetail::rare)
        .bind("ultraRare", &CardDetail::ultraRare)
        .bind("premium", &CardDetail::premium)
        .bind("nameText", &CardDetail::nameText)
        .bind("costText", &CardDetail::costText)
        .bind("durationText", &CardDetail::durationText)
        .bind("descText", &CardDetail::descText)
        .bind("image", &CardDetail::image)
        .base<Window>();
}

std::string CardDetail::capitals(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Returns a reference to the member itself, which is null when no frame was set for that rarity.
const std::shared_ptr<WindowVisual>& CardDetail::frameOf(int32_t rarity) const
{
    switch (rarity) {
    case 1:
        return uncommon;
    case 2:
        return rare;
    case 3:
        return ultraRare;
    case 4:
        return premium;
    default:
        return common;
    }
}

bool CardDetail::setCard(const std::string& cardName)
{
    std::shared_ptr<CardDefinition> definition;
    if (!CardDefinition::restore(cardName, definition))
        return false;
    const std::shared_ptr<CardDesc> desc = definition->desc();
    if (!desc) {
        Trace::print("card %s has no descriptor", cardName.c_str());
        return false;
    }
    // The frame is the visual of this window; the card's picture goes to the image child further
    // down.
    setVisual(frameOf(desc->rarity));
    nameText->setText(capitals(desc->cardName));
    costText->setText(desc->costText());
    descText->setText(desc->cardDesc);
    durationText->setText(desc->durationText());
    image->setVisual(definition->image);
    return true;
}

bool CardDetail::onRestored()
{
    // Pairs each child with its key so that the trace can name the missing one. The check runs
    // before any addChild, so a refused detail has attached nothing.
    const std::pair<const char*, Window*> parts[] = {{"nameText", nameText.get()}, {"costText", costText.get()},
        {"durationText", durationText.get()}, {"descText", descText.get()}, {"image", image.get()}};
    for (const auto& [key, part] : parts) {
        if (!part) {
            Trace::print("card detail %s has no %s", name.c_str(), key);
            return false;
        }
    }
    // The casts give the list a single element type, as the four texts are TextControl pointers
    // and image is already a Window.
    for (const auto& child : {std::static_pointer_cast<Window>(nameText), std::static_pointer_cast<Window>(costText),
             std::static_pointer_cast<Window>(durationText), std::static_pointer_cast<Window>(descText), image})
        addChild(false, child);
    // Only a card that ships: restoring a missing one traces a missing file, at every detail.
    if (ArchiveManager::instance()->hasDefinition(std::string("cards/") + restoredCard))
        setCard(restoredCard);
    // The generic window step would fire "open": the owners decide when the detail shows. Its
    // placement part still applies.
    resetTransform();
    // Window::onRestored is not called here, so the controller is moved to the active list by
    // hand. The reset keeps a repeated restore from adding the same one twice.
    if (controller) {
        controllers.push_back(controller);
        controller.reset();
    }
    return true;
}

} // namespace vx
