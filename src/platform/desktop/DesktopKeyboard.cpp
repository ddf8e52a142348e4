/*
 * Turns SDL key and text events into buffered key entries. SDL reports a press and the text it
 * types as separate events, so addKey() notes in nextText_ where the following text belongs and
 * addText() uses that note once: it fills in the last press, stands alone or is dropped. read()
 * pumps events and hands entries out oldest first, while readState() bypasses the buffer. Nothing
 * is buffered until acquire() succeeds, and unacquire() forgets what was waiting.
 */
#include "platform/desktop/DesktopKeyboard.h"

#include "platform/desktop/ScanCodeTable.h"
#include "platform/desktop/SdlContext.h"

#include <SDL.h>

namespace vx::platform {

namespace {

// Decodes UTF-8 text into its characters; a malformed sequence ends the text.
std::vector<char32_t> decode(const char* text)
{
    std::vector<char32_t> result;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = *p;
        int extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            extra = 3;
        } else {
            break;
        }
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero is no continuation byte either, so a sequence cut short by the
            // end of the text stops here, before p can pass the end.
            if ((*p & 0xC0) != 0x80)
                return result;
            // C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (*p & 0x3F);
        }
        result.push_back(c);
    }
    return result;
}

} // namespace

DesktopKeyboard::DesktopKeyboard(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

bool DesktopKeyboard::acquire()
{
    context_->pump();
    // Without the focus nothing new is acquired, but an earlier acquisition stands until
    // unacquire() ends it.
    if (context_->focused())
        acquired_ = true;
    return acquired_;
}

void DesktopKeyboard::unacquire()
{
    acquired_ = false;
    buffer_.clear();
    overflow_ = false;
    nextText_ = NextText::Standalone;
}

bool DesktopKeyboard::add(const KeyEntry& entry)
{
    if (buffer_.size() >= bufferSize) {
        overflow_ = true;
        return false;
    }
    buffer_.push_back(entry);
    return true;
}

void DesktopKeyboard::addKey(uint8_t scanCode, bool pressed)
{
    nextText_ = NextText::Standalone;
    if (!acquired_)
        return;
    // A press that found the buffer full takes its text with it; otherwise the text would turn up
    // as a press of key 0.
    if (!add({scanCode, pressed, {}}))
        nextText_ = NextText::Drop;
    else if (pressed)
        nextText_ = NextText::LastPress;
}

void DesktopKeyboard::addText(const char* utf8)
{
    const NextText target = nextText_;
    nextText_ = NextText::Standalone;
    if (!acquired_ || target == NextText::Drop)
        return;
    const std::vector<char32_t> characters = decode(utf8);
    if (characters.empty())
        return;

    // The press must still be in the buffer to take its translation; once read() has handed it
    // out, the text falls through to the standalone form below.
    if (target == NextText::LastPress && !buffer_.empty() && buffer_.back().pressed) {
        KeyTranslation& translation = buffer_.back().translation;
        translation.kind = KeyTranslation::Kind::Characters;
        translation.count = static_cast<int>(characters.size());
        for (size_t i = 0; i < characters.size() && i < translation.characters.size(); ++i)
            translation.characters[i] = characters[i];
        return;
    }
    // Text without a key of its own (an input method or a compose sequence committing it): each
    // character becomes a press and release of no key, so it still reaches the text fields.
    for (const char32_t c : characters) {
        // Each character takes two entries, so "ab" queues four. Once the buffer is full the rest
        // of the text is dropped.
        if (!add({0, true, {KeyTranslation::Kind::Characters, 1, {c, 0}}}) || !add({0, false, {}}))
            return;
    }
}

InputResult DesktopKeyboard::read(std::vector<KeyEntry>& entries, size_t maxEntries)
{
    entries.clear();
    context_->pump();
    if (!acquired_)
        return InputResult::NotAcquired;
    while (!buffer_.empty() && entries.size() < maxEntries) {
        entries.push_back(buffer_.front());
        buffer_.pop_front();
    }
    // The press that was waiting for its text has been handed out, so text that comes now stands
    // alone.
    if (buffer_.empty() && nextText_ == NextText::LastPress)
        nextText_ = NextText::Standalone;
    // Reported once per overflow, and the entries read above are still valid: what was lost is
    // newer than what the buffer held.
    if (overflow_) {
        overflow_ = false;
        return InputResult::BufferOverflow;
    }
    return InputResult::Ok;
}

bool DesktopKeyboard::readState(std::array<uint8_t, 256>& keys)
{
    // Does not pump by itself, so SDL's table is as fresh as the last pump.
    if (!acquired_)
        return false;
    keys.fill(0);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sdl = 0; sdl < count; ++sdl) {
        if (!state[sdl])
            continue;
        // A key without a scan code gives 0 and is left out, so keys[0] stays clear.
        if (const uint8_t code = ScanCodeTable::fromSdl(sdl))
            keys[code] = 0x80;
    }
    return true;
}

std::string DesktopKeyboard::layoutName()
{
    // SDL names no layouts; the letters of the top row tell QWERTY, AZERTY, QWERTZ and the rest apart.
    std::string name = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
    name += ' ';
    for (SDL_Scancode key : {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T,
                             SDL_SCANCODE_Y}) {
        const SDL_Keycode code = SDL_GetKeyFromScancode(key);
        // Only printable ASCII is kept. A French layout under X11 gives "x11 azerty", and a
        // Cyrillic letter shows as '?'.
        name += (code > 0x20 && code < 0x7F) ? static_cast<char>(code) : '?';
    }
    return name;
}

} // namespace vx::platform
