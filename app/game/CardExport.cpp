/*
 * Draws each catalogue card into an off-screen texture and writes it as a JPEG, with an XML list
 * beside the pictures. run makes the folder, opens the list, then prepares the target, the codes
 * and the detail window in that order; after that each code passes through setCard, renderCard,
 * saveCardImage and writeCardEntry. One target and one detail window serve the whole loop, so a
 * picture must be saved before the next card is drawn. The detail is laid out on a temporary
 * square screen, and the destructor puts the former one back.
 */
#include "app/game/CardExport.h"

#include "app/screens/CardInventory.h"
#include "brask/Trace.h"
#include "brask/io/FileOutput.h"
#include "brask/io/PersistableFactory.h"
#include "brask/math/Matrix32.h"
#include "graphics/Device.h"
#include "graphics/RenderContext.h"
#include "png/JpegFile.h"
#include "tessera/XmlEscape.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/cards/CardDesc.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace vx {

using platform::GraphicsResult;

namespace {

const platform::Rect cardScreen{0, 0, CardExport::targetSide, CardExport::targetSide};

// Only the text is escaped; the tag is written as given and must already be a valid element name.
void appendElement(std::string& out, const char* tag, std::string_view text)
{
    out += "    <";
    out += tag;
    out += '>';
    appendXmlEscaped(out, text, true);
    out += "</";
    out += tag;
    out += ">\n";
}

} // namespace

CardExport::CardExport(std::string folder) : folder_(std::move(folder)) {}

CardExport::~CardExport()
{
    // The window and the target are released before the screen rectangle goes back, so the detail
    // does not outlive the square screen it was laid out for.
    detail_.reset();
    target_.reset();
    if (screenReplaced_)
        WindowManager::instance()->setScreenRect(keptScreen_);
}

bool CardExport::makeFolder() const
{
    // An empty name would put every file at the top of the file system.
    if (folder_.empty()) {
        Trace::print("card export: no folder given");
        return false;
    }
    // Each missing folder from the top down, so that a new path works as well as an existing one.
    for (size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
        // For "/out/cards" the levels are "/out" and then "/out/cards". The search starts at 1 to
        // pass over a leading slash, and at npos substr returns the whole name, which is the last
        // round.
        const std::string level = folder_.substr(0, slash);
        // EEXIST is accepted so that present folders pass. It is also reported when a plain file
        // has that name, which the is_directory check after the loop catches.
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
            // Copied at once, since the calls that follow may change errno.
            const int error = errno;
            Trace::print("card export: unable to make folder %s: %s", level.c_str(), std::strerror(error));
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    // With an error_code the query returns false on failure instead of throwing.
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder_, ignored)) {
        Trace::print("card export: %s is not a folder", folder_.c_str());
        return false;
    }
    return true;
}

bool CardExport::run()
{
    if (!makeFolder())
        return false;
    const std::string listPath = pathOf(listFile);
    FileOutput file;
    if (!file.open(listPath)) {
        Trace::print("card export: unable to write %s", listPath.c_str());
        return false;
    }
    bool written = file.write("<?xml version=\"1.0\"?>\n<cards>\n");
    // The three steps stop at the first failure. The detail window comes last, so the screen
    // rectangle is replaced only once the target and the list are ready.
    if (!createCardRenderTarget() || !loadCardList() || !loadCardDetail()) {
        file.close();
        return false;
    }
    for (const std::string& code : codes_) {
        // A card without a definition keeps the card shown before; it is still saved and listed.
        detail_->setCard(code);
        detail_->update(0.0f, cardScreen);
        renderCard();
        saveCardImage(code);
        // The entry is written on the left of the &&, so later cards still get theirs after one
        // write has failed, while written stays false to the end. The results of drawing and
        // saving do not affect it.
        written = writeCardEntry(file, code) && written;
    }
    written = file.write("</cards>\n") && written;
    file.close();
    if (!written)
        Trace::print("card export: unable to write all of %s", listPath.c_str());
    return written;
}

bool CardExport::createCardRenderTarget()
{
    // The old target is dropped first, so after a failure there is none and renderCard and
    // saveCardImage refuse to work.
    target_.reset();
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device) {
        Trace::print("card export: no device");
        return false;
    }
    std::shared_ptr<platform::DeviceTexture> made;
    const GraphicsResult r = device->createTexture(targetSide, targetSide, 1, platform::Usage::RenderTarget,
        platform::PixelFormat::A8R8G8B8, platform::Pool::Default, made);
    if (r != GraphicsResult::Ok || !made) {
        Trace::print("card export: unable to create the render target: %s", platform::resultName(r));
        return false;
    }
    target_ = std::move(made);
    return true;
}

bool CardExport::loadCardList()
{
    std::shared_ptr<CardInventory> inventory;
    if (PersistableFactory::instance()->restore(CardInventory::definitionName, inventory) && inventory)
        codes_ = inventory->cardCodes();
    else
        Trace::print("card export: no %s, the card list stays as it was", CardInventory::definitionName);
    return true;
}

