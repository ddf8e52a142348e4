#pragma once

#include "tessera/XmlNode.h"

namespace vx {

// Base of the typed values: each answers the element name "value", so that a path steps from a
// "param" into its value with the segment "value".
class XmlValue : public XmlNode {
public:
    bool getName(std::string& out) const override
    {
        out = "value";
        return true;
    }
};

} // namespace vx
