/*
 * Implements the node of a window tree: placement, drawing, per-frame update, child order,
 * searches and the open and close lifecycle. A parent holds its children by shared pointer and
 * each child points back with a plain one, so the back pointer is cleared when either side goes.
 * Update runs events, then controllers, then children; layout places a whole subtree at once, and
 * both refresh absoluteRect and the transforms from position and size. Closing takes several
 * steps: "close" leads to "closeEnd", whose hook hides the window and may mark it removed, and the
 * parent's update then drops it.
 */
#include "ui/Window.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "ui/ActingWindows.h"
#include "ui/ScreenRect.h"
#include "ui/WindowCommandType.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx {

VX_DEFINE_PERSISTABLE(Window)
VX_REGISTER_PERSISTABLE(Window)

namespace {

// Ties an event name to the hook that executeEvent calls for it and to the event that may follow.
struct Lifecycle {
    const char* event;
    void (Window::*hook)();
    const char* hookTrace;
    const char* endEvent; // posted when the window has no actions for the event
};

// The End rows name no further event, so an automatic chain stops after one step: "open" posts
// "openEnd" and that posts nothing.
const std::array<Lifecycle, 8> lifecycle{{
    {"mouseOver", &Window::onMouseOverStart, "mouseOverStart", "mouseOverEnd"},
    {"mouseOverEnd", &Window::onMouseOverEnd, "mouseOverEnd", nullptr},
    {"mouseOff", &Window::onMouseOffStart, "mouseOffStart", "mouseOffEnd"},
    {"mouseOffEnd", &Window::onMouseOffEnd, "mouseOffEnd", nullptr},
    {"open", &Window::onOpenStart, "openStart", "openEnd"},
    {"openEnd", &Window::onOpenEnd, "openEnd", nullptr},
    {"close", &Window::onCloseStart, "closeStart", "closeEnd"},
    {"closeEnd", &Window::onCloseEnd, "closeEnd", nullptr},
}};

bool anchorSet(int32_t anchor)
{
    return anchor != Window::anchorUnset;
}

} // namespace

void Window::bindFields(ObjectBinder<Window>& b)
{
    // Run-time state such as parent, removed and absoluteRect has no key; onRestored and layout
    // set it up again.
    b.bind("name", &Window::name)
        .bind("size", &Window::size)
        .bind("position", &Window::position)
        .bind("clickThrough", &Window::clickThrough)
        .bind("wantsFocus", &Window::wantsFocus)
        .bind("wantsModal", &Window::wantsModal)
        .bind("visual", &Window::visual)
        .bind("controllers", &Window::controllers)
        .bind("controller", &Window::controller)
        .bind("children", &Window::children)
        .bind("scaleChildren", &Window::scaleChildren)
        .bind("top", &Window::top)
        .bind("left", &Window::left)
        .bind("bottom", &Window::bottom)
        .bind("right", &Window::right)
        .bind("show", &Window::show)
        .bindEnum("justification", &Window::justification, justificationName, parseJustification, overrideKey)
        .bind("justificationOffset", &Window::justificationOffset)
        .bindEnum("vjustification", &Window::vjustification, vjustificationName, parseVJustification, overrideKey)
        .bind("vjustificationOffset", &Window::vjustificationOffset)
        .bindEnum("layer", &Window::layer, windowLayerName, parseWindowLayer)
        .base<AnimatedUi>();
}

Window::Window()
{
    setDefaults();
}

// A shallow copy: the visual, the controllers and the children are shared with the source, and the
// children still point to the source as their parent. detachCopy makes such a copy independent.
Window::Window(const Window& other)
    : AnimatedUi(other)
    , TesseraReceiver()
    , clickThrough(other.clickThrough)
    , show(other.show)
    , removed(other.removed)
    , focused(other.focused)
    , removeOnClose(other.removeOnClose)
    , name(other.name)
    , visual(other.visual)
    , savedVisual(other.savedVisual)
    , drawTransform(other.drawTransform)
    , drawAlpha(other.drawAlpha)
    , position(other.position)
    , size(other.size)
    , sizeTransform(other.sizeTransform)
    , centerTransform(other.centerTransform)
    , absoluteRect(other.absoluteRect)
    , wantsFocus(other.wantsFocus)
    , wantsModal(other.wantsModal)
    , scaleChildren(other.scaleChildren)
    , left(other.left)
    , right(other.right)
    , top(other.top)
    , bottom(other.bottom)
    , justification(other.justification)
    , justificationOffset(other.justificationOffset)
    , vjustification(other.vjustification)
    , vjustificationOffset(other.vjustificationOffset)
    , layer(other.layer)
    , parent(other.parent)
    , children(other.children)
    , controllers(other.controllers)
    , controller(other.controller)
{
}

