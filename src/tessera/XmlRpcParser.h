#pragma once

#include "tessera/XmlNode.h"

#include <memory>
#include <string_view>

namespace vx {

// Builds the value tree of a response or push body; null when the text holds no document.
// The first tag (the XML declaration) is always skipped; attributes, comments and character
// references are not interpreted.
std::unique_ptr<XmlNode> parseXmlRpc(std::string_view text);

// The small tag scanner behind parseXmlRpc, over one text.
class XmlRpcParser {
public:
    // Deeper nesting than this is refused: no document of the protocol comes near it, and it
    // bounds the recursion on hostile input.
    static constexpr int maxDepth = 200;

    explicit XmlRpcParser(std::string_view text) : text_(text) {}

    std::unique_ptr<XmlNode> parseDocument();

private:
    struct Tag {
        std::string_view name;
        bool opening = true;
        std::string_view precedingText;
    };

    bool readTag(Tag& tag);
    bool readText(std::string_view& out) const;
    bool readKnownTag(std::string_view name, bool opening);

    std::unique_ptr<XmlNode> parseElement(std::string_view name);
    std::unique_ptr<XmlNode> parseValue();
    std::unique_ptr<XmlNode> parseArray();
    std::unique_ptr<XmlNode> parseStruct();

    bool enter();

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace vx
