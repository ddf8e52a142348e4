#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <deque>
#include <string>

namespace vx {

// One postcard waiting to be shown: a promotion (rank name) or an achievement (name and
// experience value).
struct QueuedPostcard {
    enum class Kind { Promotion, Achievement };
    Kind kind = Kind::Promotion;
    std::string name;
    int32_t xp = 0;

    bool operator==(const QueuedPostcard&) const = default;
};

// The queue of postcards the client shows the player one after the other: the turn playback
// fills it, the postcards window (PostcardManager) takes from it.
class PostcardQueue : public Singleton<PostcardQueue> {
public:
    void addPromotion(const std::string& rankName)
    {
        queue_.push_back({QueuedPostcard::Kind::Promotion, rankName, 0});
    }
    void addAchievement(const std::string& name, int32_t xp)
    {
        queue_.push_back({QueuedPostcard::Kind::Achievement, name, xp});
    }
    // Takes the oldest postcard; false when none waits.
    bool take(QueuedPostcard& card);
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

private:
    std::deque<QueuedPostcard> queue_;
};

} // namespace vx