Window::~Window()
{
    // Children held elsewhere (the window manager's focus or capture, a screen's member) outlive
    // their parent: they must not reach it through their plain pointer any more. A copy shares
    // its source's children without being their parent, so it leaves theirs alone.
    for (const auto& child : children) {
        if (child->parent == this)
            child->parent = nullptr;
    }
}

// Meant for a fresh copy. The children are let go without touching their parent pointers, which
// belong to the source.
void Window::detachCopy()
{
    parent = nullptr;
    children.clear();
    // A shared controller would be stepped by both windows, so the copy gets its own.
    for (auto& running : controllers)
        running = std::static_pointer_cast<WindowController>(std::shared_ptr<Persistable>(running->clone()));
    if (controller)
        controller = std::static_pointer_cast<WindowController>(std::shared_ptr<Persistable>(controller->clone()));
    if (visual) {
        visual = std::static_pointer_cast<WindowVisual>(std::shared_ptr<Persistable>(visual->clone()));
        visual->onRestored();
    }
}

// Leaves the name, visual, children and controllers alone, which copyFrom relies on to keep them.
void Window::setDefaults()
{
    size = {100, 50};
    position = {0, 0};
    absoluteRect = {};
    scale = 1.0f;
    offset = {0.0f, 0.0f};
    scaleChildren = 1.0f;
    parent = nullptr;
    clickThrough = false;
    wantsFocus = false;
    wantsModal = false;
    removed = false;
    focused = false;
    removeOnClose = false;
    show = true;
    justification = Justification::none;
    vjustification = VJustification::none;
    justificationOffset = 0;
    vjustificationOffset = 0;
    layer = WindowLayer::game;
    left = right = top = bottom = anchorUnset;
}

// Takes over visibility and geometry only. Everything else that setDefaults covers goes back to
// its default, the parent pointer included.
void Window::copyFrom(const Window& source)
{
    setDefaults();
    show = source.show;
    position = source.position;
    size = source.size;
    absoluteRect = source.absoluteRect;
    // Placeholders until the next resetTransform, which layout and update both call.
    sizeTransform = Matrix32::identity();
    centerTransform = Matrix32::identity();
}

// --- events ---

bool Window::executeEvent(const std::string& eventName)
{
    Trace::printChannels(TraceChannel::WindowEvents, "executing event %s on window %s", eventName.c_str(),
        name.c_str());
    // The window's own actions run before the hook, and their result decides whether the end event
    // is posted below.
    const bool handled = EventWindow::executeEvent(eventName);
    for (const Lifecycle& l : lifecycle) {
        if (eventName != l.event)
            continue;
        Trace::printChannels(TraceChannel::WindowEvents, "%s", l.hookTrace);
        (this->*l.hook)();
        // With actions present nothing is posted, so the end event has to come from elsewhere, or
        // a closing window stays shown.
        if (!handled && l.endEvent) {
            Trace::printChannels(TraceChannel::WindowEvents, "auto posting %s", l.endEvent);
            postEvent(l.endEvent);
        }
        break;
    }
    return handled;
}

// --- placement ---

void Window::resetTransform()
{
    // The quad is one unit wide and centred on the origin. Size 100 x 50 at position 10, 20 puts
    // the centre at 60, 45. Call this after any change of position or size.
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    sizeTransform = {w, 0.0f, 0.0f, h, 0.0f, 0.0f};
    centerTransform = {1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(position.x) + w * 0.5f,
        static_cast<float>(position.y) + h * 0.5f};
}

void Window::setRectFrom(const platform::Rect& parentRect)
{
    // Scale and offset play no part here, so hit tests use the resting place while an animator
    // moves the picture.
    absoluteRect.left = parentRect.left + position.x;
    absoluteRect.top = parentRect.top + position.y;
    absoluteRect.right = absoluteRect.left + size.x;
    absoluteRect.bottom = absoluteRect.top + size.y;
}

