#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "double": kept as a 32-bit float (a double on the wire is narrowed).
class XmlFloat : public XmlValue {
public:
    explicit XmlFloat(float v) : value(v) {}

    bool getFloat(float& out) const override
    {
        out = value;
        return true;
    }
    // Six significant digits, fixed or exponent notation as "%g" chooses.
    void write(std::string& out, int indent) const override;

    float value;
};

} // namespace vx
