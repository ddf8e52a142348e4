#include "app/game/OrderInputHandler.h"

namespace vx {

VX_REGISTER_PERSISTABLE(OrderInputHandler)

bool OrderInputHandler::handle(const InputEvent&, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    return false;
}

} // namespace vx
