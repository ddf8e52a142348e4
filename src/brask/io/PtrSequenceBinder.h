#pragma once

#include "brask/io/FieldBinder.h"
#include "brask/io/PtrCollection.h"

#include <list>
#include <memory>
#include <vector>

namespace vx {

// A sequence of shared pointers to U: nothing while empty, else "array" and one object text per
// element. A value that is not an array leaves the sequence as it was.
template <class T, class U, class Elements, BinderSupport::PointeeStyle style>
class PtrSequenceBinder : public FieldBinder<T> {
public:
    PtrSequenceBinder(const char* key, Elements T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        Elements& elements = this->object(o).*member_;
        if (elements.empty())
            return true;
        writer.writeKey(this->key());
        PtrCollection::write(writer, elements);
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        bool end = false;
        if (!reader.readArrayStart(end) || end)
            return true;
        readError = !PtrCollection::readElements<U>(reader, this->object(o).*member_, style);
        return true;
    }

private:
    Elements T::*member_;
};

template <class T, class U>
using PtrVectorBinder =
    PtrSequenceBinder<T, U, std::vector<std::shared_ptr<U>>, BinderSupport::PointeeStyle::Collection>;

// As PtrVectorBinder; its messages carry the reader's location.
template <class T, class U>
using PtrListBinder = PtrSequenceBinder<T, U, std::list<std::shared_ptr<U>>, BinderSupport::PointeeStyle::Located>;

} // namespace vx
