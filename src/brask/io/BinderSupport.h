#pragma once

#include "brask/io/Persistable.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/ValueIo.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

// The parts that every field binder family shares: nested objects and values, and the creation
// of pointees from their labels.
namespace BinderSupport {

using TypeCheck = bool (*)(const Persistable&);

// A nested object: its preWrite, its own binder's write (which runs the hooks again), postWrite.
void writeNested(ScopedWriter& writer, Persistable& object);

// Which messages a pointer binder traces, and whether "}" may end the collection.
enum class PointeeStyle {
    Single,      // SmartPtrBinder
    Collection,  // PtrVectorBinder, MapPtrVectorBinder elements
    Located,     // PtrListBinder: messages carry the reader's location
    MapValue,    // MapPtrBinder
};

enum class PointeeResult { Read, End, Failed };

// Reads a label, creates the object through the factory ("defined" name or class name) as a U
// (isU) and fills it. `created` holds the object once it was created, even when filling failed.
PointeeResult readPointee(ScopedReader& reader, TypeCheck isU, PointeeStyle style, std::shared_ptr<Persistable>& created);
// The same after the label: labelled, name, defined and end as readLabel left them.
PointeeResult readLabelledPointee(ScopedReader& reader, bool labelled, std::string& name, bool defined, bool end,
    TypeCheck isU, PointeeStyle style, std::shared_ptr<Persistable>& created);
// Fills an object made for the label (name, defined) from the keys that follow it, with the
// messages of the style on failure.
PointeeResult fillPointee(ScopedReader& reader, Persistable& object, PointeeStyle style, bool defined,
    const std::string& name);

template <class V>
void writeValue(ScopedWriter& writer, V& value, bool terminated)
{
    if constexpr (PersistentValue<V>)
        writeNested(writer, value);
    else
        ValueIo<V>::write(writer, value, terminated);
}

// "key = value;", in one piece where the writer has one for the value's type.
template <class V>
void writeField(ScopedWriter& writer, std::string_view key, V& value)
{
    if constexpr (std::is_same_v<V, int32_t>) {
        writer.writeIntField(key, value);
    } else if constexpr (std::is_same_v<V, uint32_t> || std::is_same_v<V, uint16_t>) {
        writer.writeUnsignedField(key, value);
    } else if constexpr (std::is_same_v<V, bool>) {
        writer.writeBoolField(key, value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        writer.writeStringField(key, value);
    } else {
        writer.writeKey(key);
        writeValue(writer, value, true);
    }
}

// A plain value, or a persistent value by its own "object" label. False on failure; end is set
// when "}" stood in place of the value.
template <class V>
bool readValue(ScopedReader& reader, V& value, bool& end, bool terminated)
{
    end = false;
    if constexpr (PersistentValue<V>)
        return value.restoreBound(reader, false, end);
    else
        return ValueIo<V>::read(reader, value, end, terminated);
}

} // namespace BinderSupport
} // namespace vx
