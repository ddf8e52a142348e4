#pragma once

#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <memory>

namespace vx {

// The medal of one mission in the awards dialog: shows none, bronze, silver or gold. Levels are
// numbered as in the player's completion maps: 0 bronze, 1 silver, 2 gold.
class CompletionLevel : public Window {
    VX_PERSISTABLE(CompletionLevel)

public:
    static constexpr int bronzeLevel = 0;
    static constexpr int silverLevel = 1;
    static constexpr int goldLevel = 2;

    template <BinderOf<CompletionLevel> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("none", &CompletionLevel::none)
            .bind("bronze", &CompletionLevel::bronze)
            .bind("silver", &CompletionLevel::silver)
            .bind("gold", &CompletionLevel::gold)
            .template base<Window>();
    }

    CompletionLevel() = default;

    // The look of a level; any other number leaves the medal as it is.
    void setLevel(int level);
    // Starts with no medal.
    bool onRestored() override;

    std::shared_ptr<WindowVisual> none;
    std::shared_ptr<WindowVisual> bronze;
    std::shared_ptr<WindowVisual> silver;
    std::shared_ptr<WindowVisual> gold;
};

} // namespace vx
