#pragma once

#include "tessera/CallsInFlight.h"
#include "tessera/PushDropSink.h"
#include "tessera/PushRpc.h"
#include "tessera/Rpc.h"
#include "tessera/XmlNode.h"

#include "brask/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The engine between the client's calls and pushes and one connection to the game server: request
// ids, the table of calls waiting for their response, push registrations by name, periodic calls,
// time-outs and the connection's state signals. The transport is left to a derived class.
//
// Everything runs on the main thread. Replies, pushes and signals are delivered from inside
// update, and their handlers may send again (even with wait), register or drop pushes: every
// table is changed only outside the walk that delivers from it.
class TesseraConductor : public PushDropSink {
public:
    static constexpr int stateConnected = 0;
    static constexpr int stateDisconnected = 1;
    static constexpr int stateConnecting = 2;

    struct PushRegistration {
        int id = 0;
        std::shared_ptr<PushRpc> push;
    };

    struct PeriodicRpc {
        std::shared_ptr<Rpc> call;
        int interval = 0;
        int64_t nextTime = 0;
    };

    TesseraConductor() = default;
    TesseraConductor(const TesseraConductor&) = delete;
    TesseraConductor& operator=(const TesseraConductor&) = delete;
    ~TesseraConductor() override = default;

    // One step of the engine. The base removes the push registrations given up since the last
    // step and answers true.
    virtual bool update(bool wait);
    // Sends the call; with wait, steps until it is answered. A paid or committing call (one that
    // names its flight) goes through callsInFlight, which holds it until its answer and sends no
    // second one meanwhile: false, with nothing sent, while its flight is under way. While no
    // connection is up (for a paid call: while none is made yet) nothing is sent: a waiting send
    // answers false, any other call is answered at once with the fault "not connected to the server".
    bool send(std::shared_ptr<Rpc> call, bool wait);
    // Sends a renewed connection's login ahead of the calls queued while the connection was made,
    // and writes none of them, nor any made meanwhile, before the login is answered: they go after
    // it, or fail as unwritten calls do when it fails. The base has no queue: a plain send.
    virtual bool sendLogin(std::shared_ptr<Rpc> login) { return send(std::move(login), false); }
    virtual void disconnect() {}
    virtual bool connect(bool wait) = 0;
    // Advances a connection attempt; false when it has failed. connectedNow is set in the step
    // that completes it.
    virtual bool pollConnect(bool& connectedNow) = 0;
    // Ends the connection at the client's own request.
    virtual void close() = 0;

    // Registers the handler for its push name, replacing (and letting go of) an earlier one of the
    // same name. The handler's receiver records the id.
    int registerPush(std::shared_ptr<PushRpc> push);
    // The call is sent at the first update while connected, then every intervalSeconds.
    void addPeriodicRpc(int intervalSeconds, std::shared_ptr<Rpc> call);
    void sendPeriodicRpcs();
    // Ends the calls that waited longer than their time-out, or all of them while disconnected, as
    // calls whose answer was lost.
    void checkTimeouts();
    // The session these calls were made for has ended (the player logged off, or another logs in):
    // every call not yet answered, written or not, ends in the trace alone, and no flight of it is
    // held or settled any more. Nothing of the ended session reaches the next one's pages.
    virtual void forgetCalls(const char* why);

    void queuePushDrop(int id) override { dropQueue.push_back(id); }

    // Hands a push document to the handler registered under its name; unknown names are dropped.
    void deliverPush(const std::string& name, const XmlNode& tree);

    // The current time in whole seconds on the engine's clock.
    static int64_t nowSeconds();

    // Its argument is true where the client ended the connection itself.
    signal1<bool> disconnected;
    signal0 connected;
    signal0 connectFailed;

    int state = stateDisconnected;
    // Why the last connection attempt failed, in the player's words ("the server's certificate
    // has expired"), for the message that the server could not be reached; empty when unknown.
    std::string connectProblem;
    std::map<std::string, PushRegistration> pushes;
    int nextReqId = 1;
    std::map<int, std::shared_ptr<Rpc>> pending;
    std::vector<PeriodicRpc> periodic;
    int nextPushId = 1;
    std::vector<int> dropQueue;
    bool localGame = false;
    // The paid or irreversible calls under way, which every page asks before offering them again.
    CallsInFlight callsInFlight;

protected:
    friend class CallsInFlight;

    // Hands the call to the transport: the send of every call, once the paid ones are held.
    virtual bool transmit(std::shared_ptr<Rpc> call, bool wait) = 0;
    // Takes every pending (written) call out of the table and tells each, in request order, that
    // its answer was lost: the server may have taken it.
    void losePending();
    static void deliverFault(Rpc& call, int code, const char* text);
};

} // namespace vx
