#pragma once

#include "tessera/XmlNode.h"

#include <string>

namespace vx {

// A member of a chat room or of the online list.
struct ChatMemberEntry {
    int id = 0;
    std::string name;

    bool operator==(const ChatMemberEntry&) const = default;
};

// id and name; false when either cannot be read.
bool readChatMemberEntry(const XmlNode* node, ChatMemberEntry& out);

} // namespace vx
