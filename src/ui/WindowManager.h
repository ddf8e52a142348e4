#pragma once

#include "brask/InputEvent.h"
#include "brask/Singleton.h"
#include "brask/math/Matrix44.h"
#include "brask/math/Vector2i.h"
#include "graphics/RenderContext.h"
#include "graphics/UserInterfaceLayer.h"
#include "graphics/VertexBuffer.h"
#include "graphics/Volatile.h"
#include "platform/Rect.h"
#include "ui/Cursor2D.h"
#include "ui/RootWindow.h"
#include "ui/Window.h"
#include "ui/WindowScope.h"
#include "ui/WindowVisual.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

// Owns the window tree and is the gate through which input reaches it: adds top-level windows
// (focus, modality), turns input events into mouse-over changes, clicks, captures and keys,
// updates and draws the tree once a frame, keeps the cursor stack, publishes the screen rectangle
// and owns the unit quad that every window visual draws. Main thread only.
class WindowManager : public Singleton<WindowManager>, public Volatile, public UserInterfaceLayer {
public:
    // A fresh manager with its own root; the game uses the one instance(), tests may make more.
    WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Loads, applies and pushes the base cursor and builds the unit quad; false when the quad
    // cannot be made.
    bool createDeviceObjects() override;
    // The client area in screen coordinates: sizes the root to it and lays every window out again.
    void setScreenRect(const platform::Rect& rect) override;
    void setVisualQuad(WindowVisual& visual) const { visual.setVertexBuffer(quad_); }

    // Links a top-level window under the root, gives it (or its first descendant that wants it)
    // the focus, makes it modal when it asks, lays it out and brings the mouse-over window up to
    // date: at once for a modal window or one under the cursor, else at the next update or input.
    // A window already there is not linked twice. The scope says what the window belongs to (see
    // WindowScope): it is kept with the window, and the holder is told of it.
    // While a modal window is up, a window it did not open (from its own code, its subtree's or
    // that of a window it opened; see ActingWindows) goes behind it, whatever its layer: it takes
    // neither the focus nor the modality from it (a modal one waits next in line), and gets the
    // focus it asked for once the modal windows before it are gone. A window that stays in reach
    // (Window::staysInReach) goes in front of every window, and it and a modal window stand clear
    // of each other where they fit.
    void addWindow(bool atFront, const std::shared_ptr<Window>& window, const WindowScope& scope);
    // Told of every top-level window addWindow links that was not linked already, or that was
    // added again with another scope, with the scope it was added with (the game keeps its own
    // and its turns' windows this way, and closes them when they end); empty for none.
    std::function<void(const std::shared_ptr<Window>&, const WindowScope&)> windowOpened;
    // The scope the window's top-level window was added with; none for a window outside the tree.
    std::optional<WindowScope> scopeOf(const Window& window) const;
    // A window drawn even while the interface is hidden (the frame-rate text).
    void setOverlayWindow(const std::shared_ptr<Window>& window, const WindowScope& scope);
    // An empty window takes the focus from the old one and gives it to none.
    void setFocus(const std::shared_ptr<Window>& window);
    void pushModal(const std::shared_ptr<Window>& window);

    // One input event; true when it was consumed. Cursor positions and movements never are. A key
    // goes to the focus window, then to the top modal window, then to the front-most shown window
    // that holds the keys, each only while it is in the top modal window's reach (isInReach); a
    // left press to the window under the pointer. While a modal window or
    // a window that holds the keys is up, no press of any kind (key, button, wheel) goes past the
    // windows to the game; a release does, so that what the game began at the press ends.
    bool handleInput(const InputEvent& event);
    // Whether a modal window or a shown window that holds the keys is up: then the game behind
    // the windows hears no press.
    bool holdsInput() const;
    // Once a frame while the interface is visible: lets go of windows that went away, then
    // updates the tree.
    void update(float seconds);
    // Draws the tree, or only the overlay window while the interface is hidden.
    void render(const RenderContext& context) override;

    // Copies the cursor, applies the copy and pushes it.
    void pushCursor(const Cursor2D& cursor);
    // Drops the top cursor and applies the one below; the base cursor is never dropped.
    void popCursor();
    // Applies the top cursor again (after a device reset, or when the system asks).
    void reapplyCursor();

    void onDeviceReset() override { reapplyCursor(); }

