#pragma once

#include "ui/LayoutKind.h"
#include "ui/Window.h"

namespace vx {

// A container that places all its children (shown or not) once, at its first update, in a grid, a
// row or a column, so that a definition can list children without positions. Children added or
// resized later keep their places.
class Layout : public Window {
    VX_PERSISTABLE(Layout)

public:
    static void bindFields(ObjectBinder<Layout>& b);

    Layout() = default;

    // Arranges once, then updates as any window.
    bool update(float seconds, const platform::Rect& parentRect) override;

    bool isArranged() const { return arranged; }

    int hspacing = 0;
    int vspacing = 0;
    int hmargin = 0;
    int vmargin = 0;
    LayoutKind layoutKind = LayoutKind::tile;

private:
    void arrange();

    bool arranged = false;
};

} // namespace vx
