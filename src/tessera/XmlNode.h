#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// One node of an XML-RPC value tree: a plain element (XmlTag) or a typed value. A node owns its
// children. Every getter fills its out argument and returns true only on the class it belongs to;
// the others return false and leave the argument alone.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    virtual ~XmlNode() = default;

    // Dotted-path lookup ("params.param.value.gameId"); null when nothing matches.
    virtual const XmlNode* find(std::string_view path) const;
    virtual bool getName(std::string& out) const;
    // Takes the node as a child; a node that keeps no children refuses it and it is freed.
    virtual bool addChild(std::unique_ptr<XmlNode> child);
    virtual bool setText(const std::string& text);
    virtual bool getInt(int32_t& out) const;
    virtual bool getFloat(float& out) const;
    virtual bool getDateTime(int64_t& out) const;
    virtual bool getBool(bool& out) const;
    virtual bool getString(std::string& out) const;
    virtual bool getStrings(std::vector<std::string>& out) const;
    virtual bool size(int& out) const;
    virtual bool getBase64(std::string& out) const;
    virtual const XmlNode* at(int index) const;
    // Appends the member names in byte order; the list is not cleared first.
    virtual bool memberNames(std::vector<std::string>& out) const;
    // Appends the node's text form at the indent level (two blanks a level), without a final line break.
    virtual void write(std::string& out, int indent) const;
};

// Skips leading blanks; false for an empty or all-blank path. `first` is the part before the
// first '.', `rest` the part after it (empty when there is none).
bool splitPath(std::string_view path, std::string_view& first, std::string_view& rest);

// Two blanks per level.
void writeIndent(std::string& out, int indent);

} // namespace vx