    // Whether the pointer may reach the window while the top modal window is up: a proper
    // descendant of it (its own background is not), a window it opened over itself, a window that
    // stays in reach, or any window while no modal window is up.
    bool isInModalScope(const Window& window) const;
    // Whether keys may reach the window: the top modal window itself too, besides its scope.
    bool isInReach(const Window& window) const;
    // Lays a window out against the whole screen, as the root's update places its children.
    void layoutOnScreen(Window& window) const;

    // The screen's window, read-only: its children are the top-level windows. Nothing but
    // addWindow links under it.
    std::shared_ptr<const Window> root() const { return root_; }
    // Tells every window of the tree that what it shows may have changed.
    void notifyTree() { root_->notifyTree(); }
    const std::shared_ptr<Window>& focus() const { return focus_; }
    const std::shared_ptr<Window>& mouseOver() const { return mouseOver_; }
    const std::shared_ptr<Window>& overlay() const { return overlay_; }
    const std::deque<std::shared_ptr<Window>>& modalStack() const { return modalStack_; }
    const std::vector<std::shared_ptr<Window>>& captured() const { return captured_; }
    const std::deque<Cursor2D>& cursors() const { return cursors_; }
    const std::shared_ptr<VertexBuffer>& quad() const { return quad_; }
    // The last known cursor position, in screen coordinates (the picking handlers read it).
    const Vector2i& cursorPosition() const { return cursorPosition_; }

    // The camera's view x projection of the frame, copied in before the update; controllers that
    // follow world objects read it.
    Matrix44 viewProjection;
    // False while the overview camera is active: then only the overlay window is drawn.
    bool uiVisible = true;

private:
    bool routeKey(const InputEvent& event);
    // The front-most window shown in the tree that holds the keys; none when no such window shows.
    std::shared_ptr<Window> keyHolder() const;
    void setCursorPosition(int x, int y);
    void onMouseMove();
    void updateMouseOver();
    // The mouse-over update an addWindow put off, if any.
    void refreshMouseOver();
    bool onLeftDown();
    bool onLeftUp();
    // Lets go of the mouse-over, focus and modal windows that are removed in the tree (the mouse-
    // over window hears "mouseOff", the focus window loses the focus).
    void letGoOfRemovedWindows();
    // Whether the code running now is the top modal window's, its subtree's, or that of a window
    // it opened.
    bool openedFromTopModal() const;
    bool openedOver(const Window& window, const Window& modal) const;
    // A window held behind the modal window that it would cover moves beside it, on screen, so
    // that what it says can be read while the modal window is up. One too large stays.
    void moveClearOf(Window& window, const Window& modal) const;
    // A modal window and a window that stays in reach stand clear of each other: the one opened
    // later moves where it fits, else the other does; where neither fits (a page larger than the
    // room the other leaves), both stay.
    void standClearOfWhatStaysInReach(Window& window);
    // Each frame and after each window added, searched from the front (cheap: hundreds of health
    // bars lie behind): the top modal window's top-level window stands in front of every window it
    // did not open, whatever its layer, however they moved (a move to the front, a sort by layer);
    // the windows that stay in reach stand in front of all, in the order they opened. Windows moved
    // out of their layers go back to them once no modal window is up.
    void keepTopModalInFront();
    // A held window's focus, given once the modal windows in front of it are gone.
    void giveWaitingFocus();

    struct Scoped {
        std::weak_ptr<Window> window;
        WindowScope scope;
    };

    // Windows a modal window opened over itself.
    struct OpenedOver {
        std::weak_ptr<Window> window;
        std::weak_ptr<Window> modal;
    };

    std::deque<Cursor2D> cursors_;
    Vector2i cursorPosition_;
    std::shared_ptr<RootWindow> root_;
    std::shared_ptr<VertexBuffer> quad_;
    std::vector<std::shared_ptr<Window>> captured_;
    std::shared_ptr<Window> focus_;
    std::deque<std::shared_ptr<Window>> modalStack_;
    std::shared_ptr<Window> mouseOver_;
    std::shared_ptr<Window> overlay_;
    bool mouseOverStale_ = false;
    std::vector<OpenedOver> openedOver_;
    std::vector<Scoped> scopes_;
    // Windows that stay in reach, in the order they opened.
    std::vector<std::weak_ptr<Window>> inReach_;
    // A window stands out of its layer's place for the modal window's sake.
    bool reordered_ = false;
    std::weak_ptr<Window> waitingFocus_;
};

} // namespace vx
