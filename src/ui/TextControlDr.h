#pragma once

#include "ui/Control.h"
#include "ui/Font.h"

#include <memory>
#include <string>

namespace vx {

// A label that draws its text straight onto the current target every frame, at its absolute
// rectangle, before its visual and children: cheap to change (list cells, button captions). The
// text takes neither the window's alpha nor its scale. A copy shares the source's font object.
class TextControlDr : public Control {
    VX_PERSISTABLE(TextControlDr)

public:
    static void bindFields(ObjectBinder<TextControlDr>& b);

    void setFont(const std::shared_ptr<Font>& newFont) { font = newFont; }
    const std::shared_ptr<Font>& getFont() const { return font; }

    void render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha) override;
    // The window's size becomes the text's measured size (at most 2048 pixels wide).
    void fitToContent() override;

    std::string text;
    std::shared_ptr<Font> font;
};

} // namespace vx
