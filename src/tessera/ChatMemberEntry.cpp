/*
 * Reads one member from an XML node, leaving the name unread when the id fails.
 */
#include "tessera/ChatMemberEntry.h"

#include "tessera/XmlMembers.h"

namespace vx {

bool readChatMemberEntry(const XmlNode* node, ChatMemberEntry& out)
{
    return memberInt(node, "id", out.id) && memberString(node, "name", out.name);
}

} // namespace vx