// Each axis is settled on its own, and an anchor wins over justification. The measure is the
// parent's current size, so a window without a parent keeps its position.
bool Window::applyAnchors()
{
    if (!parent)
        return false;
    const Vector2i outer = parent->size;
    bool placed = false;

    if (anchorSet(left) && !anchorSet(right)) {
        position.x = left;
        placed = true;
    } else if (!anchorSet(left) && anchorSet(right)) {
        // In a parent 800 wide, a window of 100 with a right anchor of 10 lands at 690.
        position.x = outer.x - size.x - right;
        placed = true;
    } else if (anchorSet(left) && anchorSet(right)) {
        position.x = left;
        // Two anchors stretch the window: left 10 and right 20 in a parent of 800 give a width of
        // 770.
        size.x = outer.x - right - left;
        placed = true;
    } else if (justification == Justification::center) {
        position.x = (outer.x - size.x) / 2 + justificationOffset;
        placed = true;
    }

    if (anchorSet(top) && !anchorSet(bottom)) {
        position.y = top;
        placed = true;
    } else if (!anchorSet(top) && anchorSet(bottom)) {
        position.y = outer.y - size.y - bottom;
        placed = true;
    } else if (anchorSet(top) && anchorSet(bottom)) {
        position.y = top;
        size.y = outer.y - bottom - top;
        placed = true;
    } else if (vjustification == VJustification::center) {
        position.y = (outer.y - size.y) / 2 + vjustificationOffset;
        placed = true;
    } else if (vjustification == VJustification::visualCenter) {
        // A parent of 610 and a window of 100 give a half of 255; 0.7 of that is 178.5, cut to 178
        // before the offset is added.
        const int32_t half = (outer.y - size.y) / 2;
        position.y = vjustificationOffset + static_cast<int32_t>(std::trunc(0.7f * static_cast<float>(half)));
        placed = true;
    }
    return placed;
}

// Returns whether controllers remain, which layout takes as the sign to skip the anchors.
bool Window::updateControllers(float seconds, const platform::Rect& parentRect)
{
    if (controllers.empty())
        return false;
    // A copy: closing runs the window's actions and hooks, which may change the list.
    const std::vector<std::shared_ptr<WindowController>> stepping = controllers;
    for (const auto& current : stepping) {
        bool closeWindow = false;
        bool keep = false;
        // The controller writes position and size directly; the caller refreshes the transform
        // afterwards.
        const bool finished = current->update(seconds, parentRect, position, size, closeWindow, keep);
        if (closeWindow) {
            // Events queued before the close must not run after it.
            clearPendingEvents();
            executeEvent("close");
            // With keep set, this step does not ask for removal, so the window can stay in the
            // tree hidden.
            if (!keep)
                removeOnClose = true;
        }
        // Erased by value, since closing may have changed the list and would have spoiled an index
        // or iterator.
        if (finished)
            std::erase(controllers, current);
    }
    return !controllers.empty();
}

bool Window::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    // A step of zero seconds lets controllers place the window without time passing. Anchors count
    // only when no controller is left.
    if (!updateControllers(0.0f, parentRect))
        applyAnchors();
    // Must precede the visual and the children, which are both placed from absoluteRect.
    setRectFrom(parentRect);
    resetTransform();
    if (visual)
        visual->resize(screenSize, absoluteRect);
    for (const auto& child : children)
        child->layout(screenSize, absoluteRect);
    return false;
}

// --- drawing ---

