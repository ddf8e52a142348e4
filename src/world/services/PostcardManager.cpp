/*
 * Hands out the card at the queue's front; when empty, the caller's card stays unchanged.
 */
#include "world/services/PostcardManager.h"

namespace vx {

bool PostcardManager::take(Postcard& card)
{
    if (queue_.empty())
        return false;
    card = queue_.front();
    queue_.pop_front();
    return true;
}

} // namespace vx
