#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "int": a 32-bit signed integer.
class XmlInt : public XmlValue {
public:
    explicit XmlInt(int32_t v) : value(v) {}

    bool getInt(int32_t& out) const override
    {
        out = value;
        return true;
    }
    void write(std::string& out, int indent) const override;

    int32_t value;
};

} // namespace vx
