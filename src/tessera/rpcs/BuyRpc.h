#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Buys items from the store (card packs: item type 0, code "basic").
class BuyRpc final : public Rpc {
public:
    BuyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int itemType, const std::string& itemCode, int quantity);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    // A purchase of items of a kind: packs by their kind, other items by type and code.
    static CallKind kindOf(int itemType, const std::string& itemCode);
    CallKind callKind() const override;

    int itemType = 0;
    std::string itemCode;
    int quantity = 0;
};

} // namespace vx
