/*
 * Turns a recorded SendChat request into one line of text that a test can compare whole, with
 * other text for a request that is not a readable SendChat.
 */
#pragma once

#include "support/TestGameServer.h"
#include "tessera/XmlRpcParser.h"

#include <cstdint>
#include <string>

namespace vx::test {

// One SendChat as the server read it: "room <id> <target> <targetId> [<message>]".
inline std::string sentChat(const GameRequest& request)
{
    // Another method's bare name comes back, so a failed comparison shows what was sent instead.
    if (request.method != "SendChat")
        return request.method;
    const auto root = parseXmlRpc(request.body);
    if (!root)
        return "unreadable";
    int32_t roomId = -1;
    int32_t targetId = -1;
    std::string target;
    std::string message;
    const XmlNode* value = root->find("params.param.value");
    // Each find is tested before its result is used; one missing or unreadable field reports the
    // whole body, so the -1 defaults are not shown.
    if (!value || !value->find("roomId") || !value->find("roomId")->getInt(roomId) || !value->find("target") ||
        !value->find("target")->getString(target) || !value->find("targetId") ||
        !value->find("targetId")->getInt(targetId) || !value->find("message") ||
        !value->find("message")->getBase64(message))
        return "incomplete " + request.body;
    return "room " + std::to_string(roomId) + " " + target + " " + std::to_string(targetId) + " [" + message + "]";
}

} // namespace vx::test
