#include "platform/desktop/gl/GlFont.h"

#include "platform/desktop/gl/GlTextProgram.h"
#include "platform/graphics/RasterFont.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace vx::platform {

namespace {

// 16 KB a page at least: the UI's fonts, 10 to 22 pixels tall, fit a hundred glyphs or more.
constexpr int minPageSize = 128;
// 4 MB a page at most: the tallest fonts then hold a few glyphs a page.
constexpr int maxPageSize = 2048;
// Glyphs are packed with a blank texel between them, so no neighbour bleeds into a quad.
constexpr int padding = 1;

} // namespace

GlFont::GlFont(std::shared_ptr<GlDeviceState> state, std::shared_ptr<RasterFont> font)
    : DeviceFont(std::move(font)), state_(std::move(state))
{
    // A page holds six lines of glyphs of the font's size at least, within what GL allows: a
    // label's text mostly fits one page, and every page is memory whether glyphs fill it or not.
    state_->context->makeCurrent();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    int size = minPageSize;
    while (size < rasterFont().pixelHeight() * 6 && size < maxPageSize && size < maxSize)
        size *= 2;
    pageSize_ = size;
}

GlFont::~GlFont()
{
    releaseAtlas();
}

void GlFont::releaseAtlas()
{
    // Past its device the page names may be another device's in the context current now.
    if (state_->deviceAlive) {
        state_->context->makeCurrent();
        for (Page& page : pages_)
            glDeleteTextures(1, &page.texture);
    }
    pages_.clear();
    slots_.clear();
}

bool GlFont::addPage()
{
    Page page;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Cleared, so that the blank texels around glyphs are blank.
    std::vector<uint8_t> blank(static_cast<size_t>(pageSize_) * pageSize_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pageSize_, pageSize_, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &page.texture);
        return false;
    }
    pages_.push_back(page);
    return true;
}

bool GlFont::place(const Glyph& glyph, Slot& slot)
{
    const int width = glyph.width + padding;
    const int height = glyph.height + padding;
    if (width > pageSize_ || height > pageSize_)
        return false;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->cursorX + width > pageSize_) {
        // Next shelf.
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (!page || page->shelfY + height > pageSize_) {
        if (!addPage())
            return false;
        page = &pages_.back();
    }
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = page->cursorX;
    slot.y = page->shelfY;
    page->cursorX += width;
    page->shelfHeight = std::max(page->shelfHeight, height);

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE,
                    glyph.coverage.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return true;
}

const GlFont::Slot& GlFont::slot(char32_t character, const Glyph& glyph)
{
    auto it = slots_.find(character);
    if (it != slots_.end())
        return it->second;
    Slot made;
    if (glyph.width > 0 && glyph.height > 0 && !place(glyph, made))
        made.page = -1;
    return slots_.emplace(character, made).first->second;
}

bool GlFont::draw(std::string_view, const TextLayout& layout, const Rect& rect, uint32_t color)
{
    // A font that outlived its device would draw into that device's context.
    if (!state_->deviceAlive)
        return false;
    const int width = state_->targetWidth;
    const int height = state_->targetHeight;
    // The rectangle clips, as do the target and the region its draws are limited to.
    Rect clip{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width), std::min(rect.bottom, height)};
    if (const std::optional<Rect>& region = state_->targetRegion)
        clip = {std::max(clip.left, region->left), std::max(clip.top, region->top), std::min(clip.right, region->right),
                std::min(clip.bottom, region->bottom)};
    if (clip.left >= clip.right || clip.top >= clip.bottom || layout.glyphs().empty())
        return true;
    state_->context->makeCurrent();
    if (!state_->textProgram)
        state_->textProgram = std::make_shared<GlTextProgram>(state_->programCache.get());
    // The batches of the last text keep their storage: a text drawn allocates nothing.
    for (GlTextProgram::Batch& batch : batches_) {
        batch.atlas = 0;
        batch.vertices.clear();
    }
    const float scale = 1.0f / static_cast<float>(pageSize_);
    for (const PlacedGlyph& placed : layout.glyphs()) {
        const Glyph& glyph = rasterFont().glyph(placed.character);
        if (glyph.width <= 0 || glyph.height <= 0)
            continue;
        // Wide sums: a layout's places may lie at the far ends of int; such glyphs are clipped.
        const int64_t left = int64_t{placed.x} + glyph.left;
        const int64_t top = int64_t{placed.baseline} - glyph.top;
        if (left >= clip.right || top >= clip.bottom || left + glyph.width <= clip.left || top + glyph.height <= clip.top)
            continue;
        const Slot& s = slot(placed.character, glyph);
        if (s.page < 0)
            continue;
        if (batches_.size() < pages_.size())
            batches_.resize(pages_.size());
        auto& batch = batches_[static_cast<size_t>(s.page)];
        batch.atlas = pages_[static_cast<size_t>(s.page)].texture;
        const float x0 = static_cast<float>(left);
        const float y0 = static_cast<float>(top);
        const float x1 = x0 + static_cast<float>(glyph.width);
        const float y1 = y0 + static_cast<float>(glyph.height);
        const float u0 = static_cast<float>(s.x) * scale;
        const float v0 = static_cast<float>(s.y) * scale;
        const float u1 = static_cast<float>(s.x + glyph.width) * scale;
        const float v1 = static_cast<float>(s.y + glyph.height) * scale;
        // Atlas rows are stored from the top too, so v grows with y.
        batch.vertices.insert(batch.vertices.end(), {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1,
                                                     x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1});
    }
    // Text into the back buffer goes over the frame presented last, as any draw does.
    state_->targetWritten();
    return state_->textProgram->valid() &&
           state_->textProgram->draw(batches_, state_->targetFramebuffer, width, height, clip, color);
}

} // namespace vx::platform
