#include "world/UnitOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitOrder)

void UnitOrder::bindFields(ObjectBinder<UnitOrder>& b)
{
    b.bind("id", &UnitOrder::unitId)
        .bind("path", &UnitOrder::path)
        .bindEnum("movement", &UnitOrder::movement, movementModeName,
                  [](const std::string& name) { return parseMovementMode(name); })
        .bind("target", &UnitOrder::target);
}

} // namespace vx
