#pragma once

#include "tessera/XmlNode.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Replaces `out` with a complete outgoing frame: the header line
// "type: rpc reqid: <id> length: <body bytes>\r\n" and the methodCall document with the
// parameters in order. The parameters stay the caller's.
void writeMethodCall(std::string& out, int reqid, const std::string& methodName,
    const std::vector<std::unique_ptr<XmlNode>>& params);
void writeMethodCall(std::string& out, int reqid, const std::string& methodName, const XmlNode& param);

} // namespace vx
