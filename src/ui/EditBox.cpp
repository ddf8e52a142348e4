/*
 * Edits one line of UTF-8 text from key events and draws it into the control's texture. Typed and
 * repeated keys both end in processKey, which changes the text through setText; that moves the
 * cursor and marks the content dirty, so the base update redraws it. Key repeat and cursor
 * blinking advance in update, and only while the box has the focus. A password is shown as stars
 * and kept out of the text field during a write.
 */
#include "ui/EditBox.h"

#include "platform/Utf8.h"
#include "ui/WindowCommandType.h"

#include <utility>

namespace vx {

VX_DEFINE_PERSISTABLE(EditBox)
VX_REGISTER_PERSISTABLE(EditBox)

namespace {

bool continuationByte(char c)
{
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so counting the others
    // counts characters: C3 A9 is one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Control characters would only put invisible junk into names and chat lines; surrogates and
// values past U+10FFFF are no characters at all.
bool typeable(char32_t c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

} // namespace

void EditBox::bindFields(ObjectBinder<EditBox>& b)
{
    b.bind("text", &EditBox::text)
        .bind("font", &EditBox::font)
        .bind("blinkRate", &EditBox::blinkRate)
        .bind("password", &EditBox::password)
        .bind("maxLength", &EditBox::maxLength)
        .bind("loseFocusOnEnter", &EditBox::loseFocusOnEnter)
        .bind("cursor", &EditBox::cursor)
        .base<DynamicControl>();
}

EditBox::EditBox(const EditBox& other)
    : DynamicControl(other)
    , text(other.text)
    , font(other.font)
    , blinkCountdown(other.blinkCountdown)
    , blinkRate(other.blinkRate)
    , password(other.password)
    , cursor(other.cursor)
    , maxLength(other.maxLength)
    , loseFocusOnEnter(other.loseFocusOnEnter)
    , repeatState(other.repeatState)
    , repeatKey(other.repeatKey)
    , repeatStart(other.repeatStart)
    , repeatChar(other.repeatChar)
{
}

size_t EditBox::characterCount() const
{
    size_t n = 0;
    for (char c : text)
        n += continuationByte(c) ? 0 : 1;
    return n;
}

std::string EditBox::shownText() const
{
    return password ? std::string(characterCount(), '*') : text;
}

void EditBox::placeCursor()
{
    if (!cursor)
        return;
    int32_t x = 0;
    if (password) {
        // One star per character, not per byte, to match shownText.
        x = font.measureText("*").x * static_cast<int32_t>(characterCount());
    } else {
        // The dot keeps trailing blanks from being measured away.
        x = font.measureText(text + ".").x - 2;
    }
    cursor->position = {x, 0};
    cursor->resetTransform();
}

void EditBox::setText(const std::string& newText)
{
    text = newText;
    placeCursor();
    contentDirty = true;
}

// --- focus ---

void EditBox::onFocusGained()
{
    if (cursor)
        cursor->setShown(true, false);
    focused = true;
    // The rate is in toggles a second: 2 gives 0.5 seconds between them. A rate of zero leaves the
    // cursor steadily shown.
    blinkCountdown = blinkRate > 0.0f ? 1.0f / blinkRate : 0.0f;
}

void EditBox::onFocusLost()
{
    // Enter with loseFocusOnEnter clears the focus itself; the window manager then calls again.
    if (focused && cursor)
        cursor->setShown(false, false);
    focused = false;
    // The held key's release goes to the next focus: a repeat left waiting would type on its own
    // when the box gets the focus back.
    repeatState = repeatIdle;
}

bool EditBox::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = true;
    return true;
}

// --- keys ---

bool EditBox::onKeyDown(const InputEvent& event)
{
    switch (event.a) {
    case escapeKey:
        escapePressed.emit();
        onEscape();
        onCommand(WindowCommandType::escape, name);
        return true;
    case backspaceKey:
        // Backspace is handled before the typeable test, which refuses control characters.
        startKeyRepeat(backspaceKey, static_cast<char32_t>(event.c));
        processKey(backspaceKey, static_cast<char32_t>(event.c));
        return true;
    case tabKey:
        onCommand(WindowCommandType::tab, name);
        return true;
    case enterKey:
        onEnter();
        enterPressed.emit();
        onCommand(WindowCommandType::enter, name);
        // Comes last, so the handlers of Enter run before the focus state is cleared.
        if (loseFocusOnEnter)
            onFocusLost();
        return true;
    case leftShiftKey:
    case rightShiftKey:
        return true;
    default:
        break;
    }
    const auto character = static_cast<char32_t>(event.c);
    if (event.c <= 0 || !typeable(character))
        return false;
    startKeyRepeat(event.a, character);
    processKey(event.a, character);
    return true;
}

bool EditBox::onKeyUp(const InputEvent& event)
{
    // Only the key pressed last repeats; releasing an earlier one must not stop it.
    if (event.a != repeatKey)
        return false;
    repeatState = repeatIdle;
    return true;
}

void EditBox::startKeyRepeat(int32_t key, char32_t character)
{
    repeatKey = key;
    repeatChar = character;
    repeatState = repeatWaiting;
    vx::gettimeofday(&repeatStart, nullptr);
}

void EditBox::processKey(int32_t key, char32_t character)
{
    if (key == backspaceKey) {
        if (text.empty())
            return;
        // The whole last character, however many bytes it has.
        size_t end = text.size() - 1;
        // For the bytes 61 C3 A9, end goes from 2 to 1 and only 61 stays.
        while (end > 0 && continuationByte(text[end]))
            --end;
        setText(text.substr(0, end));
        return;
    }
    // The limit counts bytes, not characters: with maxLength 5 and 4 bytes of text, a two-byte
    // character is refused. A negative limit refuses all typing, while setText itself checks no
    // limit.
    std::string added;
    if (!platform::appendUtf8(character, added))
        return;
    // A character that would pass the limit is dropped whole.
    if (maxLength < 0 || text.size() + added.size() > static_cast<size_t>(maxLength))
        return;
    setText(text + added);
}

void EditBox::updateKeyRepeat()
{
    if (repeatState == repeatIdle)
        return;
    TimeOfDay now;
    vx::gettimeofday(&now, nullptr);
    // The microsecond difference may be negative and still adds up: from 10.9 to 11.1 seconds is 1
    // - 0.8 = 0.2.
    const double elapsed = static_cast<double>(now.seconds - repeatStart.seconds) +
        static_cast<double>(now.microseconds - repeatStart.microseconds) / 1000000.0;
    if (repeatState == repeatWaiting) {
        if (elapsed <= firstRepeatDelay)
            return;
        repeatState = repeatRunning;
    } else if (elapsed <= repeatInterval) {
        return;
    }
    // Timing restarts from now, so a long frame yields one character rather than a burst of
    // overdue ones.
    repeatStart = now;
    processKey(repeatKey, repeatChar);
}

// --- frame ---

bool EditBox::update(float seconds, const platform::Rect& parentRect)
{
    // Runs before the base update, so a repeated character is drawn in the same frame.
    if (focused) {
        updateKeyRepeat();
        if (blinkRate > 0.0f) {
            blinkCountdown -= seconds;
            if (blinkCountdown <= 0.0f) {
                if (cursor)
                    cursor->setShown(!cursor->show, false);
                blinkCountdown = 1.0f / blinkRate;
            }
        }
    }
    return DynamicControl::update(seconds, parentRect);
}

bool EditBox::renderContent()
{
    // False keeps the content dirty, and the base update tries again next frame.
    if (!beginClearedScene(nullptr))
        return false;
    font.drawText(shownText(), {0, 0, size.x, size.y});
    renderToSurface->endScene();
    return true;
}

// --- persistence ---

bool EditBox::onRestored()
{
    // Assigns the text to itself for the side effects: the cursor is placed to suit the restored
    // text and font.
    setText(text);
    if (cursor) {
        addChild(false, cursor);
        // The cursor starts closed.
        cursor->clearPendingEvents();
        cursor->executeEvent("close");
    }
    return DynamicControl::onRestored();
}

bool EditBox::preWrite()
{
    // The text field is empty while the fields are written. Each call needs its postWrite: a
    // second preWrite first would replace the saved password with the empty text.
    if (password)
        writtenAside_ = std::exchange(text, std::string());
    return DynamicControl::preWrite();
}

bool EditBox::postWrite()
{
    // The password flag must not change between the two calls, or the text is not put back.
    if (password)
        text = std::exchange(writtenAside_, std::string());
    return DynamicControl::postWrite();
}

} // namespace vx