bool CardExport::loadCardDetail()
{
    std::shared_ptr<CardDetail> made;
    if (!PersistableFactory::instance()->restore(CardDetail::definitionName, made) || !made) {
        Trace::print("card export: unable to load %s", CardDetail::definitionName);
        return false;
    }
    detail_ = std::move(made);
    // Kept on the first call only: a second call would otherwise store the square export screen as
    // the one to put back.
    if (!screenReplaced_) {
        keptScreen_ = ScreenRect::instance()->rect();
        screenReplaced_ = true;
    }
    WindowManager::instance()->setScreenRect(cardScreen);
    // The pictures are cut from the target's top-left corner.
    detail_->position = {0, 0};
    detail_->resetTransform();
    detail_->layout(ScreenRect::instance()->size(), cardScreen);
    imageSize_ = detail_->size;
    return true;
}

bool CardExport::renderCard()
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device || !target_ || !detail_)
        return false;
    // The target in use is remembered here and set again at the end, also when clearing or the
    // scene fails.
    const std::shared_ptr<platform::DeviceTexture> kept = device->renderTarget();
    GraphicsResult r = device->setRenderTarget(target_);
    if (r != GraphicsResult::Ok) {
        Trace::print("card export: setrendertarget failed: %s", platform::resultName(r));
        return false;
    }
    bool drawn = true;
    r = device->clear(platform::ClearFlags::Target | platform::ClearFlags::ZBuffer, 0xff000000u, 1.0f, 0);
    if (r != GraphicsResult::Ok) {
        Trace::print("card export: clear failed: %s", platform::resultName(r));
        drawn = false;
    }
    // A scene that does not begin draws nothing: the picture saved is the cleared target.
    r = device->beginScene();
    if (r == GraphicsResult::Ok) {
        // The list of transforms starts with the identity, so the detail is drawn at its own
        // position, the corner set in loadCardDetail.
        std::vector<Matrix32> transforms{Matrix32::identity()};
        detail_->render(transforms, RenderContext{}, 1.0f);
        // r now holds the result of endScene, so the check below covers a scene that failed to
        // begin as well as one that failed to end.
        r = device->endScene();
    }
    if (r != GraphicsResult::Ok) {
        Trace::print("card export: scene failed: %s", platform::resultName(r));
        drawn = false;
    }
    device->setRenderTarget(kept);
    return drawn;
}

bool CardExport::saveCardImage(const std::string& code)
{
    // Codes come from the catalogue's text: only a plain name may become a file in the folder.
    if (!CardDesc::isValidCode(code)) {
        Trace::print("savesurface failed: invalid card code %s", code.c_str());
        return false;
    }
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device || !target_) {
        Trace::print("savesurface failed: %s", "no render target");
        return false;
    }
    std::vector<uint32_t> pixels;
    const GraphicsResult r = device->getRenderTargetData(target_, pixels);
    // The full 512 * 512 = 262144 pixels are required, because the row copy below indexes the data
    // by targetSide without further checks.
    if (r != GraphicsResult::Ok || pixels.size() != static_cast<size_t>(targetSide) * targetSide) {
        Trace::print("savesurface failed: %s", r != GraphicsResult::Ok ? platform::resultName(r) : "short read");
        return false;
    }
    // Clamped so that the crop never reads past a row or the last line: a detail of 600 by 400
    // gives a picture of 512 by 400.
    const int width = std::min(imageSize_.x, targetSide);
    const int height = std::min(imageSize_.y, targetSide);
    if (width <= 0 || height <= 0) {
        Trace::print("savesurface failed: %s", "empty card detail");
        return false;
    }
    std::vector<uint32_t> cropped;
    cropped.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are targetSide pixels apart whatever the crop width, so row 2 starts at pixel 1024.
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * targetSide;
        cropped.insert(cropped.end(), row, row + width);
    }
    const std::string path = pathOf(code + ".jpg");
    // Cleared so that an older error is not blamed on this file; if it is still 0 after a failure,
    // the trace says "cannot encode".
    errno = 0;
    if (!writeJpeg(path, width, height, cropped, jpegQuality)) {
        const int error = errno;
        Trace::print("savesurface failed: %s: %s", path.c_str(), error ? std::strerror(error) : "cannot encode");
        return false;
    }
    Trace::print("writing %s", path.c_str());
    return true;
}

bool CardExport::writeCardEntry(OutputStream& file, const std::string& code)
{
    std::shared_ptr<CardDesc> desc;
    if (!CardDesc::restore(code, desc) || !desc) {
        Trace::print("file not found for card desc");
        // A missing descriptor counts as success because run takes false to mean that the list
        // itself is incomplete.
        return true;
    }
    return file.write(cardEntry(code, *desc));
}

std::string CardExport::cardEntry(const std::string& code, const CardDesc& desc)
{
    std::string out = "<card>\n";
    appendElement(out, "code", code);
    appendElement(out, "cost", std::to_string(desc.cost));
    appendElement(out, "duration", std::to_string(desc.duration));
    appendElement(out, "description", desc.cardDesc);
    appendElement(out, "rarity", std::to_string(desc.rarity));
    appendElement(out, "name", desc.cardName);
    appendElement(out, "category", desc.category);
    out += "</card>\n";
    return out;
}

bool writeCardsXml(const std::string& folder)
{
    // The exporter lives only for this call, so its destructor has put the screen rectangle back
    // by the time the caller gets the result.
    CardExport exporter(folder);
    return exporter.run();
}

} // namespace vx