void Window::render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha)
{
    // Children are drawn from here, so a hidden window hides its whole subtree.
    if (!show)
        return;
    drawnSinceOpen = true;
    const Matrix32 s{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
    const Matrix32 t{1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y};
    const Matrix32 parentTransform = transforms.empty() ? Matrix32::identity() : transforms.back();
    // Alpha multiplies down the tree: a window at 0.5 inside a parent at 0.5 is drawn at 0.25.
    drawAlpha = alpha * parentAlpha;
    // Row vectors: the left factor applies first. The unit quad is scaled about its centre,
    // stretched to the window's size, moved by the offset and placed at the window's centre.
    drawTransform = s * sizeTransform * t * centerTransform * parentTransform;
    if (visual)
        visual->render(drawTransform, context, drawAlpha);

    // Children are placed from the scaled window's top-left corner, scaled and moved likewise.
    const Vector2 corner = (s * sizeTransform * centerTransform).transformPoint({-0.5f, -0.5f});
    // A 100 x 50 window at 10, 20 has its corner there at scale 1; at scale 0.5 it shrinks about
    // its centre and the corner moves to 35, 32.5.
    const Matrix32 c{1.0f, 0.0f, 0.0f, 1.0f, corner.x, corner.y};
    transforms.push_back(s * t * c * parentTransform);
    for (const auto& child : children)
        child->render(transforms, context, drawAlpha);
    if (!transforms.empty())
        transforms.pop_back();
}

// --- update ---

bool Window::update(float seconds, const platform::Rect& parentRect)
{
    // A hidden window stands still: its timers, posted events, animators, controllers and children
    // wait until it is shown. The result tells the parent whether to drop it.
    if (!show || removed) {
        if (removed)
            Trace::printChannels(TraceChannel::WindowEvents, "window %s remove = true", name.c_str());
        return removed;
    }
    {
        // What its own events open, it opened.
        const ActingWindows::Scope acting(*this);
        // Timers come before posted events, so an event a timer posts can still run in this
        // update.
        fireTimers(seconds);
        executePostedEvents();
        updateAnimators(seconds);
    }
    // Taken before the controllers step, so a position they change now reaches absoluteRect at the
    // next update or layout, while the transform takes it at once.
    setRectFrom(parentRect);
    updateControllers(seconds, parentRect);
    resetTransform();
    if (visual)
        visual->resize(ScreenRect::instance()->size(), absoluteRect);

    std::vector<std::shared_ptr<Window>> toFront;
    // List iterators stay valid when a child's events add siblings during the loop.
    for (auto it = children.begin(); it != children.end();) {
        const std::shared_ptr<Window> child = *it;
        const bool childRemoved = child->update(seconds, absoluteRect);
        // Tested before removal, so a child that is also removed stays for now; its next update
        // reports the removal again.
        if (child->moveToFront) {
            child->moveToFront = false;
            toFront.push_back(child);
            it = children.erase(it);
        } else if (childRemoved) {
            // Comes before the parent pointer is cleared, because markRemoved reports to the
            // parent through it.
            child->markRemoved();
            // Let go both ways: whoever still holds the child reaches no parent through it.
            if (child->parent == this)
                child->parent = nullptr;
            it = children.erase(it);
        } else {
            ++it;
        }
    }
    if (!toFront.empty()) {
        // Put back only after the loop, so that no child is updated twice in one pass. The stable
        // sort then keeps each of them within its layer.
        children.insert(children.end(), toFront.begin(), toFront.end());
        sortChildren();
    }
    return removed;
}

namespace {

// Lower layers come first and are therefore drawn beneath. Equal layers compare as neither before
// the other, which lets a stable sort keep their order.
bool layerBefore(const std::shared_ptr<Window>& a, const std::shared_ptr<Window>& b)
{
    return static_cast<int32_t>(a->layer) < static_cast<int32_t>(b->layer);
}

} // namespace

void Window::sortChildren()
{
    // std::list::sort is stable.
    children.sort(layerBefore);
}

// --- tree ---

void Window::addChild(bool atFront, const std::shared_ptr<Window>& child)
{
    if (isTreeRoot()) {
        Trace::print("window %s not linked: a top-level window is linked by the window manager, with its scope",
            child ? child->name.c_str() : "(none)");
        return;
    }
    linkChild(atFront, child);
}

void Window::linkChild(bool atFront, const std::shared_ptr<Window>& child)
{
    if (!child) {
        ASSERT(false, "attempt to add null child to window");
        return;
    }
    // A child already linked is laid out again and has its removal flags cleared, but is neither
    // scaled nor added a second time.
    const bool present = std::find(children.begin(), children.end(), child) != children.end();
    if (!present) {
        // Applied at each new link: with scaleChildren 0.5 a width of 100 becomes 50, and taking
        // the child out and linking it again makes it 25.
        child->size.x = static_cast<int32_t>(static_cast<float>(child->size.x) * scaleChildren);
        child->size.y = static_cast<int32_t>(static_cast<float>(child->size.y) * scaleChildren);
        // The parent must be set before the layout below, since anchors are measured against it.
        child->setParent(this);
    }
    child->layout(ScreenRect::instance()->size(), absoluteRect);
    child->resetRemoval();
    // The children stay in layer order, so a new one goes straight to its place: first among its
    // layer at the front, last at the back, as a stable sort after adding it at either end would
    // put it. A whole sort is left for a list whose layers changed since it was last sorted.
    if (!std::is_sorted(children.begin(), children.end(), layerBefore)) {
        if (!present)
            atFront ? children.push_front(child) : children.push_back(child);
        sortChildren();
        return;
    }
    if (present)
        return;
    const int32_t key = static_cast<int32_t>(child->layer);
    // Among layers 0, 1, 1, 2 a new child of layer 1 goes before the first 1 at the front, or
    // before the 2 at the back.
    const auto place = std::find_if(children.begin(), children.end(), [&](const std::shared_ptr<Window>& c) {
        const int32_t layerOf = static_cast<int32_t>(c->layer);
        return atFront ? layerOf >= key : layerOf > key;
    });
    children.insert(place, child);
}

// Moves child to just before front in the list, so it is drawn beneath it. Layers are not looked
// at, so a later sort can undo a move across them. False when either is not a direct child.
bool Window::putChildBehind(const Window& child, const Window& front)
{
    const auto is = [](const Window& w) { return [&w](const std::shared_ptr<Window>& c) { return c.get() == &w; }; };
    const auto moving = std::find_if(children.begin(), children.end(), is(child));
    const auto before = std::find_if(children.begin(), children.end(), is(front));
    if (moving == children.end() || before == children.end())
        return false;
    if (moving != before)
        children.splice(before, children, moving);
    return true;
}

bool Window::putChildInFront(const Window& child)
{
    const auto moving =
        std::find_if(children.begin(), children.end(), [&](const std::shared_ptr<Window>& c) { return c.get() == &child; });
    if (moving == children.end())
        return false;
    // Splicing only relinks the node: no new layout, scaling or removal reset as in linkChild.
    children.splice(children.end(), children, moving);
    return true;
}

// Pushes onto a shared stack, so each call needs a matching endTelling, and nested pairs must
// close in reverse order.
void Window::beginTelling()
{
    ActingWindows::instance()->push(*this);
}

void Window::endTelling()
{
    ActingWindows::instance()->pop();
}

void Window::setParent(Window* newParent)
{
    parent = newParent;
    // Also repairs the back pointers below, which still name the source after a copy.
    for (const auto& child : children)
        child->setParent(this);
}

void Window::addController(const std::shared_ptr<WindowController>& newController)
{
    controllers.push_back(newController);
}

// Drops the single persisted controller too; otherwise onRestored would move it into the list
// later.
void Window::removeControllers()
{
    controllers.clear();
    controller.reset();
}

// Depth first: a child is tested before its own descendants, and the first match wins. The window
// itself is not tested, and out keeps its value when nothing matches.
bool Window::findDescendant(const std::string& windowName, std::shared_ptr<Window>& out) const
{
    for (const auto& child : children) {
        if (child->name == windowName) {
            out = child;
            return true;
        }
        if (child->findDescendant(windowName, out))
            return true;
    }
    return false;
}

// Collects in the same order as findDescendant, so the first entry is the one that would return.
std::vector<std::shared_ptr<Window>> Window::findAllByName(const std::string& windowName) const
{
    std::vector<std::shared_ptr<Window>> found;
    for (const auto& child : children) {
        if (child->name == windowName)
            found.push_back(child);
        auto deeper = child->findAllByName(windowName);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

// The first child in list order that wants focus wins, ahead of its own descendants.
bool Window::findFocusCandidate(std::shared_ptr<Window>& out) const
{
    for (const auto& child : children) {
        if (child->wantsFocus) {
            out = child;
            return true;
        }
        if (child->findFocusCandidate(out))
            return true;
    }
    return false;
}

bool Window::hitTest(const Vector2i& point, std::shared_ptr<Window>& out) const
{
    if (!show)
        return false;
    // Backwards, because the last child is drawn on top. Descendants are tried before the child
    // itself, even when the point lies outside the child or the child is clickThrough.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const std::shared_ptr<Window>& child = *it;
        if (child->hitTest(point, out))
            return true;
        const platform::Rect& r = child->absoluteRect;
        // Both edges count: a child 100 wide at 10 is hit from 10 to 110 inclusive.
        if (child->show && !child->clickThrough && point.x >= r.left && point.x <= r.right && point.y >= r.top &&
            point.y <= r.bottom) {
            out = child;
            return true;
        }
    }
    return false;
}

bool Window::isShownInTree() const
{
    // A window's own flag can be true while an ancestor is hidden, so the whole chain is walked.
    for (const Window* w = this; w; w = w->parent) {
        if (!w->show)
            return false;
    }
    return true;
}

// An ancestor's flag reaches its descendants only when its parent lets it go; until then the walk
// upwards finds it.
bool Window::isRemovedInTree() const
{
    for (const Window* w = this; w; w = w->parent) {
        if (w->removed)
            return true;
    }
    return false;
}

// --- showing, closing, removal ---

void Window::setShown(bool shown, bool immediate)
{
    // A "closeEnd" still waiting from an earlier close would otherwise hide a window that has just
    // been shown again.
    clearPendingEvents();
    if (shown) {
        alpha = 1.0f;
        show = true;
        if (parent)
            parent->onCommand(WindowCommandType::shownOrHidden, name);
        if (!immediate)
            executeEvent("open");
    } else if (immediate) {
        // The parent hears this while show is still true; in onCloseEnd it hears it after the flag
        // is cleared.
        if (parent)
            parent->onCommand(WindowCommandType::shownOrHidden, name);
        show = false;
        onHidden();
    } else {
        // The window stays shown until "closeEnd", which leaves time for actions to animate the
        // close.
        executeEvent("close");
    }
}

void Window::close()
{
    clearPendingEvents();
    executeEvent("close");
    // Unlike setShown(false), this asks for removal. An automatic "closeEnd" is only posted by the
    // call above, so the flag is set before its hook reads it.
    removeOnClose = true;
}

void Window::onCloseEnd()
{
    show = false;
    onHidden();
    if (parent)
        parent->onCommand(WindowCommandType::shownOrHidden, name);
    drawnSinceOpen = false;
    if (removeOnClose) {
        Trace::printChannels(TraceChannel::WindowEvents, "RemoveOnClose = true - marking window %s for remove",
            name.c_str());
        // Update returns this flag, and the parent then takes the window out of its list.
        removed = true;
    }
}

// Passes the news down without changing the children's show flags, so they reappear as they were.
void Window::onHidden()
{
    for (const auto& child : children)
        child->onHidden();
}

void Window::markRemoved()
{
    removed = true;
    // Children go first, and each reports to its own parent. With the default onCommand the
    // reports climb on, so an ancestor hears one for each window in the subtree.
    for (const auto& child : children)
        child->markRemoved();
    if (parent)
        parent->onCommand(WindowCommandType::childRemoved, name);
}

// Needed when a removed window is linked again: with the flag still set, its next update would
// have it dropped at once.
void Window::resetRemoval()
{
    removed = false;
    removeOnClose = false;
    for (const auto& child : children)
        child->resetRemoval();
}

void Window::notifyTree()
{
    for (const auto& child : children)
        child->notifyTree();
}

// Commands climb until an override keeps one; at a window without a parent they end unheard.
void Window::onCommand(int type, const std::string& commandName)
{
    if (parent)
        parent->onCommand(type, commandName);
}

void Window::sendNumberCommand(Window& target, int n)
{
    // The number travels as decimal text in place of a name: 7 arrives as "7".
    target.onCommand(WindowCommandType::click, std::to_string(n));
}

bool Window::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    return show && !clickThrough;
}

// --- persistence ---

bool Window::onRestored()
{
    resetTransform();
    // Clears this window's own link, which linkChild sets later, and points the children here.
    setParent(nullptr);
    if (controller) {
        controllers.push_back(controller);
        // Moved, not copied, so a second restore does not add the same controller twice.
        controller.reset();
    }
    if (show) {
        clearPendingEvents();
        alpha = 1.0f;
        // A window restored as shown goes through the same "open" event as one shown later by
        // setShown.
        executeEvent("open");
    }
    return true;
}

bool Window::preWrite()
{
    // Set aside so that the writer finds no visual. postWrite must follow, or the window is left
    // without one.
    if (!writesVisual())
        savedVisual = std::move(visual);
    return true;
}

bool Window::postWrite()
{
    // With nothing set aside, the current visual is left alone.
    if (!writesVisual() && savedVisual)
        visual = std::move(savedVisual);
    return true;
}

} // namespace vx
