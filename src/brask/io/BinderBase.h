#pragma once

#include "brask/io/Persistable.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

class ScopedReader;
class ScopedWriter;

// Base of ObjectBinder<T> and of every field binder.
class BinderBase {
public:
    explicit BinderBase(bool override = false)
        : override_(override)
    {
    }
    virtual ~BinderBase() = default;
    BinderBase(const BinderBase&) = delete;
    BinderBase& operator=(const BinderBase&) = delete;

    // Field binders write "key = value"; an ObjectBinder writes a whole object (base false) or
    // its class's part of a derived object (base true).
    virtual bool write(ScopedWriter& writer, Persistable& object, bool base) = 0;
    // True when the binder took the key, whether or not its value read well; a value that did not
    // read sets readError, which makes the restore abort the object.
    virtual bool restore(std::string_view key, ScopedReader& reader, Persistable& object, bool& readError) = 0;
    // The same for a key already found to be the binder's own (fieldKey), without comparing it
    // again: every key of every object read is looked up once.
    virtual bool restoreOwnKey(std::string_view key, ScopedReader& reader, Persistable& object, bool& readError)
    {
        return restore(key, reader, object, readError);
    }
    // Whether the binder has something to write for the object.
    virtual bool hasValue(const Persistable& object, bool withBases) const = 0;
    // The one key a field binder takes; null for binders that decide otherwise.
    virtual const char* fieldKey() const { return nullptr; }
    // An object binder whose fields, and its bases' fields, each take their own key only: appends
    // the first field of each key, its own before its bases', and answers true. False otherwise.
    virtual bool collectKeyedFields(std::vector<std::pair<std::string_view, BinderBase*>>& /*out*/) const
    {
        return false;
    }

    // Override keys are written even for defined objects (written as a reference to their
    // definition); all others only for objects created by class name.
    bool isOverride() const { return override_; }
    bool isEligible(const Persistable& object) const { return override_ || !object.isDefined(); }

private:
    bool override_;
};

} // namespace vx
