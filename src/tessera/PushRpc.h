#pragma once

#include "tessera/TesseraReceiver.h"
#include "tessera/XmlNode.h"

#include <memory>
#include <string>

namespace vx {

// The client's handler of one kind of push: registered under its name, it reads the pushed values
// and tells its receiver, which it keeps alive while registered.
class PushRpc {
public:
    explicit PushRpc(std::shared_ptr<TesseraReceiver> receiverToTell) : receiver(std::move(receiverToTell)) {}
    PushRpc(const PushRpc&) = delete;
    PushRpc& operator=(const PushRpc&) = delete;
    virtual ~PushRpc() = default;

    // The push's method name, the key it is registered under ("TurnProcessingStarted").
    virtual std::string name() const = 0;
    // Reads the values from the parsed push document and tells the receiver. False, and nobody
    // told, when a value the push needs is missing or of the wrong kind.
    virtual bool parse(const XmlNode& root) = 0;

    std::shared_ptr<TesseraReceiver> receiver;
};

} // namespace vx
