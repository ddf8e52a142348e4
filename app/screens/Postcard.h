#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// One notification card of the postcards window ("ui/postcard"): a heading and a body text.
class Postcard : public Window {
    VX_PERSISTABLE(Postcard)

public:
    template <BinderOf<Postcard> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("title", &Postcard::title).bind("detail", &Postcard::detail).template base<Window>();
    }

    Postcard() = default;

    bool onRestored() override;

    std::shared_ptr<TextControl> title;
    std::shared_ptr<TextControl> detail;
};

} // namespace vx
