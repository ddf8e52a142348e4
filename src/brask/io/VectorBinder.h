#pragma once

#include "brask/Trace.h"
#include "brask/io/FieldBinder.h"

#include <vector>

namespace vx {

// A vector of plain or persistent values: nothing while empty, else "array" and one value per
// element. A value that is not an array leaves the vector as it was.
template <class T, class V>
class VectorBinder : public FieldBinder<T> {
public:
    VectorBinder(const char* key, std::vector<V> T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        std::vector<V>& values = this->object(o).*member_;
        if (values.empty())
            return true;
        writer.writeKey(this->key());
        writer.beginArray();
        BinderSupport::writeItems(writer, values.data(), values.size());
        writer.endArray();
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        bool end = false;
        if (!reader.readArrayStart(end) || end)
            return true;
        std::vector<V>& values = this->object(o).*member_;
        values.clear();
        for (;;) {
            // Values read by the thousand (path hexes) take what runs in their plain form in one step,
            // and the end of the array after it; the rest come one by one.
            if constexpr (requires { V::restoreRun(reader, values); }) {
                if (V::restoreRun(reader, values))
                    return true;
            }
            V value{};
            if (!BinderSupport::readValue(reader, value, end, true)) {
                Trace::print("error reading value");
                readError = true;
                return true;
            }
            if (end)
                return true;
            values.push_back(std::move(value));
        }
    }

private:
    std::vector<V> T::*member_;
};

} // namespace vx
