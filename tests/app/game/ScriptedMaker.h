#pragma once

#include "app/game/OrderMaker.h"
#include "world/HexState.h"
#include "world/NullOrder.h"
#include "world/cards/CardDesc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A card maker for the input handler's tests: it asks for the kinds of `script` in order, each
// with the prompt "input <n>", accepts what is not refused, charges and refunds through the
// shared rules ("test" card, `cost` gold) and writes every call it gets to `calls`.
class ScriptedMaker : public OrderMaker {
public:
    using OrderMaker::allowedHexesOfMap;
    using OrderMaker::countedPrompt;

    const char* getClassName() const override { return "ScriptedMaker"; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<ScriptedMaker>(*this); }

    // The charge is tried only when the base start succeeds, so a failed start costs nothing. The
    // call is noted either way.
    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override
    {
        calls.push_back("start");
        return OrderMaker::start(state, std::move(currentMap)) && charge("test", cost);
    }
    bool nextInput(int32_t& kind, std::string& prompt) override
    {
        // With a script of two kinds and one hex taken, this asks for script[1] with "input 2";
        // after the second it returns false, which ends the asking.
        if (taken() >= script.size())
            return false;
        kind = script[taken()];
        prompt = "input " + std::to_string(taken() + 1) + "&press ESC to cancel";
        return true;
    }
    bool getAllowedHexes(HexRegion& region) override
    {
        region.hexes = allowed;
        // With no hexes set, the answer is false: there is no region to show.
        return !allowed.empty();
    }
    bool validateHex(const HexCoord& hex, std::string& error) override
    {
        if (std::find(refusedHexes.begin(), refusedHexes.end(), hex) != refusedHexes.end()) {
            error = "hex refused for test";
            return false;
        }
        return true;
    }
    bool addHex(const HexCoord& hex) override
    {
        // Noted before failAdding is looked at, so a failed attempt is recorded too. Since nothing
        // is stored then, taken() stays the same and the same input is asked for again.
        calls.push_back("addHex " + std::to_string(hex.x) + "," + std::to_string(hex.y));
        if (failAdding)
            return false;
        hexes.push_back(hex);
        return true;
    }
    bool validateUnit(int32_t unitId, std::string& error) override
    {
        if (unitId == refusedUnit) {
            error = "unit refused for test";
            return false;
        }
        return true;
    }
    bool addUnit(int32_t unitId) override
    {
        calls.push_back("addUnit " + std::to_string(unitId));
        if (failAdding)
            return false;
        units.push_back(unitId);
        return true;
    }
    bool makeOrder(std::shared_ptr<Order>& out) override
    {
        calls.push_back("makeOrder");
        // On failure out is left untouched.
        if (!orderMade)
            return false;
        out = std::make_shared<NullOrder>();
        return true;
    }
    void cancel() override
    {
        calls.push_back("cancel");
        refund("test", cost);
    }
    // Pays again without changing the hexes and units already taken.
    void redo() override
    {
        calls.push_back("redo");
        chargeAgain(cost);
        refreshHud();
    }
    std::shared_ptr<CardDesc> getDesc() const override { return nullptr; }

    // Hexes and units count together, as the script may mix them.
    size_t taken() const { return hexes.size() + units.size(); }

    std::vector<int32_t> script;
    std::vector<HexCoord> allowed;
    std::vector<HexCoord> refusedHexes;
    int32_t refusedUnit = -1;
    bool failAdding = false;
    bool orderMade = true;
    int32_t cost = 30;

    std::vector<std::string> calls;
    std::vector<HexCoord> hexes;
    std::vector<int32_t> units;
};

} // namespace vx::test
