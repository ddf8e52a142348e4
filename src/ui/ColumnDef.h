#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/Justification.h"

#include <string>

namespace vx {

// A column of a list view: its caption (also the header cell's name, with "hd" after it) and
// width. The justification is kept and written back, but the list draws every cell as its font
// says.
class ColumnDef : public Persistable {
    VX_PERSISTABLE(ColumnDef)

public:
    static void bindFields(ObjectBinder<ColumnDef>& b);

    std::string name;
    int width = 0;
    Justification justification = Justification::left;
};

} // namespace vx
