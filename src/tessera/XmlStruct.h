#pragma once

#include "tessera/XmlValue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    void set(std::string name, std::unique_ptr<XmlNode> value);
    // Takes the members of a document in their written order; a later one of a name replaces an
    // earlier one, as with set, at the cost of one sort however the names come.
    void setAll(std::vector<std::pair<std::string, std::unique_ptr<XmlNode>>> list);

    // Sorted by name, one entry per name: a flat list builds and searches faster than a tree for
    // the few to few hundred members of a reply.
    std::vector<std::pair<std::string, std::unique_ptr<XmlNode>>> members;
};

} // namespace vx
