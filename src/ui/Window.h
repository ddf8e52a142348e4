#pragma once

#include "brask/InputEvent.h"
#include "graphics/RenderContext.h"
#include "brask/math/Matrix32.h"
#include "brask/math/Vector2i.h"
#include "ui/AnimatedUi.h"
#include "ui/Justification.h"
#include "brask/Signal.h"
#include "ui/VJustification.h"
#include "ui/WindowController.h"
#include "ui/WindowLayer.h"
#include "ui/WindowVisual.h"
#include "platform/Rect.h"
#include "tessera/TesseraReceiver.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The base of every screen, dialog, panel and control. Windows form a tree: a window holds its
// children by shared pointer, back to front and sorted by layer, and knows its parent by a plain
// pointer, which the parent clears when it lets go of the child or dies. A window is never
// deleted directly: it is closed with removal or marked removed, and its parent drops it at its
// next update. Screens are data, restored from definitions by the keys bound below.
class Window : public AnimatedUi, public TesseraReceiver {
    VX_PERSISTABLE(Window)

public:
    // An anchor holding this value is not set; any other value, 0 included, is.
    static constexpr int32_t anchorUnset = -99023;

    static void bindFields(ObjectBinder<Window>& b);

    Window();
    // Copies every part but the attention signal's connections and the server receiver's state;
    // children, controllers and visuals are shared with the source.
    Window(const Window& other);
    Window& operator=(const Window&) = delete;
    ~Window() override;

    // Defaults of the placement and state fields; leaves name, visual, children, controllers,
    // events and transforms alone.
    void setDefaults();
    // The assignment that subclass copy constructors use: defaults, then shown state, position,
    // size and rectangle of the source; neither children nor visual, nor the name.
    void copyFrom(const Window& source);
    // Makes a fresh copy stand on its own, as its restore left it: forgets the source's parent
    // and children (the owner adds its own copies of the parts), and takes its own copies of the
    // controllers and of the visual, the latter on the window manager's current quad.
    void detachCopy();

    // Events (the name's actions, then the lifecycle hook; a starting lifecycle event without
    // actions posts its End event).
    bool executeEvent(const std::string& name) override;

