/*
 * Parses XML-RPC text into a tree of nodes by recursive descent, in one forward pass without
 * backing up. readTag moves the position from tag to tag, parseElement builds plain elements and
 * hands "value" to parseValue, which builds the typed nodes and calls parseArray and parseStruct;
 * these come back to parseValue for nested values. Typed values are strict and fail as a whole,
 * while plain elements keep what was read so far. A depth count and a flag that stays set bound
 * the recursion.
 */
#include "tessera/XmlRpcParser.h"

#include "brask/Trace.h"
#include "tessera/ScanNumber.h"
#include "tessera/XmlArray.h"
#include "tessera/XmlBase64.h"
#include "tessera/XmlBool.h"
#include "tessera/XmlDateTime.h"
#include "tessera/XmlEscape.h"
#include "tessera/XmlFloat.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlString.h"
#include "tessera/XmlStruct.h"
#include "tessera/XmlTag.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vx {

namespace {

// Leaves the depth count as it found it, however a level is left.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

} // namespace

std::unique_ptr<XmlNode> parseXmlRpc(std::string_view text)
{
    return XmlRpcParser(text).parseDocument();
}

std::unique_ptr<XmlNode> XmlRpcParser::parseDocument()
{
    // The first tag, such as the XML declaration, is read and dropped whatever its name; the
    // second must open the root.
    Tag tag;
    if (!readTag(tag))
        return nullptr;
    if (!readTag(tag) || !tag.opening)
        return nullptr;
    std::unique_ptr<XmlNode> root = parseElement(tag.name);
    // An element whose child fails still returns itself, so the flag is the only sign here that a
    // level was refused; the partial tree is dropped.
    if (tooDeep_)
        return nullptr;
    return root;
}

