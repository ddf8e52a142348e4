#pragma once

#include "ui/TextControlDr.h"

#include <memory>
#include <string>

namespace vx {

// Sets the text of a directly drawn label that a definition may leave out.
inline void setDirectText(const std::shared_ptr<TextControlDr>& control, const std::string& text)
{
    if (control)
        control->text = text;
}

} // namespace vx
