#pragma once

#include "brask/io/FieldBinder.h"

namespace vx {

// A plain member (bool, int, unsigned, 16-bit unsigned, float, string, vectors), written
// "key = value;", or an embedded persistent value, written as its own "object" text.
template <class T, class V>
class Binder : public FieldBinder<T> {
public:
    Binder(const char* key, V T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        BinderSupport::writeField(writer, this->key(), this->object(o).*member_);
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        bool end = false;
        readError = !BinderSupport::readValue(reader, this->object(o).*member_, end, true) || end;
        return true;
    }

private:
    V T::*member_;
};

} // namespace vx
