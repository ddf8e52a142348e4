#pragma once

#include "brask/io/FieldBinder.h"

#include <string>

namespace vx {

// An enumeration member written as its name in a string. The owner's two functions translate;
// the string read (empty after a failure) is translated in any case. With a ParseName function
// instead of FromName, a name that parses to no value leaves the member as it was.
template <class T, class E>
class EnumBinder : public FieldBinder<T> {
public:
    using ToName = std::string (*)(E value);
    using FromName = E (*)(const std::string& name);
    using ParseName = bool (*)(const std::string& name, E& value);

    EnumBinder(const char* key, E T::*member, ToName toName, FromName fromName, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
        , toName_(toName)
        , fromName_(fromName)
    {
    }

    EnumBinder(const char* key, E T::*member, ToName toName, ParseName parseName, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
        , toName_(toName)
        , parseName_(parseName)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        writer.writeStringField(this->key(), toName_(this->object(o).*member_));
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        std::string name;
        bool end = false;
        if (!reader.readString(name, end, true) || end) {
            readError = true;
            name.clear();
        }
        if (parseName_) {
            E parsed{};
            if (parseName_(name, parsed))
                this->object(o).*member_ = parsed;
        } else {
            this->object(o).*member_ = fromName_(name);
        }
        return true;
    }

private:
    E T::*member_;
    ToName toName_;
    FromName fromName_ = nullptr;
    ParseName parseName_ = nullptr;
};

} // namespace vx
