#pragma once

#include "app/screens/CardDetail.h"
#include "brask/math/Vector2i.h"
#include "platform/graphics/DeviceTexture.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class CardDesc;
class OutputStream;

// Every card of the catalogue drawn off screen by the card detail window and written into one
// folder: "<code>.jpg" per card, cropped to the detail's size, and "cards.xml" with each card's
// code, cost, duration, description, rarity, name and category. The start-up runs it once for
// its "writecards" option and then ends; it needs the device and the window manager's quad, but
// no game and no server.
class CardExport {
public:
    static constexpr int targetSide = 512;
    static constexpr const char* listFile = "cards.xml";
    // Above 90 the writer keeps the colour at full resolution: the frames stay their colour.
    static constexpr int jpegQuality = 95;

    // Files go into folder (made when missing with the folders above it, 0755); names are joined
    // to it with "/".
    explicit CardExport(std::string folder);
    CardExport(const CardExport&) = delete;
    CardExport& operator=(const CardExport&) = delete;
    // Puts back the screen rectangle the detail's layout replaced.
    ~CardExport();

    // The whole export. False, with a trace line, when the folder or cards.xml cannot be made or
    // one of the three preparations fails (cards.xml then ends after "<cards>"); a card that
    // cannot be drawn or saved is traced and still gets its entry.
    bool run();

    // The preparations, in run's order.
    bool createCardRenderTarget();
    // The codes of "ui/deck/inventory"'s catalogue; a failed restore keeps the list and is no
    // failure.
    bool loadCardList();
    // "ui/deck/cardDetail" laid out on a targetSide-square screen; its size becomes imageSize.
    bool loadCardDetail();

    // The shown card drawn into the target, on opaque black.
    bool renderCard();
    // The target's top-left imageSize as "<code>.jpg".
    bool saveCardImage(const std::string& code);
    // The card's block of cards.xml; none, with a trace line, when its descriptor is missing.
    // False only when the block could not be written.
    bool writeCardEntry(OutputStream& file, const std::string& code);
    // The nine lines of one card, each ending in a line break; every text escaped.
    static std::string cardEntry(const std::string& code, const CardDesc& desc);

    const std::vector<std::string>& cardCodes() const { return codes_; }
    const Vector2i& imageSize() const { return imageSize_; }
    const std::shared_ptr<CardDetail>& detail() const { return detail_; }

private:
    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }
    bool makeFolder() const;

    std::string folder_;
    std::shared_ptr<platform::DeviceTexture> target_;
    std::shared_ptr<CardDetail> detail_;
    std::vector<std::string> codes_;
    Vector2i imageSize_;
    bool screenReplaced_ = false;
    platform::Rect keptScreen_;
};

// The start-up's "writecards": the export into the folder the player named.
bool writeCardsXml(const std::string& folder);

} // namespace vx
