#include "ui/WindowManager.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/VertexDeclaration.h"
#include "platform/Platform.h"
#include "ui/ActingWindows.h"
#include "ui/ScreenRect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vx {

namespace {

bool withinWhatStaysInReach(const Window& window)
{
    for (const Window* w = &window; w; w = w->getParent()) {
        if (w->staysInReach())
            return true;
    }
    return false;
}

// Whether a hit test from the root could end on the window or in its subtree at the point: the
// window is tested as its parent tests a child, its subtree by its own hit test.
bool canBeHit(const Window& window, const Vector2i& point)
{
    std::shared_ptr<Window> hit;
    if (window.hitTest(point, hit))
        return true;
    const platform::Rect& r = window.absoluteRect;
    return window.show && !window.clickThrough && point.x >= r.left && point.x <= r.right && point.y >= r.top &&
           point.y <= r.bottom;
}

// What an input event does to the game behind the windows. Every kind is named here (the switch
// has no default, so a new kind does not build until it is placed): a press begins something in
// the game (a key, a button, a wheel notch), a release ends what a press began, and the pointer's
// place and the windows' own answers (a pop-up menu's choice) only follow.
bool beginsSomething(int32_t type)
{
    switch (static_cast<InputEvent::Type>(type)) {
    case InputEvent::keyDown:
    case InputEvent::leftDown:
    case InputEvent::rightDown:
    case InputEvent::wheel:
        return true;
    case InputEvent::keyUp:
    case InputEvent::leftUp:
    case InputEvent::rightUp:
    case InputEvent::cursorPosition:
    case InputEvent::mouseMove:
    case InputEvent::unitChosen:
    case InputEvent::hexChosen:
        return false;
    }
    // A number no device sends.
    return false;
}

// The window itself or one of its ancestors is the other.
bool isWithin(const Window& window, const Window& ancestor)
{
    for (const Window* w = &window; w; w = w->getParent()) {
        if (w == &ancestor)
            return true;
    }
    return false;
}

// The root's child that holds the window; none when the window is not in the root's tree.
const Window* topLevelOf(const Window& window, const Window& root)
{
    for (const Window* w = &window; w; w = w->getParent()) {
        if (w->getParent() == &root)
            return w;
    }
    return nullptr;
}

platform::Rect screenArea()
{
    const Vector2i size = ScreenRect::instance()->size();
    return {0, 0, size.x, size.y};
}

int64_t overlapArea(const platform::Rect& a, const platform::Rect& b)
{
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Moves one way by what places the window, so that the next layout keeps it there.
void shiftAlong(int32_t& nearAnchor, int32_t& farAnchor, Justification centred, int32_t& offset, int32_t& place,
    int32_t by)
{
    if (nearAnchor != Window::anchorUnset || farAnchor != Window::anchorUnset) {
        if (nearAnchor != Window::anchorUnset)
            nearAnchor += by;
        if (farAnchor != Window::anchorUnset)
            farAnchor -= by;
    } else if (centred == Justification::center) {
        offset += by;
    } else {
        place += by;
    }
}

struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// The unit square centred on the origin; y = +0.5 is a window's bottom edge, so v = 0 is its top.
constexpr QuadVertex unitQuad[4] = {
    {-0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f},
    {-0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f},
    {0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f},
    {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f},
};

} // namespace

WindowManager::WindowManager()
    : root_(new RootWindow)
{
}

bool WindowManager::createDeviceObjects()
{
    Cursor2D base;
    base.load("cursor_base.bmp", 0, 0);
    pushCursor(base);

    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    declaration.addElement(platform::DeclType::Float4, platform::DeclUsage::Color);
    static_assert(sizeof(QuadVertex) == 36 && sizeof(unitQuad) == 4 * 36);
    quad_ = VertexBufferFactory::instance()->createVertexBuffer(declaration, 4, false, false);
    void* vertices = quad_ ? quad_->lock(false) : nullptr;
    if (!vertices) {
        Trace::print("unable to build the window quad");
        quad_.reset();
        return false;
    }
    std::memcpy(vertices, unitQuad, sizeof unitQuad);
    quad_->unlock();
    return true;
}

void WindowManager::setScreenRect(const platform::Rect& rect)
{
    ScreenRect::instance()->setRect(rect);
    root_->size = ScreenRect::instance()->size();
    root_->position = {0, 0};
    root_->resetTransform();
    root_->layout(root_->size, screenArea());
}

void WindowManager::layoutOnScreen(Window& window) const
{
    window.layout(ScreenRect::instance()->size(), screenArea());
}

// --- windows ---

void WindowManager::addWindow(bool atFront, const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    const bool linkedBefore = window && window->getParent() == root_.get() && !window->removed;
    root_->link(atFront, window);
    if (!window)
        return;
    std::erase_if(scopes_, [](const Scoped& s) {
        const std::shared_ptr<Window> w = s.window.lock();
        return !w || w->isRemovedInTree();
    });
    const auto known = std::find_if(
        scopes_.begin(), scopes_.end(), [&](const Scoped& s) { return s.window.lock() == window; });
    const bool rescoped = known != scopes_.end() && !(known->scope == scope);
    if (known != scopes_.end())
        known->scope = scope;
    else
        scopes_.push_back({window, scope});
    // Told first, before the window's focus or modality can run any of its code.
    if ((!linkedBefore || rescoped) && windowOpened)
        windowOpened(window, scope);
    while (!modalStack_.empty() && modalStack_.back()->isRemovedInTree())
        modalStack_.pop_back();
    const std::shared_ptr<Window> modal = modalStack_.empty() ? nullptr : modalStack_.back();
    // A late window (a reply's, a push's, the game's) must not cover the question on screen.
    const bool inReach = window->staysInReach();
    if (inReach && std::none_of(inReach_.begin(), inReach_.end(), [&](const auto& w) { return w.lock() == window; }))
        inReach_.push_back(window);
    // What stays in reach is held by no question; the rest waits behind the top modal window
    // unless that window opened it.
    const bool held = modal && !inReach && !isWithin(*modal, *window) && !openedFromTopModal();
    if (modal && !held && !inReach && !openedOver(*window, *modal))
        openedOver_.push_back({window, modal});
    std::shared_ptr<Window> candidate;
    if (window->wantsFocus)
        candidate = window;
    else
        window->findFocusCandidate(candidate);
    if (candidate && held)
        waitingFocus_ = candidate;
    else if (candidate)
        setFocus(candidate);
    if (window->wantsModal) {
        if (held)
            modalStack_.insert(modalStack_.end() - 1, window);
        else
            pushModal(window);
    }
    layoutOnScreen(*window);
    if (held)
        moveClearOf(*window, *modal);
    standClearOfWhatStaysInReach(*window);
    keepTopModalInFront();
    // Only a modal window or one under the cursor changes the mouse-over window at once; for any
    // other the whole-tree hit test waits for the next frame or input (a game state adds hundreds
    // of health bars at once).
    const platform::Point cursor = platform::Platform::instance().cursor().position();
    const platform::Rect& screen = ScreenRect::instance()->rect();
    if (!window->wantsModal && !canBeHit(*window, {cursor.x - screen.left, cursor.y - screen.top})) {
        mouseOverStale_ = true;
        return;
    }
    onMouseMove();
}

void WindowManager::moveClearOf(Window& window, const Window& modal) const
{
    constexpr int32_t gap = 4;
    const platform::Rect& covering = modal.absoluteRect;
    const platform::Rect now = window.absoluteRect;
    // What lets clicks through (the bars and texts over the map) is placed by its own controllers.
    if (window.clickThrough || overlapArea(now, covering) == 0)
        return;
    const platform::Rect screen = screenArea();
    const int32_t width = now.right - now.left;
    const int32_t height = now.bottom - now.top;
    // Above, below, left or right of the modal window, the first place on screen where the modal
    // window covers none of it; a window too large for any (a page) stays where it is.
    const platform::Point corners[] = {{now.left, covering.top - gap - height}, {now.left, covering.bottom + gap},
        {covering.left - gap - width, now.top}, {covering.right + gap, now.top}};
    std::optional<platform::Point> clear;
    for (platform::Point corner : corners) {
        corner.x = std::max(screen.left, std::min(corner.x, screen.right - width));
        corner.y = std::max(screen.top, std::min(corner.y, screen.bottom - height));
        if (!clear && overlapArea({corner.x, corner.y, corner.x + width, corner.y + height}, covering) == 0)
            clear = corner;
    }
    if (!clear)
        return;
    const platform::Point best = *clear;
    shiftAlong(window.left, window.right, window.justification, window.justificationOffset, window.position.x,
        best.x - now.left);
    const Justification verticallyCentred =
        window.vjustification == VJustification::center || window.vjustification == VJustification::visualCenter
        ? Justification::center
        : Justification::none;
    shiftAlong(window.top, window.bottom, verticallyCentred, window.vjustificationOffset, window.position.y,
        best.y - now.top);
    layoutOnScreen(window);
}

bool WindowManager::openedOver(const Window& window, const Window& modal) const
{
    return std::any_of(openedOver_.begin(), openedOver_.end(), [&](const OpenedOver& entry) {
        return entry.window.lock().get() == &window && entry.modal.lock().get() == &modal;
    });
}

void WindowManager::standClearOfWhatStaysInReach(Window& window)
{
    const auto onScreen = [](const Window& w) { return w.isShownInTree() && !w.isRemovedInTree(); };
    // The later one moves; where it finds no place, the other tries; where neither does, both stay.
    const auto apart = [&](Window& later, Window& other) {
        if (later.isRemovedInTree() || !onScreen(other) || &later == &other)
            return;
        moveClearOf(later, other);
        if (overlapArea(later.absoluteRect, other.absoluteRect) > 0)
            moveClearOf(other, later);
    };
    if (window.staysInReach()) {
        for (const auto& modal : modalStack_)
            apart(window, *modal);
    } else if (window.wantsModal) {
        for (const auto& weak : inReach_)
            if (const std::shared_ptr<Window> standing = weak.lock())
                apart(window, *standing);
    }
}

bool WindowManager::openedFromTopModal() const
{
    const Window& modal = *modalStack_.back();
    for (const Window* acting : ActingWindows::instance()->windows()) {
        for (const Window* w = acting; w; w = w->getParent()) {
            if (w == &modal || openedOver(*w, modal))
                return true;
        }
    }
    return false;
}

void WindowManager::keepTopModalInFront()
{
    std::erase_if(openedOver_, [](const OpenedOver& entry) {
        const auto window = entry.window.lock();
        const auto modal = entry.modal.lock();
        return !window || !modal || window->isRemovedInTree() || modal->isRemovedInTree();
    });
    std::erase_if(inReach_, [&](const std::weak_ptr<Window>& w) {
        const std::shared_ptr<Window> window = w.lock();
        return !window || window->isRemovedInTree() || window->getParent() != root_.get();
    });
    if (modalStack_.empty() && reordered_) {
        reordered_ = false;
        root_->sortChildren();
        mouseOverStale_ = true;
    }
    const auto& children = root_->getChildren();
    const Window* holder = modalStack_.empty() ? nullptr : topLevelOf(*modalStack_.back(), *root_);
    if (holder) {
        const Window& modal = *modalStack_.back();
        // Searched from the front, where the modal window stands: what lies in front of it is the
        // little there is to check.
        std::vector<const Window*> behind;
        auto it = children.rbegin();
        for (; it != children.rend() && it->get() != holder; ++it) {
            const Window& child = **it;
            if (!child.staysInReach() && !openedOver(child, modal))
                behind.insert(behind.begin(), &child);
        }
        if (it != children.rend() && !behind.empty()) {
            for (const Window* window : behind)
                root_->putChildBehind(*window, *holder);
            reordered_ = true;
            mouseOverStale_ = true;
        }
    }
    // The windows that stay in reach are the front-most, in the order they opened: only the
    // last few children are looked at while they stand so.
    bool inPlace = children.size() >= inReach_.size();
    auto front = children.rbegin();
    for (auto w = inReach_.rbegin(); inPlace && w != inReach_.rend(); ++w, ++front)
        inPlace = front->get() == w->lock().get();
    if (inPlace)
        return;
    // Out of their layer's place too, but no sort is owed for them: the next one puts them back.
    for (const auto& w : inReach_)
        if (const std::shared_ptr<Window> window = w.lock())
            root_->putChildInFront(*window);
    mouseOverStale_ = true;
}

void WindowManager::giveWaitingFocus()
{
    const std::shared_ptr<Window> waiting = waitingFocus_.lock();
    if (!waiting)
        return;
    if (waiting->isRemovedInTree()) {
        waitingFocus_.reset();
        return;
    }
    if (modalStack_.empty() || isWithin(*waiting, *modalStack_.back())) {
        waitingFocus_.reset();
        if (waiting->isShownInTree())
            setFocus(waiting);
    }
}

void WindowManager::refreshMouseOver()
{
    if (mouseOverStale_)
        onMouseMove();
}

void WindowManager::setOverlayWindow(const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    overlay_ = window;
    addWindow(true, window, scope);
}

std::optional<WindowScope> WindowManager::scopeOf(const Window& window) const
{
    const Window* top = topLevelOf(window, *root_);
    if (!top || top->isRemovedInTree())
        return std::nullopt;
    for (const Scoped& s : scopes_) {
        if (s.window.lock().get() == top)
            return s.scope;
    }
    return std::nullopt;
}

void WindowManager::setFocus(const std::shared_ptr<Window>& window)
{
    if (focus_)
        focus_->onFocusLost();
    focus_ = window;
    if (focus_)
        focus_->onFocusGained();
}

void WindowManager::pushModal(const std::shared_ptr<Window>& window)
{
    if (window)
        modalStack_.push_back(window);
}

bool WindowManager::isInModalScope(const Window& window) const
{
    if (modalStack_.empty())
        return true;
    // Only proper descendants: the modal window's own background is out of scope.
    const Window& top = *modalStack_.back();
    if (const Window* parent = window.getParent(); parent && isWithin(*parent, top))
        return true;
    if (withinWhatStaysInReach(window))
        return true;
    const Window* opened = topLevelOf(window, *root_);
    return opened && openedOver(*opened, top);
}

bool WindowManager::isInReach(const Window& window) const
{
    return modalStack_.empty() || &window == modalStack_.back().get() || isInModalScope(window);
}

// --- input ---

bool WindowManager::handleInput(const InputEvent& event)
{
    // Input comes before the next update: a window that went away since the last one must not
    // be given it.
    letGoOfRemovedWindows();
    // A movement brings the mouse-over window up to date itself.
    if (event.type != InputEvent::mouseMove)
        refreshMouseOver();
    bool taken = false;
    switch (event.type) {
    case InputEvent::keyDown:
    case InputEvent::keyUp:
        taken = routeKey(event);
        break;
    case InputEvent::leftDown:
        // What lies under the pointer is found again at the press: the tree may have changed
        // under a resting pointer (a turn's windows shown again) since it last moved.
        updateMouseOver();
        taken = onLeftDown();
        break;
    case InputEvent::leftUp:
        taken = onLeftUp();
        break;
    case InputEvent::cursorPosition:
        setCursorPosition(event.a, event.b);
        return false;
    case InputEvent::mouseMove:
        onMouseMove();
        return false;
    default:
        break;
    }
    // The rule lives here rather than in each window or handler: a dialog that takes no input of
    // its own still keeps the map behind it from moving, and no kind of press is left out of it.
    return taken || (beginsSomething(event.type) && holdsInput());
}

bool WindowManager::holdsInput() const
{
    return !modalStack_.empty() || keyHolder() != nullptr;
}

bool WindowManager::routeKey(const InputEvent& event)
{
    const bool down = event.type == InputEvent::keyDown;
    const auto give = [&](const std::shared_ptr<Window>& window) {
        // Held here: the window may move the focus while it handles the key.
        const std::shared_ptr<Window> held = window;
        const ActingWindows::Scope acting(*held);
        return down ? held->onKeyDown(event) : held->onKeyUp(event);
    };
    // A focus left behind a question (the chat's line under it) hears nothing while it is up.
    if (focus_ && isInReach(*focus_) && give(focus_))
        return true;
    if (!modalStack_.empty()) {
        if (give(modalStack_.back()))
            return true;
        // The modal window may have moved the focus while it handled the key.
        if (focus_ && isInReach(*focus_) && give(focus_))
            return true;
    }
    // Then the front-most window that holds the keys (the help), which the focus may not be.
    const std::shared_ptr<Window> holder = keyHolder();
    return holder && holder != focus_ && isInReach(*holder) && give(holder);
}

std::shared_ptr<Window> WindowManager::keyHolder() const
{
    // Searched from the front; hidden subtrees are skipped whole.
    std::shared_ptr<Window> found;
    const auto search = [&](const auto& self, const std::shared_ptr<Window>& window) -> bool {
        if (!window || !window->show || window->removed)
            return false;
        const auto& children = window->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (self(self, *it))
                return true;
        if (!window->holdsKeys())
            return false;
        found = window;
        return true;
    };
    search(search, root_);
    return found;
}

void WindowManager::setCursorPosition(int x, int y)
{
    cursorPosition_ = {x, y};
    Trace::printChannels(TraceChannel::WindowEvents, "set absolute %d, %d", x, y);
}

void WindowManager::onMouseMove()
{
    // The event's own movement is in device units; the system cursor says where the pointer is.
    const platform::Point now = platform::Platform::instance().cursor().position();
    const int dx = now.x - cursorPosition_.x;
    const int dy = now.y - cursorPosition_.y;
    cursorPosition_ = {now.x, now.y};
    for (size_t i = 0; i < captured_.size();) {
        const std::shared_ptr<Window> window = captured_[i];
        // A removed window keeps its place until the update lets go of it, and hears nothing.
        if (window->isRemovedInTree() || window->onMouseMove(dx, dy))
            ++i;
        else
            captured_.erase(captured_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    updateMouseOver();
}

void WindowManager::updateMouseOver()
{
    mouseOverStale_ = false;
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const Vector2i point{cursorPosition_.x - screen.left, cursorPosition_.y - screen.top};
    std::shared_ptr<Window> hit;
    root_->hitTest(point, hit);

    if (mouseOver_ && !mouseOver_->isShownInTree()) {
        Trace::printChannels(TraceChannel::WindowEvents, "mouseover window is no longer visible");
        const std::shared_ptr<Window> old = std::move(mouseOver_);
        mouseOver_.reset();
        old->executeEvent("mouseOff");
    }

    if (hit && isInModalScope(*hit)) {
        if (hit == mouseOver_)
            return;
        Trace::printChannels(TraceChannel::WindowEvents, "over new button");
        if (mouseOver_) {
            const std::shared_ptr<Window> old = mouseOver_;
            Trace::printChannels(TraceChannel::WindowEvents, "fire mouseOff on old window %s", old->name.c_str());
            old->executeEvent("mouseOff");
            old->executePostedEvents();
        }
        mouseOver_ = hit;
        Trace::printChannels(TraceChannel::WindowEvents, "fire mouseOver on new window %s", hit->name.c_str());
        hit->executeEvent("mouseOver");
        hit->executePostedEvents();
    } else if (mouseOver_) {
        Trace::printChannels(TraceChannel::WindowEvents, "not over any window");
        const std::shared_ptr<Window> old = std::move(mouseOver_);
        mouseOver_.reset();
        old->executeEvent("mouseOff");
    }
}

bool WindowManager::onLeftDown()
{
    if (mouseOver_ && !mouseOver_->isShownInTree()) {
        Trace::printChannels(TraceChannel::WindowEvents, "mouseover window is no longer visible on leftDown");
        const std::shared_ptr<Window> old = std::move(mouseOver_);
        mouseOver_.reset();
        old->executeEvent("mouseOff");
    }
    bool handled = false;
    if (mouseOver_) {
        const std::shared_ptr<Window> window = mouseOver_;
        const ActingWindows::Scope acting(*window);
        bool capture = false;
        bool takeFocus = false;
        if (window->onMouseDown(capture, takeFocus)) {
            if (capture && std::find(captured_.begin(), captured_.end(), window) == captured_.end())
                captured_.push_back(window);
            if (takeFocus)
                setFocus(window);
            handled = true;
        }
    }
    // While a modal window is up a click counts as consumed wherever it lands (handleInput's rule).
    return handled;
}

bool WindowManager::onLeftUp()
{
    const std::shared_ptr<Window> over = mouseOver_;
    bool result = false;
    if (over) {
        const ActingWindows::Scope acting(*over);
        result = over->onMouseUp();
    }
    // Captured windows hear the release too; the capture itself ends only by declining a movement.
    const std::vector<std::shared_ptr<Window>> capturing = captured_;
    for (const auto& window : capturing) {
        if (window != over && !window->isRemovedInTree()) {
            const ActingWindows::Scope acting(*window);
            window->onMouseUp();
        }
    }
    // A release passes on unless a window took it (handleInput's rule), as a key's release does.
    return result;
}

// --- frame ---

void WindowManager::letGoOfRemovedWindows()
{
    if (mouseOver_ && mouseOver_->isRemovedInTree()) {
        const std::shared_ptr<Window> old = std::move(mouseOver_);
        mouseOver_.reset();
        old->executeEvent("mouseOff");
    }
    if (focus_ && focus_->isRemovedInTree()) {
        const std::shared_ptr<Window> old = std::move(focus_);
        focus_.reset();
        old->onFocusLost();
    }
    while (!modalStack_.empty() && modalStack_.back()->isRemovedInTree())
        modalStack_.pop_back();
}

void WindowManager::update(float seconds)
{
    refreshMouseOver();
    letGoOfRemovedWindows();
    if (focus_ && (!focus_->isShownInTree() || !focus_->hasFocus())) {
        const std::shared_ptr<Window> old = std::move(focus_);
        focus_.reset();
        old->onFocusLost();
    }
    while (!modalStack_.empty()) {
        const Window& top = *modalStack_.back();
        if (!top.isRemovedInTree() && top.show)
            break;
        modalStack_.pop_back();
    }
    // At most one captured window is let go per frame.
    const auto gone = std::find_if(captured_.begin(), captured_.end(),
                                   [](const std::shared_ptr<Window>& w) { return w->isRemovedInTree(); });
    if (gone != captured_.end())
        captured_.erase(gone);

    if (root_->update(seconds, screenArea())) {
        ASSERT(false, "root window being removed");
        // The root stays: the tree under it must keep working.
        root_->removed = false;
        root_->removeOnClose = false;
    }
    if (mouseOver_ && mouseOver_->isRemovedInTree())
        mouseOver_.reset();
    // The update may have moved a window to the front, or let a modal window go.
    if (!modalStack_.empty() || reordered_ || !openedOver_.empty() || !inReach_.empty())
        keepTopModalInFront();
    if (!waitingFocus_.expired())
        giveWaitingFocus();
}

void WindowManager::render(const RenderContext& context)
{
    std::vector<Matrix32> transforms{Matrix32::identity()};
    if (uiVisible)
        root_->render(transforms, context, 1.0f);
    else if (overlay_)
        overlay_->render(transforms, context, 1.0f);
}

// --- cursors ---

void WindowManager::pushCursor(const Cursor2D& cursor)
{
    cursors_.push_back(cursor);
    cursors_.back().apply();
}

void WindowManager::popCursor()
{
    if (cursors_.size() <= 1) {
        Trace::print("popCursor with no cursor pushed: the base cursor stays");
        return;
    }
    cursors_.pop_back();
    cursors_.back().apply();
}

void WindowManager::reapplyCursor()
{
    if (!cursors_.empty())
        cursors_.back().apply();
}

} // namespace vx
