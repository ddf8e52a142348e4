/*
 * Picks the writer and reader calls for a value type at compile time, so that templates over
 * values need no branch on the type. The primary template is only declared: a type without a
 * specialization has no read or write, and PlainValue turns that into a test. The flag t asks for
 * the terminator, and end is handed on to the reader, so a true result may mean the scope closed
 * and no value was read.
 */
#pragma once

#include "brask/io/Persistable.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace vx {

// How one plain value type is written and read: the writer and reader operations that match it.
template <class V>
struct ValueIo;

template <>
struct ValueIo<bool> {
    static void write(ScopedWriter& w, const bool& v, bool t) { w.writeBool(v, t); }
    static bool read(ScopedReader& r, bool& v, bool& end, bool t) { return r.readBool(v, end, t); }
};

template <>
struct ValueIo<int32_t> {
    static void write(ScopedWriter& w, const int32_t& v, bool t) { w.writeInt(v, t); }
    static bool read(ScopedReader& r, int32_t& v, bool& end, bool t) { return r.readInt(v, end, t); }
};

template <>
struct ValueIo<uint32_t> {
    static void write(ScopedWriter& w, const uint32_t& v, bool t) { w.writeUnsigned(v, t); }
    static bool read(ScopedReader& r, uint32_t& v, bool& end, bool t) { return r.readUnsigned(v, end, t); }
};

// Written and read as an unsigned value, stored in 16 bits.
template <>
struct ValueIo<uint16_t> {
    // The value widens to 32 bits without loss.
    static void write(ScopedWriter& w, const uint16_t& v, bool t) { w.writeUnsigned(v, t); }
    static bool read(ScopedReader& r, uint16_t& v, bool& end, bool t)
    {
        // Starts as v, so that when the reader meets the closing brace and leaves wide untouched,
        // v gets its own value back.
        uint32_t wide = v;
        if (!r.readUnsigned(wide, end, t))
            return false;
        // Only the low 16 bits are kept: 65537 becomes 1. A failed read returns before this and
        // leaves v as it was.
        v = static_cast<uint16_t>(wide);
        return true;
    }
};

template <>
struct ValueIo<float> {
    static void write(ScopedWriter& w, const float& v, bool t) { w.writeFloat(v, t); }
    static bool read(ScopedReader& r, float& v, bool& end, bool t) { return r.readFloat(v, end, t); }
};

template <>
struct ValueIo<std::string> {
    // The string goes to the writer as a view, with no copy made here.
    static void write(ScopedWriter& w, const std::string& v, bool t) { w.writeString(v, t); }
    static bool read(ScopedReader& r, std::string& v, bool& end, bool t) { return r.readString(v, end, t); }
};

template <>
struct ValueIo<Vector2> {
    static void write(ScopedWriter& w, const Vector2& v, bool t) { w.writeVec2(v, t); }
    static bool read(ScopedReader& r, Vector2& v, bool& end, bool t) { return r.readVec2(v, end, t); }
};

template <>
struct ValueIo<Vector2i> {
    static void write(ScopedWriter& w, const Vector2i& v, bool t) { w.writeVec2i(v, t); }
    static bool read(ScopedReader& r, Vector2i& v, bool& end, bool t) { return r.readVec2i(v, end, t); }
};

template <>
struct ValueIo<Vector3> {
    static void write(ScopedWriter& w, const Vector3& v, bool t) { w.writeVec3(v, t); }
    static bool read(ScopedReader& r, Vector3& v, bool& end, bool t) { return r.readVec3(v, end, t); }
};

template <>
struct ValueIo<Vector3i> {
    static void write(ScopedWriter& w, const Vector3i& v, bool t) { w.writeVec3i(v, t); }
    static bool read(ScopedReader& r, Vector3i& v, bool& end, bool t) { return r.readVec3i(v, end, t); }
};

template <>
struct ValueIo<Vector4> {
    static void write(ScopedWriter& w, const Vector4& v, bool t) { w.writeVec4(v, t); }
    static bool read(ScopedReader& r, Vector4& v, bool& end, bool t) { return r.readVec4(v, end, t); }
};

// For a type without a specialization the read call does not compile, which makes the concept
// false instead of raising an error. Only read is tested, so a new specialization must bring its
// own matching write, and must be declared before the concept is first asked about its type.
template <class V>
concept PlainValue = requires(ScopedReader& r, V& v, bool& end) { ValueIo<V>::read(r, v, end, true); };

// Holds for Persistable itself and for classes that derive from it publicly and unambiguously.
template <class V>
concept PersistentValue = std::derived_from<V, Persistable>;

} // namespace vx
