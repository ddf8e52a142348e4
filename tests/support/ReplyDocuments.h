#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx::test::wire {

// Compact fixtures of replies and pushes, as the server sends them (without layout).
inline std::string i(int v) { return "<value><int>" + std::to_string(v) + "</int></value>"; }
inline std::string b(bool v)
{
    return v ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
}
inline std::string s(const std::string& v) { return "<value><string>" + v + "</string></value>"; }
// Base64 text of the bytes.
inline std::string bytes(const std::string& base64) { return "<value><base64>" + base64 + "</base64></value>"; }
inline std::string dateTime(const std::string& iso)
{
    return "<value><dateTime.iso8601>" + iso + "</dateTime.iso8601></value>";
}

inline std::string st(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string out = "<value><struct>";
    for (const auto& [name, value] : members)
        out += "<member><name>" + name + "</name>" + value + "</member>";
    return out + "</struct></value>";
}

inline std::string arr(const std::vector<std::string>& elements)
{
    std::string out = "<value><array><data>";
    for (const std::string& element : elements)
        out += element;
    return out + "</data></array></value>";
}

// A response holding one value.
inline std::string response(const std::string& value)
{
    return "<?xml version='1.0'?>\n<methodResponse><params><param>" + value + "</param></params></methodResponse>\n";
}

// A push of one value under its name.
inline std::string push(const std::string& name, const std::string& value)
{
    return "<?xml version='1.0'?>\n<methodCall><methodName>" + name + "</methodName><params><param>" + value +
        "</param></params></methodCall>\n";
}

} // namespace vx::test::wire
