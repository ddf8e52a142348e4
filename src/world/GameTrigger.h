#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"

#include <cstdint>
#include <string>

namespace vx {

// A mission map's scripting hook: watches one unit for one kind of event and names the mission
// dialog to show when it fires. The trigger kinds override the asking operations; a plain trigger
// never fires.
class GameTrigger : public Persistable {
    VX_PERSISTABLE(GameTrigger)

public:
    template <BinderOf<GameTrigger> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("oneShot", &GameTrigger::oneShot).bind("resource", &GameTrigger::resource);
    }

    virtual void replaceUnitId(int32_t /*oldId*/, int32_t /*newId*/) {}
    virtual bool onMove(std::string& /*resourceOut*/, bool& /*oneShotOut*/, int32_t /*unitId*/, const HexCoord& /*hex*/)
    {
        return false;
    }
    virtual bool onCapture(std::string& /*resourceOut*/, bool& /*oneShotOut*/, int32_t /*unitId*/,
                           uint32_t /*newOwnerId*/)
    {
        return false;
    }
    virtual void bindCpuHq(uint32_t /*ownerId*/, bool /*ownerIsCpu*/, int32_t /*unitId*/) {}
    virtual bool onKill(std::string& /*resourceOut*/, bool& /*oneShotOut*/, int32_t /*unitId*/) { return false; }

    // Name of the mission dialog to show.
    std::string resource;
    // Removed from its list once it has fired.
    bool oneShot = true;
};

} // namespace vx
