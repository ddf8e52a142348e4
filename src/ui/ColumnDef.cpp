/*
 * Ties a column's definition keys to its fields; the justification goes through its own pair of
 * conversion functions.
 */
#include "ui/ColumnDef.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ColumnDef)
VX_REGISTER_PERSISTABLE(ColumnDef)

void ColumnDef::bindFields(ObjectBinder<ColumnDef>& b)
{
    b.bind("name", &ColumnDef::name)
        .bind("width", &ColumnDef::width)
        .bindEnum("justification", &ColumnDef::justification, justificationName, parseJustification);
}

} // namespace vx
