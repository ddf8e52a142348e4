#pragma once

#include "app/game/OrderMaker.h"
#include "world/HexCoord.h"
#include "world/cards/ArtilleryDesc.h"

#include <memory>
#include <string>

namespace vx {

class DynamicObject;

// Plays an artillery card: one hex the player sees, marked at once by the "artillerymarker"
// visual in the world; the order names the hex.
class ArtilleryMaker : public OrderMaker {
    VX_PERSISTABLE(ArtilleryMaker)

public:
    template <BinderOf<ArtilleryMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("desc", &ArtilleryMaker::desc).bind("prompt", &ArtilleryMaker::prompt).template base<OrderMaker>();
    }

    static constexpr const char* markerVisual = "artillerymarker";
    // How much higher the marker stands over a blocking unit.
    static constexpr float aboveUnit = 4.0f;

    ArtilleryMaker() = default;
    // Copies share nothing of the marker: a copy shows none.
    ArtilleryMaker(const ArtilleryMaker& other);
    ArtilleryMaker& operator=(const ArtilleryMaker&) = delete;
    // A marker still shown leaves the world with its maker.
    ~ArtilleryMaker() override;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& text) override;
    bool validateHex(const HexCoord& hex, std::string& error) override;
    bool addHex(const HexCoord& hex) override;
    bool makeOrder(std::shared_ptr<Order>& out) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    const std::shared_ptr<DynamicObject>& shownMarker() const { return marker; }

    std::shared_ptr<ArtilleryDesc> desc;
    std::string prompt;

    // The input so far; never stored.
    bool complete = false;
    HexCoord target;

private:
    void placeMarker();
    void removeMarker();

    std::shared_ptr<DynamicObject> marker;
};

} // namespace vx
