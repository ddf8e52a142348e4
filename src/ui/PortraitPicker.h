#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"
#include "brask/math/Vector2i.h"

#include <string>

namespace vx {

// Where the portraits lie in one texture: the size of one portrait, the offset of their grid and
// the texture's name. A record that definitions may hold; it has no behaviour of its own.
class PortraitPicker : public Persistable {
    VX_PERSISTABLE(PortraitPicker)

public:
    template <BinderOf<PortraitPicker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("portraitSize", &PortraitPicker::portraitSize)
            .bind("offset", &PortraitPicker::offset)
            .bind("texture", &PortraitPicker::texture);
    }

    PortraitPicker() = default;

    Vector2i portraitSize;
    Vector2i offset;
    std::string texture;
};

} // namespace vx
