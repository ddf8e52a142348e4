#pragma once

#include "brask/io/Persistable.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/ValueIo.h"

#include <concepts>
#include <cstddef>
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

// A persistent value whose whole text is an object of its own (final) class holding one vec2i
// under wholeVec2iKey: wholeVec2i gives the vector, or false where the value needs its binder's
// way (a defined object, for one). Asked between preWrite and postWrite.
template <class V>
concept Vec2iObjectValue = PersistentValue<V> && std::is_final_v<V> &&
    requires(const V& value, Vector2i& vector) {
        { value.wholeVec2i(vector) } -> std::same_as<bool>;
        { V::wholeVec2iKey } -> std::convertible_to<std::string_view>;
    };

// One array item: its line, the value and the item's end.
template <class V>
void writeItem(ScopedWriter& writer, V& value)
{
    writer.beginArrayItem();
    writeValue(writer, value, true);
    writer.endArrayItem();
}

// The items of an array, one after the other. Runs of values in their vec2i object form go to
// the writer many at once (paths hold hexes by the thousand); any other value, and every value
// where the writer has no such form, is written item by item.
template <class V>
void writeItems(ScopedWriter& writer, V* values, size_t count)
{
    if constexpr (Vec2iObjectValue<V>) {
        constexpr size_t runLength = 64;
        Vector2i run[runLength];
        size_t i = 0;
        while (i < count) {
            const size_t first = i;
            size_t n = 0;
            for (; i < count && n < runLength; ++i, ++n) {
                values[i].preWrite();
                if (!values[i].wholeVec2i(run[n]))
                    break;
            }
            if (n > 0) {
                if (writer.writeVec2iObjectItems(V::staticClassName, V::wholeVec2iKey, run, n)) {
                    for (size_t k = first; k < first + n; ++k)
                        values[k].postWrite();
                } else {
                    for (size_t k = first; k < first + n; ++k)
                        writeItem(writer, values[k]);
                }
            }
            if (i < count && n < runLength) {
                // values[i] stopped the run: its binder's way.
                writeItem(writer, values[i]);
                ++i;
            }
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            writeItem(writer, values[i]);
    }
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
