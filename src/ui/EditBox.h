#pragma once

#include "brask/TimeOfDay.h"
#include "ui/DynamicControl.h"
#include "ui/Font.h"
#include "brask/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The one-line text entry (names, passwords, chat lines). Editing is append-only: typed
// characters go on the end, Backspace takes the last character off; no caret, selection or
// clipboard. The text is drawn into the control's texture with its own font; the cursor window
// stands after the last character and blinks while the box has the keyboard focus. Enter and
// Escape reach the owner through enterPressed / escapePressed and the parent through commands 3
// and 2 (Tab gives 1). Text is UTF-8: maxLength counts bytes and a character is never split.
class EditBox : public DynamicControl {
    VX_PERSISTABLE(EditBox)

public:
    // Scan codes the box acts on (classic PC numbering).
    static constexpr int32_t escapeKey = 1;
    static constexpr int32_t backspaceKey = 14;
    static constexpr int32_t tabKey = 15;
    static constexpr int32_t enterKey = 28;
    static constexpr int32_t leftShiftKey = 42;
    static constexpr int32_t rightShiftKey = 54;
    // A held key repeats first after this long, then at most this often (seconds).
    static constexpr double firstRepeatDelay = 0.5;
    static constexpr double repeatInterval = 0.08;

    enum RepeatState : int32_t { repeatIdle = 0, repeatWaiting = 1, repeatRunning = 2 };

    static void bindFields(ObjectBinder<EditBox>& b);

    EditBox() = default;
    // A copy has the source's text, font, settings and cursor window (shared), but none of its
    // device objects: it starts dirty, with a texture visual of its own when the source had one.
    EditBox(const EditBox& other);

    // Replaces the text, puts the cursor after it and redraws at the next update.
    void setText(const std::string& newText);
    // The number of characters (not bytes) of the text.
    size_t characterCount() const;

    void onFocusGained() override;
    void onFocusLost() override;
    bool onKeyDown(const InputEvent& event) override;
    bool onKeyUp(const InputEvent& event) override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Handled; asks the window manager for the keyboard focus, never captures the mouse.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool renderContent() override;
    bool onRestored() override;
    // A password box writes its text key empty.
    bool preWrite() override;
    bool postWrite() override;

    // Hooks for subclasses: Enter (before enterPressed) and Escape (after escapePressed).
    virtual void onEnter() {}
    virtual void onEscape() {}

    signal0 enterPressed;
    signal0 escapePressed;
    std::string text;
    Font font;
    float blinkCountdown = 0.0f;
    // Cursor toggles per second; 0 or less keeps the cursor steady.
    float blinkRate = 2.0f;
    bool password = false;
    // Optional: without one the box edits without a cursor.
    std::shared_ptr<Window> cursor;
    // Most bytes the text may hold.
    int32_t maxLength = 120;
    bool loseFocusOnEnter = false;
    int32_t repeatState = repeatIdle;
    int32_t repeatKey = 0;
    TimeOfDay repeatStart;
    char32_t repeatChar = 0;

private:
    // What the text shows: the text, or one "*" per character.
    std::string shownText() const;
    void startKeyRepeat(int32_t key, char32_t character);
    void processKey(int32_t key, char32_t character);
    void updateKeyRepeat();
    void placeCursor();

    // The text while a password box is written.
    std::string writtenAside_;
};

} // namespace vx
