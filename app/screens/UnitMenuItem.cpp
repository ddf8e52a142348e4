#include "app/screens/UnitMenuItem.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UnitMenuItem)
VX_REGISTER_PERSISTABLE(UnitMenuItem)

namespace {

template <class T>
std::shared_ptr<T> ownCopy(const std::shared_ptr<T>& part)
{
    if (!part)
        return nullptr;
    std::shared_ptr<T> copy = std::dynamic_pointer_cast<T>(std::shared_ptr<Persistable>(part->clone()));
    // A copied text draws into a texture of its own, made by its restore.
    if (copy)
        copy->onRestored();
    return copy;
}

} // namespace

UnitMenuItem::UnitMenuItem(const UnitMenuItem& other)
    : OverlayButton(other)
    , desc(ownCopy(other.desc))
    , cost(ownCopy(other.cost))
    , icon(ownCopy(other.icon))
    , costValue(other.costValue)
{
    // The source's parts stay the source's.
    children.clear();
}

bool UnitMenuItem::onRestored()
{
    for (const std::shared_ptr<Window>& part : {std::shared_ptr<Window>(desc), std::shared_ptr<Window>(cost), icon}) {
        if (part)
            addChild(false, part);
    }
    if (!Window::onRestored())
        return false;
    setState(ButtonState::enabled);
    return true;
}

} // namespace vx
