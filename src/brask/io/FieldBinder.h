#pragma once

#include "brask/io/BinderBase.h"
#include "brask/io/BinderSupport.h"
#include "brask/io/PersistableFactory.h"

#include <string>
#include <string_view>

namespace vx {

// Common part of the field binders: the key, and the object seen as the class T it was made for
// (a class's binder is only ever handed objects of that class).
template <class T>
class FieldBinder : public BinderBase {
public:
    // Measured once: keys are written for every object of a document.
    std::string_view key() const { return key_; }
    bool hasValue(const Persistable&, bool) const override { return true; }
    const char* fieldKey() const override { return key_.data(); }
    // Takes the one key and reads it as the binder's own.
    bool restore(std::string_view key, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        if (!claim(key, readError))
            return false;
        return restoreOwnKey(key, reader, o, readError);
    }
    // What each field binder reads for its key.
    bool restoreOwnKey(std::string_view key, ScopedReader& reader, Persistable& o, bool& readError) override = 0;

protected:
    FieldBinder(const char* key, bool override)
        : BinderBase(override)
        , key_(key)
    {
    }
    static T& object(Persistable& o) { return static_cast<T&>(o); }
    static const T& object(const Persistable& o) { return static_cast<const T&>(o); }
    bool isKey(std::string_view key) const { return key == key_; }
    // Clears the read error; true when the key is this binder's.
    bool claim(std::string_view key, bool& readError) const
    {
        readError = false;
        return isKey(key);
    }

private:
    std::string_view key_; // from a C string: data() ends with a null
};

} // namespace vx
