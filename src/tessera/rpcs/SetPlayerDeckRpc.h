#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Saves a deck into a deck slot. It shares Buy's reply and reports through Buy's operations.
class SetPlayerDeckRpc final : public Rpc {
public:
    SetPlayerDeckRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name, int slot,
        const std::vector<std::string>& cards);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The save of a deck slot.
    static CallKind kindOf(int slot);
    CallKind callKind() const override;

    std::string name;
    int slot = 0;
    std::vector<std::string> cards;
};

} // namespace vx
