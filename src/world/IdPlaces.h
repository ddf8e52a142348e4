#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vx {

// Where each id of a list stands: the first place with it. Ids are handed out one after another,
// so a table by id serves unless they are spread too far beside the list; then a hash map does.
class IdPlaces {
public:
    static constexpr size_t none = static_cast<size_t>(-1);

    // Indexes list[i] by idOf(list[i]); unique() tells whether any id repeats.
    template <class List, class IdOf>
    void build(const List& list, IdOf idOf)
    {
        unique_ = true;
        int64_t lowest = 0;
        int64_t highest = -1;
        for (const auto& item : list) {
            lowest = std::min<int64_t>(lowest, idOf(item));
            highest = std::max<int64_t>(highest, idOf(item));
        }
        flat_ = lowest >= 0 && highest <= 4 * static_cast<int64_t>(list.size()) + 64;
        byId_.clear();
        places_.clear();
        size_t place = 0;
        if (flat_) {
            byId_.assign(static_cast<size_t>(highest + 1), 0);
            for (const auto& item : list) {
                uint32_t& slot = byId_[static_cast<size_t>(idOf(item))];
                if (slot == 0)
                    slot = static_cast<uint32_t>(place + 1);
                else
                    unique_ = false;
                ++place;
            }
        } else {
            places_.reserve(list.size());
            for (const auto& item : list)
                unique_ = places_.emplace(idOf(item), place++).second && unique_;
        }
    }

    // The first place with the id, or none.
    size_t find(int32_t id) const
    {
        if (!flat_) {
            const auto found = places_.find(id);
            return found == places_.end() ? none : found->second;
        }
        if (id < 0 || static_cast<size_t>(id) >= byId_.size() || byId_[static_cast<size_t>(id)] == 0)
            return none;
        return static_cast<size_t>(byId_[static_cast<size_t>(id)] - 1);
    }

    bool unique() const { return unique_; }

private:
    bool flat_ = true;
    bool unique_ = true;
    // By id, the place + 1 (0: none).
    std::vector<uint32_t> byId_;
    std::unordered_map<int32_t, size_t> places_;
};

} // namespace vx
