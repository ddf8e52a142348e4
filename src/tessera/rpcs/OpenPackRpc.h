#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Opens one card pack of a kind; the reply lists the cards found in it.
class OpenPackRpc final : public Rpc {
public:
    OpenPackRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& packCode);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The opening of a pack of a kind.
    static CallKind kindOf(const std::string& packCode);
    CallKind callKind() const override;

    std::string packCode;

    std::vector<std::string> cards;
};

} // namespace vx
