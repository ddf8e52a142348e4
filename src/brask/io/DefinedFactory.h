#pragma once

#include "brask/io/Persistable.h"

#include <memory>
#include <string>

namespace vx {

// Produces named definitions from tables held in memory (unit and weapon tables, window visuals)
// instead of definition files.
class DefinedFactory {
public:
    virtual ~DefinedFactory() = default;
    // Whether this factory makes the named definition; if so, the class to clone for it.
    virtual bool canCreate(const std::string& definitionName, std::string& className) = 0;
    // Fills a fresh clone from the factory's tables, naming it (setName) where it wants to.
    virtual bool restore(const std::string& definitionName, Persistable& object) = 0;
    // The same for an object its caller fills further from a document, whose onRestored hook runs
    // after those keys: work that hook redoes may be left to it.
    virtual bool restoreForOverrides(const std::string& definitionName, Persistable& object)
    {
        return restore(definitionName, object);
    }
    // The object of the definition already filled, as restore (or restoreForOverrides) leaves a
    // clone of the class's prototype, made without that clone: a copy of one the factory keeps
    // finished. Null where it keeps none; the prototype's clone is filled then.
    virtual std::shared_ptr<Persistable> createFilled(const std::string& /*definitionName*/, bool /*forOverrides*/)
    {
        return nullptr;
    }
};

} // namespace vx