namespace {

// Tags often follow each other without layout, and their names are short: the next mark is looked
// for in the first bytes before the library's search is called.
size_t findMark(std::string_view text, char mark, size_t from, size_t near)
{
    const size_t nearEnd = std::min(text.size(), from + near);
    for (size_t at = from; at < nearEnd; ++at)
        if (text[at] == mark)
            return at;
    // The search resumes where the loop stopped, so no byte is looked at twice.
    return text.find(mark, nearEnd);
}

// Equality of short names without a library call.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

// The name is all that stands between the marks, attributes included. On failure the position does
// not move.
bool XmlRpcParser::readTag(Tag& tag)
{
    const size_t lt = findMark(text_, '<', pos_, 1);
    // At least two characters must follow '<', which also makes the look at the next one valid.
    if (lt == std::string_view::npos || lt + 2 >= text_.size())
        return false;
    tag.opening = text_[lt + 1] != '/';
    const size_t nameStart = tag.opening ? lt + 1 : lt + 2;
    // 17 bytes hold the longest type name, "dateTime.iso8601" with 16 characters, and its '>'.
    const size_t gt = findMark(text_, '>', nameStart, 17);
    if (gt == std::string_view::npos)
        return false;
    tag.name = text_.substr(nameStart, gt - nameStart);
    tag.precedingText = text_.substr(pos_, lt - pos_);
    pos_ = gt + 1;
    return true;
}

// Leaves the position alone: the following readTag passes over the same text and takes the tag
// behind it. An empty element gives empty text.
bool XmlRpcParser::readText(std::string_view& out) const
{
    const size_t lt = text_.find('<', pos_);
    if (lt == std::string_view::npos)
        return false;
    out = text_.substr(pos_, lt - pos_);
    return true;
}

// The tag is consumed even when it is the wrong one, so a caller cannot try another name on it.
bool XmlRpcParser::readKnownTag(std::string_view name, bool opening)
{
    Tag tag;
    if (!readTag(tag))
        return false;
    if (!sameName(tag.name, name)) {
        Trace::print("readKnownTag failed got %s expecting %s", std::string(tag.name).c_str(),
            std::string(name).c_str());
        return false;
    }
    if (tag.opening != opening) {
        Trace::print("readKnownTag failed on open = %d", opening ? 1 : 0);
        return false;
    }
    return true;
}

// The guard has already counted this level, so the one that reaches maxDepth is refused. Once set,
// the flag refuses every later level too.
bool XmlRpcParser::enter()
{
    if (depth_ >= maxDepth)
        tooDeep_ = true;
    return !tooDeep_;
}

// Called with the opening tag already read. A "value" costs two levels, one here and one in
// parseValue.
std::unique_ptr<XmlNode> XmlRpcParser::parseElement(std::string_view name)
{
    DepthGuard guard(depth_);
    if (!enter())
        return nullptr;
    std::unique_ptr<XmlNode> node;
    if (sameName(name, "value")) {
        node = parseValue();
        if (!node)
            return nullptr;
    } else {
        node = std::make_unique<XmlTag>(std::string(name));
    }
    for (;;) {
        Tag tag;
        // The end of the text ends an element too. In "<param><value><int>5</int></value></param>"
        // parseValue takes "</value>", so this loop takes "</param>" for the value; each parent
        // then closes on the tag of the one above it, and the root finds none left.
        if (!readTag(tag))
            return node;
        if (!tag.opening) {
            // The closing tag's name is not checked: after a value it is the parent's.
            // Text with a blank in it is taken for layout between tags, not an element's text.
            if (tag.precedingText.find_first_of(" \t\r\n") == std::string_view::npos)
                node->setText(std::string(tag.precedingText));
            return node;
        }
        std::unique_ptr<XmlNode> child = parseElement(tag.name);
        // Children added before the failed one stay.
        if (!child)
            return node;
        node->addChild(std::move(child));
    }
}

// Called behind "<value>" and consumes "</value>". An unlisted type name, or a value without a
// type tag, gives null.
std::unique_ptr<XmlNode> XmlRpcParser::parseValue()
{
    DepthGuard guard(depth_);
    if (!enter())
        return nullptr;
    Tag type;
    if (!readTag(type))
        return nullptr;
    std::unique_ptr<XmlNode> node;
    std::string_view text;
    if (sameName(type.name, "boolean")) {
        if (readText(text)) {
            // Just the exact text "1" is true; "true" or " 1" reads as false.
            node = std::make_unique<XmlBool>(text == "1");
            // The answer is ignored here and in the other scalar branches: "<int>5</i4></value>"
            // still gives 5, since the wrong tag is consumed and "</value>" follows.
            readKnownTag("boolean", false);
        }
    } else if (sameName(type.name, "int")) {
        if (readText(text)) {
            // The scan's answer is not looked at, so 0 stands when it stores nothing.
            int32_t value = 0;
            scanInt(text, value);
            node = std::make_unique<XmlInt>(value);
            readKnownTag("int", false);
        }
    } else if (sameName(type.name, "double")) {
        if (readText(text)) {
            float value = 0;
            scanFloat(text, value);
            node = std::make_unique<XmlFloat>(value);
            readKnownTag("double", false);
        }
    } else if (sameName(type.name, "dateTime.iso8601")) {
        if (readText(text)) {
            node = std::make_unique<XmlDateTime>(text);
            readKnownTag("dateTime.iso8601", false);
        }
    } else if (sameName(type.name, "string")) {
        if (readText(text)) {
            node = std::make_unique<XmlString>(xmlUnescape(text));
            readKnownTag("string", false);
        }
    } else if (sameName(type.name, "base64")) {
        if (readText(text)) {
            node = std::make_unique<XmlBase64>(text, true);
            readKnownTag("base64", false);
        }
    } else if (sameName(type.name, "array")) {
        node = parseArray();
        // parseArray stops behind "</data>", so the array's closing tag is still to come;
        // parseStruct consumes its own.
        if (node)
            readKnownTag("array", false);
    } else if (sameName(type.name, "struct")) {
        node = parseStruct();
    }
    if (!node)
        return nullptr;
    if (!readKnownTag("value", false))
        return nullptr;
    return node;
}

std::unique_ptr<XmlNode> XmlRpcParser::parseArray()
{
    if (!readKnownTag("data", true))
        return nullptr;
    auto array = std::make_unique<XmlArray>();
    for (;;) {
        Tag tag;
        if (!readTag(tag))
            return nullptr;
        // Any closing tag ends the list, and an array without elements is valid.
        if (!tag.opening)
            return array;
        if (!sameName(tag.name, "value"))
            return nullptr;
        std::unique_ptr<XmlNode> element = parseValue();
        // One bad element refuses the whole array, so no null gets into it.
        if (!element)
            return nullptr;
        array->add(std::move(element));
    }
}

std::unique_ptr<XmlNode> XmlRpcParser::parseStruct()
{
    // Members wait here until the closing tag and go over in one call; a failure before that frees
    // them all.
    std::vector<std::pair<std::string, std::unique_ptr<XmlNode>>> members;
    members.reserve(8);
    for (;;) {
        Tag tag;
        if (!readTag(tag))
            return nullptr;
        if (!tag.opening) {
            auto result = std::make_unique<XmlStruct>();
            result->setAll(std::move(members));
            return result;
        }
        // Each round takes the tags in fixed order: member, name, text, closing name, value. A
        // value ahead of its name is refused.
        if (!sameName(tag.name, "member") || !readKnownTag("name", true))
            return nullptr;
        std::string_view name;
        if (!readText(name) || !readKnownTag("name", false) || !readKnownTag("value", true))
            return nullptr;
        std::unique_ptr<XmlNode> value = parseValue();
        if (!value || !readKnownTag("member", false))
            return nullptr;
        // Names are unescaped like string values, so "a&amp;b" is stored as "a&b"; blanks around a
        // name stay part of it.
        members.emplace_back(xmlUnescape(name), std::move(value));
    }
}

} // namespace vx
