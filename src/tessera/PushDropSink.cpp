#include "tessera/PushDropSink.h"

namespace vx {

std::weak_ptr<PushDropSink>& PushDropSink::slot()
{
    // Weak: the conductor's owner decides its lifetime, not the receivers.
    static std::weak_ptr<PushDropSink> sink;
    return sink;
}

std::shared_ptr<PushDropSink> PushDropSink::current() { return slot().lock(); }

void PushDropSink::install(const std::shared_ptr<PushDropSink>& sink) { slot() = sink; }

} // namespace vx
