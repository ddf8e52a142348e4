#pragma once

#include <string>

namespace vx {

// A member of a chat room or of the online list.
struct ChatMemberEntry {
    int id = 0;
    std::string name;

    bool operator==(const ChatMemberEntry&) const = default;
};

} // namespace vx
