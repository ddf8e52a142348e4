#pragma once

#include <memory>

namespace vx {

// What a receiver needs of the running conductor: the queue of push registrations it gives up.
// The conductor implements it; the start-up installs the conductor of the run here, and
// receivers reach it through `current` when they close.
class PushDropSink {
public:
    virtual ~PushDropSink() = default;

    // Queues a registration id for removal at the conductor's next update.
    virtual void queuePushDrop(int id) = 0;

    // The conductor of the run; empty before start-up and after it is gone.
    static std::shared_ptr<PushDropSink> current();
    static void install(const std::shared_ptr<PushDropSink>& sink);

private:
    static std::weak_ptr<PushDropSink>& slot();
};

} // namespace vx
