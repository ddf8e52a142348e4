#pragma once

#include "ui/Justification.h"
#include "ui/LayoutKind.h"
#include "ui/Window.h"

#include <list>
#include <memory>

namespace vx {

// A container that keeps its shown children placed in a grid, a row (left, centred or right) or a
// column: it arranges them again after each layout and whenever one of them is shown or hidden,
// so a hidden child leaves no gap. The windows it arranges are its children at restore; children
// added later are drawn where they are put. By default it takes its parent's whole area.
class LayoutControl : public Window {
    VX_PERSISTABLE(LayoutControl)

public:
    static void bindFields(ObjectBinder<LayoutControl>& b);

    LayoutControl() = default;

    // Marks the children for arranging; with sizeToParent, fills the parent from (0, 0).
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // A child shown or hidden (13), or 12, marks the children for arranging; every command goes on
    // to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Arranges when marked, then updates as any window.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // The children now are the windows to arrange.
    bool onRestored() override;
    // Window's key of the same name is written too, and read back into this class's: both carry
    // the row's justification.
    bool preWrite() override;
    bool postWrite() override;

    bool isDirty() const { return dirty; }
    const std::list<std::shared_ptr<Window>>& getLaidOutChildren() const { return laidOutChildren; }

    int hspacing = 0;
    int vspacing = 0;
    int hmargin = 0;
    int vmargin = 0;
    LayoutKind layoutKind = LayoutKind::tile;
    Justification justification = Justification::left;
    bool sizeToParent = true;

private:
    void arrange();

    bool dirty = true;
    Justification windowJustification = Justification::none;
    std::list<std::shared_ptr<Window>> laidOutChildren;
};

} // namespace vx
