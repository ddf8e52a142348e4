#pragma once

#include "tessera/XmlValue.h"

#include <memory>
#include <vector>

namespace vx {

// "array": elements in order.
class XmlArray : public XmlValue {
public:
    // Reads every element as a string; stops at the first that is not one and answers false,
    // keeping what it appended.
    bool getStrings(std::vector<std::string>& out) const override;
    bool size(int& out) const override;
    const XmlNode* at(int index) const override;
    void write(std::string& out, int indent) const override;

    void add(std::unique_ptr<XmlNode> element) { elements.push_back(std::move(element)); }

    std::vector<std::unique_ptr<XmlNode>> elements;
};

} // namespace vx
