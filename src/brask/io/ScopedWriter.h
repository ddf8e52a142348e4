#pragma once

#include "brask/io/OutputStream.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"
#include "brask/math/Vector3i.h"
#include "brask/math/Vector4.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vx {

// The writer that the persistence framework drives: labels, scopes, keys and values. It knows
// nothing of objects. `terminated` appends ";" after a value.
class ScopedWriter {
public:
    explicit ScopedWriter(std::shared_ptr<OutputStream> stream);
    virtual ~ScopedWriter() = default;
    ScopedWriter(const ScopedWriter&) = delete;
    ScopedWriter& operator=(const ScopedWriter&) = delete;

    virtual void writeKey(std::string_view name) = 0;
    // "key = value;": the key and the terminated value, which a writer may put in one piece.
    virtual void writeIntField(std::string_view key, int32_t value)
    {
        writeKey(key);
        writeInt(value, true);
    }
    virtual void writeUnsignedField(std::string_view key, uint32_t value)
    {
        writeKey(key);
        writeUnsigned(value, true);
    }
    virtual void writeBoolField(std::string_view key, bool value)
    {
        writeKey(key);
        writeBool(value, true);
    }
    virtual void writeStringField(std::string_view key, std::string_view value)
    {
        writeKey(key);
        writeString(value, true);
    }
    virtual void beginScope();
    virtual void endScope();
    virtual void writeObjectLabel(std::string_view className) = 0;
    virtual void writeDefinedLabel(std::string_view name, bool terminated) = 0;
    virtual void writeComment(std::string_view text) = 0;
    virtual void writeBool(bool value, bool terminated) = 0;
    virtual void writeInt(int32_t value, bool terminated) = 0;
    virtual void writeUnsigned(uint32_t value, bool terminated) = 0;
    virtual void writeFloat(float value, bool terminated) = 0;
    virtual void writeString(std::string_view text, bool terminated) = 0;
    virtual void writeBlob(const uint8_t* bytes, size_t count, bool terminated) = 0;
    virtual void beginArray() = 0;
    virtual void endArray() = 0;
    virtual void beginArrayItem() = 0;
    virtual void endArrayItem() = 0;
    virtual void beginDictionary() = 0;
    virtual void endDictionary() = 0;
    virtual void beginDictionaryItem() = 0;
    virtual void writeEquals() = 0;
    virtual void writeVec2i(const Vector2i& value, bool terminated) = 0;
    virtual void writeVec2(const Vector2& value, bool terminated) = 0;
    virtual void writeVec3i(const Vector3i& value, bool terminated) = 0;
    virtual void writeVec3(const Vector3& value, bool terminated) = 0;
    virtual void writeVec4(const Vector4& value, bool terminated) = 0;
    // An object of the class with the one key holding a vec2i, label to "}", in one piece and in the
    // form the key-by-key writing gives it; false, having written nothing, where the writer has no
    // such form.
    virtual bool writeVec2iObject(std::string_view /*className*/, std::string_view /*key*/, const Vector2i& /*value*/)
    {
        return false;
    }
    // count array items, each such an object holding the next value: what beginArrayItem,
    // writeVec2iObject and endArrayItem put for each, in one step; false, having written nothing,
    // where the writer has no such form.
    virtual bool writeVec2iObjectItems(std::string_view /*className*/, std::string_view /*key*/,
        const Vector2i* /*values*/, size_t /*count*/)
    {
        return false;
    }
    virtual bool isGood() const { return stream_ && stream_->isOpen(); }

    int depth() const { return depth_; }

protected:
    OutputStream& stream() const { return *stream_; }

private:
    int depth_ = 0;
    std::shared_ptr<OutputStream> stream_;
};

} // namespace vx