    // Drawing: the window and its subtree. The stack's last transform is the parent's.
    virtual void render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha);
    // Places the window and its subtree inside the parent rectangle (screen pixels).
    virtual bool layout(const Vector2i& screenSize, const platform::Rect& parentRect);
    virtual void setVisual(const std::shared_ptr<WindowVisual>& newVisual) { visual = newVisual; }
    virtual void onHidden();
    virtual void setEnabled(bool /*enabled*/) {}
    virtual void fitToContent() {}

    // Lifecycle hooks, run after the event's actions.
    virtual void onMouseOverStart() {}
    virtual void onMouseOverEnd() {}
    virtual void onMouseOffStart() {}
    virtual void onMouseOffEnd() {}
    virtual void onOpenStart() {}
    virtual void onOpenEnd() {}
    virtual void onCloseStart() {}
    // Completes a close: hides the window and, when it closes for good, marks it removed.
    virtual void onCloseEnd();

    // Marks the window and its subtree removed and tells the parent (command 4).
    virtual void markRemoved();
    virtual void onFocusGained() { focused = true; }
    virtual void onFocusLost() { focused = false; }
    virtual bool hasFocus() { return focused; }
    virtual bool onKeyDown(const InputEvent& /*event*/) { return false; }
    virtual bool onKeyUp(const InputEvent& /*event*/) { return false; }
    // True for a window that holds the keyboard while it shows without being modal (a panel over
    // the game): the window manager gives it the keys the focus leaves and lets no press (key,
    // button or wheel) past it to the game, as it does for every modal window.
    virtual bool holdsKeys() const { return false; }
    // True for a top-level window that stays in reach whatever opens after it, questions included
    // (the reconnection dialog, the player's way out while the connection is down): the window
    // manager keeps it in front of every other window and lets the pointer reach it while a modal
    // window is up, and a modal window and it stand clear of each other where they fit.
    virtual bool staysInReach() const { return false; }
    // Passes the command up to the parent; classes take what they handle.
    virtual void onCommand(int type, const std::string& commandName);
    // A click (command 0) named with n in decimal, sent to the window itself: on a list view, a
    // press on visible row n.
    static void sendNumberCommand(Window& target, int n);
    virtual bool writesVisual() const { return true; }
    virtual void notifyTree();
    // One frame of the window and its subtree; true when the window is marked removed.
    virtual bool update(float seconds, const platform::Rect& parentRect);
    // The click is taken when the window is shown and not click-through.
    virtual bool onMouseDown(bool& capture, bool& takeFocus);
    virtual bool onMouseUp() { return false; }
    // False ends a capture.
    virtual bool onMouseMove(int /*dx*/, int /*dy*/) { return false; }
    virtual void setWantsFocus(bool wants) { wantsFocus = wants; }
    // Clears removed and removeOnClose on the window and its subtree.
    virtual void resetRemoval();
    // Sets the parent and makes this window the parent of its children, all the way down.
    virtual void setParent(Window* newParent);

    bool onRestored() override;
    bool preWrite() override;
    // A reply or push told to the window: it is the one acting meanwhile (ActingWindows).
    void beginTelling() override;
    void endTelling() override;
    bool postWrite() override;

    // Tree.
    // Adds a child (at the start or the end of the list) or lays out one already there. The tree's
    // root refuses, and says so: a top-level window is linked by the window manager alone, with
    // its scope.
    void addChild(bool atFront, const std::shared_ptr<Window>& child);
    // Moves a child to just behind another child, whatever their layers; false when either is
    // not a child.
    bool putChildBehind(const Window& child, const Window& front);
    // Moves a child in front of all the others, whatever their layers; false when it is not a child.
    bool putChildInFront(const Window& child);
    // Sorts the children by layer again (stable).
    void sortChildren();
    void addController(const std::shared_ptr<WindowController>& newController);
    // Drops every controller, so that none places the window again (a dragged dialog).
    void removeControllers();
    // The first descendant of the name, in pre-order; out is left alone when there is none.
    bool findDescendant(const std::string& windowName, std::shared_ptr<Window>& out) const;
    std::vector<std::shared_ptr<Window>> findAllByName(const std::string& windowName) const;
    // findDescendant, then a downcast: true when the name exists, out empty when of another class.
    template <class T>
    bool findChild(const std::string& windowName, std::shared_ptr<T>& out) const
    {
        std::shared_ptr<Window> found;
        if (!findDescendant(windowName, found))
            return false;
        out = std::dynamic_pointer_cast<T>(found);
        return true;
    }
    bool findFocusCandidate(std::shared_ptr<Window>& out) const;
    // The deepest, front-most shown window under a point in screen pixels (edges included);
    // click-through windows are passed over, their children are not.
    bool hitTest(const Vector2i& point, std::shared_ptr<Window>& out) const;
    bool isShownInTree() const;
    // The window or one of its ancestors is marked removed. A window its parent let go of is
    // marked removed with its whole subtree and has no parent any more.
    bool isRemovedInTree() const;

    // Showing and closing.
    // Shows or hides, with the "open" and "close" events unless immediate.
    void setShown(bool shown, bool immediate);
    // Closes the window for good: it is removed once its close completes.
    void close();

    // Layout and update steps.
    bool applyAnchors();
    bool updateControllers(float seconds, const platform::Rect& parentRect);
    void resetTransform();

    Window* getParent() const { return parent; }
    const std::list<std::shared_ptr<Window>>& getChildren() const { return children; }
    const std::vector<std::shared_ptr<WindowController>>& getControllers() const { return controllers; }

    signal0 attention;
    bool clickThrough = false;
    bool show = true;
    bool removed = false;
    bool focused = false;
    bool removeOnClose = false;
    std::string name;
    std::shared_ptr<WindowVisual> visual;
    std::shared_ptr<WindowVisual> savedVisual;
    Matrix32 drawTransform;
    float drawAlpha = 1.0f;
    Vector2i position;
    Vector2i size{100, 50};
    Matrix32 sizeTransform;
    Matrix32 centerTransform;
    platform::Rect absoluteRect;
    bool wantsFocus = false;
    bool wantsModal = false;
    float scaleChildren = 1.0f;
    int32_t left = anchorUnset;
    int32_t right = anchorUnset;
    int32_t top = anchorUnset;
    int32_t bottom = anchorUnset;
    Justification justification = Justification::none;
    int32_t justificationOffset = 0;
    VJustification vjustification = VJustification::none;
    int32_t vjustificationOffset = 0;
    WindowLayer layer = WindowLayer::game;

protected:
    // What addChild does where a child may be linked.
    void linkChild(bool atFront, const std::shared_ptr<Window>& child);

    Window* parent = nullptr;
    std::list<std::shared_ptr<Window>> children;
    std::vector<std::shared_ptr<WindowController>> controllers;
    std::shared_ptr<WindowController> controller;

private:
    // True for the tree's root only (RootWindow).
    virtual bool isTreeRoot() const { return false; }
    void setRectFrom(const platform::Rect& parentRect);
};

} // namespace vx
