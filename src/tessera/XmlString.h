#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "string": holds the plain text; escaping happens only on the wire, so that what a player typed
// is what the server gets and what the server sent is what the screens show.
class XmlString : public XmlValue {
public:
    explicit XmlString(std::string v) : value(std::move(v)) {}

    bool getString(std::string& out) const override
    {
        out = value;
        return true;
    }
    void write(std::string& out, int indent) const override;

    std::string value;
};

} // namespace vx
