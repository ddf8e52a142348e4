/*
 * Builds a menu of the listed units, floats it over the first unit's figure and keeps it until the
 * handler ends. The choice itself does not pass through here: the menu carries the requester's id
 * with it. Input only marks the handler done, and closing the popup is left to deactivate.
 */
#include "game/UnitPopupHandler.h"

#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "game/GameObject.h"
#include "game/World.h"
#include "game/WorldObjectFollower.h"
#include "ui/CenterWorldObject.h"
#include "ui/PopupMenu.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

UnitPopupHandler::UnitPopupHandler(std::vector<int32_t> unitIds, int32_t requesterId, const HexState& state,
                                   World& world, WindowManager& windows)
    : unitIds(std::move(unitIds)), requesterId(requesterId), state_(state), world_(world), windows_(windows)
{
}

bool UnitPopupHandler::openPopup()
{
    std::vector<PopupMenuItem> items;
    // A unit the state no longer knows is skipped, so the menu can hold fewer entries than
    // unitIds.
    for (const int32_t id : unitIds) {
        std::shared_ptr<Unit> unit;
        if (state_.findUnit(id, unit))
            items.push_back({id, unit->displayName()});
    }
    std::shared_ptr<PopupMenu> menu;
    if (!PersistableFactory::instance()->restore(popupDefinition, menu) || !menu)
        return false;
    if (hasHex) {
        // The hex entry carries 0 where the others carry a unit id.
        items.push_back({0, "Hex"});
        menu->hex = hex;
    }
    menu->setItems(items);
    std::shared_ptr<GameObject> object;
    // The empty check comes first because front() on an empty vector is undefined.
    if (unitIds.empty() || !world_.findObjectById(unitIds.front(), object))
        return false;
    menu->addController(std::make_shared<CenterWorldObject>(&windows_.viewProjection,
                                                            std::make_shared<WorldObjectFollower>(object)));
    menu->context = requesterId;
    world_.floatWindow(windows_, menu, WindowScope::game());
    // Set only once everything has succeeded, so after a failed opening deactivate finds no popup
    // to close.
    popup = std::move(menu);
    return true;
}

bool UnitPopupHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    // The press ends the popup and still reaches the handlers below (a right click also cancels
    // what they do).
    if (event.type == InputEvent::keyDown && event.a == escape) {
        Trace::print("exiting popup on ESC");
        done = true;
    } else if (event.type == InputEvent::rightDown) {
        Trace::print("exiting move on right-click");
        done = true;
    } else if (event.type == InputEvent::leftDown) {
        Trace::print("exiting move on left-click");
        done = true;
    }
    // False even for the presses that set done, which is what lets them travel on.
    return false;
}

void UnitPopupHandler::deactivate()
{
    if (popup)
        popup->close();
}

} // namespace vx
