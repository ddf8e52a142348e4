#include "tessera/TesseraConductor.h"

#include "brask/Trace.h"
#include "platform/Platform.h"
#include "tessera/FaultResponse.h"

#include <optional>
#include <utility>

namespace vx {

int64_t TesseraConductor::nowSeconds()
{
    return static_cast<int64_t>(platform::Platform::instance().clock().milliseconds() / 1000);
}

bool TesseraConductor::update(bool /*wait*/)
{
    // Handlers let go here may take their receivers with them, whose destructors may queue further
    // drops: they wait for the next step.
    std::vector<std::shared_ptr<PushRpc>> released;
    const std::vector<int> queue = std::exchange(dropQueue, {});
    for (const int id : queue) {
        for (auto it = pushes.begin(); it != pushes.end();) {
            if (it->second.id == id) {
                Trace::print("dropping push rpc for %s id: %d", it->first.c_str(), id);
                released.push_back(std::move(it->second.push));
                it = pushes.erase(it);
            } else {
                ++it;
            }
        }
    }
    return true;
}

int TesseraConductor::registerPush(std::shared_ptr<PushRpc> push)
{
    const int id = nextPushId++;
    if (!push)
        return id;
    // The handler replaced may be the one whose parse is running: it lives until this returns.
    std::shared_ptr<PushRpc> replaced;
    PushRegistration& slot = pushes[push->name()];
    replaced = std::move(slot.push);
    slot = PushRegistration{id, push};
    if (push->receiver)
        push->receiver->addPushId(id);
    return id;
}

void TesseraConductor::addPeriodicRpc(int intervalSeconds, std::shared_ptr<Rpc> call)
{
    periodic.push_back(PeriodicRpc{std::move(call), intervalSeconds, 0});
}

void TesseraConductor::sendPeriodicRpcs()
{
    const int64_t now = nowSeconds();
    // By index and with the next time set first: a send may answer locally, and its handler may
    // add periodic calls.
    for (size_t i = 0; i < periodic.size(); ++i) {
        if (periodic[i].nextTime > now)
            continue;
        periodic[i].nextTime = now + periodic[i].interval;
        send(periodic[i].call, false);
    }
}

bool TesseraConductor::send(std::shared_ptr<Rpc> call, bool wait)
{
    if (!call)
        return false;
    if (const CallKind kind = call->callKind(); kind.isHeld())
        return callsInFlight.send(*this, call, kind, wait);
    return transmit(std::move(call), wait);
}

void TesseraConductor::deliverFault(Rpc& call, int code, const char* text)
{
    // Done before the handler runs, so that a handler sending the same call again starts afresh.
    call.done = true;
    {
        const TesseraReceiver::Telling telling(call.listener);
        call.parseResponse(makeFaultResponse(code, text));
    }
    call.tellAnswered();
}

void TesseraConductor::losePending()
{
    std::map<int, std::shared_ptr<Rpc>> taken = std::exchange(pending, {});
    for (auto& [reqid, call] : taken)
        deliverFault(*call, LocalFault::answerLost, LocalFault::answerLostText);
}

void TesseraConductor::forgetCalls(const char* why)
{
    std::map<int, std::shared_ptr<Rpc>> taken = std::exchange(pending, {});
    for (auto& [reqid, call] : taken) {
        Trace::print("rpc %s ended with its session (%s): no answer is said", call->methodName().c_str(), why);
        // Its hooks speak for pages of the ended session: they are let go unheard.
        call->answered = nullptr;
        call->listener.reset();
        call->done = true;
    }
    callsInFlight.forget();
}

void TesseraConductor::checkTimeouts()
{
    if (state == stateDisconnected) {
        losePending();
        return;
    }
    const int64_t now = nowSeconds();
    std::vector<std::shared_ptr<Rpc>> expired;
    for (auto it = pending.begin(); it != pending.end();) {
        if (now - it->second->sendTime > it->second->timeout) {
            expired.push_back(std::move(it->second));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::shared_ptr<Rpc>& call : expired) {
        Trace::print("rpc %s timedout", call->methodName().c_str());
        deliverFault(*call, LocalFault::answerLost, LocalFault::answerLostText);
    }
}

void TesseraConductor::deliverPush(const std::string& name, const XmlNode& tree)
{
    const auto it = pushes.find(name);
    if (it == pushes.end())
        return;
    // Held here: the handler may replace or drop its own registration while it runs.
    const std::shared_ptr<PushRpc> handler = it->second.push;
    // A push its handler cannot read is dropped whole, never shown in part.
    const TesseraReceiver::Telling telling(handler ? handler->receiver : nullptr);
    if (handler && !handler->parse(tree)) {
        Trace::print("push %s unreadable", name.c_str());
        // Its receiver may be waiting for it: a page then says what it cannot show.
        if (handler->receiver)
            handler->receiver->onPushUnreadable(name);
    }
}

} // namespace vx
