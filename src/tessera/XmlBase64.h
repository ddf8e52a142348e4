#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "base64": a byte blob (game states, map files).
class XmlBase64 : public XmlValue {
public:
    // `data` is the bytes themselves, or base64 text to decode when `isBase64Text` is set.
    XmlBase64(std::string_view data, bool isBase64Text);

    bool getBase64(std::string& out) const override
    {
        out = bytes;
        return true;
    }
    void write(std::string& out, int indent) const override;

    std::string bytes;
};

} // namespace vx
