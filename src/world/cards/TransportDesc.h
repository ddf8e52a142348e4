#pragma once

#include "world/TransportUnit.h"
#include "world/cards/CardDesc.h"

#include <memory>

namespace vx {

// A transport card: the vehicle an infantry unit boards, and whether marked infantry may board.
class TransportDesc : public CardDesc {
    VX_PERSISTABLE(TransportDesc)

public:
    template <BinderOf<TransportDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("marked", &TransportDesc::marked).bind("transport", &TransportDesc::transport).template base<CardDesc>();
    }

    bool marked = false;
    std::shared_ptr<TransportUnit> transport; // prototype, shared by copies of the descriptor
};

} // namespace vx
