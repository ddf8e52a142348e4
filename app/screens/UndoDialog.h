#pragma once

#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The order menu's undo dialog ("ui/main/undoDialog"): steps the turn's undo history back and
// forth ("undo", "redo"), throws the turn's editing away ("undoAll") or closes ("close").
class UndoDialog : public Window {
    VX_PERSISTABLE(UndoDialog)

public:
    static constexpr const char* definitionName = "ui/main/undoDialog";

    template <BinderOf<UndoDialog> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    UndoDialog() = default;

    // Finds "undo" and "redo" and sets their looks.
    bool onRestored() override;
    // "undo" enabled exactly when there is something to undo, "redo" when there is something to
    // redo.
    void updateButtons();
    void onCommand(int type, const std::string& childName) override;

    std::shared_ptr<Window> undo;
    std::shared_ptr<Window> redo;
};

} // namespace vx
