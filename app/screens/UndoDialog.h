#pragma once

#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The order menu's undo dialog ("ui/main/undoDialog"): steps the turn's undo history back and
// forth ("undo", "redo"), throws the turn's edits away ("undoAll") or closes ("close"). It holds
// no input: the map can be looked at and edited around it, so its buttons follow their actions'
// rules each frame, as the history and the turn change.
class UndoDialog : public Window {
    VX_PERSISTABLE(UndoDialog)

public:
    static constexpr const char* definitionName = "ui/main/undoDialog";

    template <BinderOf<UndoDialog> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    UndoDialog() = default;

    // Finds "undo", "redo" and "undoAll" and sets their looks.
    bool onRestored() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Each button on exactly when its action may run (UndoEdit, RedoEdit, UndoAll).
    void updateButtons();
    void onCommand(int type, const std::string& childName) override;

    std::shared_ptr<Window> undo;
    std::shared_ptr<Window> redo;
    std::shared_ptr<Window> undoAll;
};

} // namespace vx
