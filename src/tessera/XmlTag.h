#pragma once

#include "tessera/XmlNode.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// A plain element ("methodResponse", "params", "param", "fault" ...): its name, its own text and
// its child nodes in document order.
class XmlTag : public XmlNode {
public:
    explicit XmlTag(std::string tagName);

    const XmlNode* find(std::string_view path) const override;
    bool getName(std::string& out) const override;
    bool addChild(std::unique_ptr<XmlNode> child) override;
    bool setText(const std::string& newText) override;
    // Copies the element text but answers false: a tag is not a string value.
    bool getString(std::string& out) const override;
    void write(std::string& out, int indent) const override;

    std::string name;
    std::string text;
    std::vector<std::unique_ptr<XmlNode>> children;
};

} // namespace vx
