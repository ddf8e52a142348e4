/*
 * Keeps the ids of a receiver's push registrations and queues them for removal at the current
 * sink, if there is one.
 */
#include "tessera/TesseraReceiver.h"

#include "tessera/PushDropSink.h"

namespace vx {

void TesseraReceiver::addPushId(int id) { pushIds_.push_back(id); }

void TesseraReceiver::dropPushes()
{
    if (const std::shared_ptr<PushDropSink> sink = PushDropSink::current()) {
        for (const int id : pushIds_)
            sink->queuePushDrop(id);
    }
    pushIds_.clear();
}

} // namespace vx
