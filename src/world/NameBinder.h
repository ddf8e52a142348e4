#pragma once

#include "brask/io/FieldBinder.h"

#include <string>
#include <string_view>

namespace vx {

// An enumeration member written as its name in a string. A well-formed string that is none of
// the names leaves the member unchanged and is no read error (the parse function decides what
// it traces); a string that cannot be read is.
template <class T, class E>
class NameBinder : public FieldBinder<T> {
public:
    using ToName = std::string (*)(E value);
    using Parse = bool (*)(std::string_view name, E& value);

    NameBinder(const char* key, E T::*member, ToName toName, Parse parse, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
        , toName_(toName)
        , parse_(parse)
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
            return true;
        }
        parse_(name, this->object(o).*member_);
        return true;
    }

private:
    E T::*member_;
    ToName toName_;
    Parse parse_;
};

} // namespace vx
