#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "boolean": written as the digit 1 or 0.
class XmlBool : public XmlValue {
public:
    explicit XmlBool(bool v) : value(v) {}

    bool getBool(bool& out) const override
    {
        out = value;
        return true;
    }
    void write(std::string& out, int indent) const override;

    bool value;
};

} // namespace vx
