#pragma once

#include "tessera/XmlValue.h"

#include <map>
#include <memory>

namespace vx {

// "struct": one value per member name, ordered by byte-wise name comparison.
class XmlStruct : public XmlValue {
public:
    const XmlNode* find(std::string_view path) const override;
    bool memberNames(std::vector<std::string>& out) const override;
    void write(std::string& out, int indent) const override;

    // The member of that exact name (no path splitting: names are data in some replies).
    const XmlNode* member(std::string_view name) const;
    // Stores the value under the name, replacing an earlier one.
    void set(std::string name, std::unique_ptr<XmlNode> value) { members[std::move(name)] = std::move(value); }

    std::map<std::string, std::unique_ptr<XmlNode>, std::less<>> members;
};

} // namespace vx
