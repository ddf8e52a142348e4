#pragma once

#include "tessera/CallKind.h"
#include "tessera/TesseraReceiver.h"
#include "tessera/XmlNode.h"
#include "tessera/XmlRpcParser.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

// One call to the game server: writes its own request, parses its own reply and tells its
// listener the result through one of the listener's operations. Every call object lives in a
// shared pointer of its own class; it keeps its listener alive until it is let go.
class Rpc {
public:
    explicit Rpc(std::shared_ptr<TesseraReceiver> listenerToTell) : listener(std::move(listenerToTell)) {}
    Rpc(const Rpc&) = delete;
    Rpc& operator=(const Rpc&) = delete;
    virtual ~Rpc() = default;

    // Replaces `out` with the complete framed request for this call and request id.
    virtual void writeRequest(std::string& out, int reqid) = 0;
    // Parses the reply (a response or a made-up fault) and tells the listener, if any. False, and
    // nobody told, when the body holds no document.
    virtual bool parseResponse(const std::string& body) = 0;
    // Answers the call without the server while an offline game runs. The default does not:
    // handled false, result true.
    virtual bool handleLocally(bool& handled);
    // The method name for traces and shared request writers; "unknown" unless a call says.
    virtual std::string methodName() const;
    // Every call class says what it costs, with no default: free, or held under its flight while
    // it is under way (see CallsInFlight). The connection routes a held call through its calls in
    // flight, whoever sends it, and refuses it at once while no connection is up.
    virtual CallKind callKind() const = 0;
    std::optional<CallFlight> flight() const { return callKind().flight(); }
    // Runs and drops the answered hook, if any.
    void tellAnswered();

    // True when the root is a method response without an int fault code. Otherwise sets
    // `failed` and the fault (a fault's code and text, or 0 and "not a method response").
    bool checkFault(const XmlNode* root);

    bool done = false;
    bool failed = false;
    int faultCode = 0;
    std::string faultString;
    std::shared_ptr<TesseraReceiver> listener;
    // Run once, after the listener has been told the reply or the fault (failed says which).
    std::function<void(bool failed)> answered;
    int64_t sendTime = 0;
    int timeout = 10;

protected:
    // The shape every reply parser shares: no document → false; with `echo`, the parsed reply is
    // traced first; a fault → reportFault(listener, code, text) when there is
    // a listener; otherwise readValues(root), which reads what the call keeps and tells the
    // listener when there is one. A readValues that answers bool gives the result (false: a
    // required value was missing and nobody was told).
    template <bool echo = false, class ReadValues, class ReportFault>
    bool parseReply(std::string_view body, ReadValues&& readValues, ReportFault&& reportFault)
    {
        const std::unique_ptr<XmlNode> root = parseXmlRpc(body);
        if (!root)
            return false;
        if constexpr (echo)
            echoReply(*root);
        if (!checkFault(root.get())) {
            if (listener)
                reportFault(*listener, faultCode, faultString);
            return true;
        }
        if constexpr (std::is_same_v<std::invoke_result_t<ReadValues&, const XmlNode&>, bool>)
            return readValues(*root);
        else {
            readValues(*root);
            return true;
        }
    }

    // Traces the reply in its XML form: a record for whoever reads the trace, never the player's
    // terminal.
    static void echoReply(const XmlNode& root);
};

// The call class declares callKind itself, rather than inheriting a base's.
template <class Call>
concept DeclaresItsOwnCallKind = std::is_same_v<decltype(&Call::callKind), CallKind (Call::*)() const>;

// The shape every call class keeps, so that no call is made without saying its own kind: a call
// that can be made is final and declares its kind (nothing derives from it and takes its kind
// over); a base that calls share is abstract and declares none, so a call made from it must say
// its own or cannot be made. Every class of the calls' folder is held to it by a compile-time check
// in the tests.
template <class Call>
concept CallClass = std::derived_from<Call, Rpc> &&
                    (std::is_abstract_v<Call> ? !DeclaresItsOwnCallKind<Call>
                                              : std::is_final_v<Call> && DeclaresItsOwnCallKind<Call>);

} // namespace vx
