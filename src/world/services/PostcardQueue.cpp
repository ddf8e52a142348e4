/*
 * Hands out postcards in arrival order; when empty, the caller's card stays unchanged.
 */
#include "world/services/PostcardQueue.h"

namespace vx {

bool PostcardQueue::take(QueuedPostcard& card)
{
    if (queue_.empty())
        return false;
    card = queue_.front();
    queue_.pop_front();
    return true;
}

} // namespace vx
