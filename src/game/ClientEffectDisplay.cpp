#include "game/ClientEffectDisplay.h"

namespace vx {

ClientEffectDisplay::~ClientEffectDisplay()
{
    if (object && object->stateDelegate == this)
        object->setStateDelegate(nullptr);
}

void ClientEffectDisplay::setObject(std::shared_ptr<GameObject> effect)
{
    object = std::move(effect);
    object->setStateDelegate(this);
    onStateChanged(object->state);
}

void ClientEffectDisplay::onStateChanged(GameObjectState state)
{
    if (state != GameObjectState::Fire)
        return;
    finished = true;
    object->setExpired(true);
}

} // namespace vx
