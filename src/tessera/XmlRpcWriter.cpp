/*
 * Builds outgoing call frames. Both overloads hand writeFrame a callback that feeds it the
 * parameters one by one, so the frame layout stands in one place whether the caller has a list or
 * a single node.
 */
#include "tessera/XmlRpcWriter.h"

namespace vx {

namespace {

template <class ForEachParam>
void writeFrame(std::string& out, int reqid, const std::string& methodName, ForEachParam forEachParam)
{
    std::string body = "<?xml version='1.0'?>\n<methodCall>\n<methodName>";
    body += methodName;
    body += "</methodName>\n<params>\n";
    forEachParam([&body](const XmlNode& param) {
        body += "<param>";
        param.write(body, 0);
        body += "</param>";
    });
    body += "</params>\n</methodCall>\n";

    // The body has to be complete by now, because the header states its size in bytes, counted
    // after the line break.
    out = "type: rpc reqid: ";
    out += std::to_string(reqid);
    out += " length: ";
    out += std::to_string(body.size());
    out += "\r\n";
    out += body;
}

} // namespace

void writeMethodCall(std::string& out, int reqid, const std::string& methodName,
    const std::vector<std::unique_ptr<XmlNode>>& params)
{
    writeFrame(out, reqid, methodName, [&params](auto&& write) {
        // A list entry must not be null, as each is dereferenced; an empty list leaves an empty
        // params element.
        for (const auto& param : params)
            write(*param);
    });
}

void writeMethodCall(std::string& out, int reqid, const std::string& methodName, const XmlNode& param)
{
    writeFrame(out, reqid, methodName, [&param](auto&& write) { write(param); });
}

} // namespace vx
