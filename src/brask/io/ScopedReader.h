#pragma once

#include "brask/io/InputStream.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"
#include "brask/math/Vector3i.h"
#include "brask/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vx {

// The reader that the persistence framework drives: label, then key after key, each value read in
// the form its field binder expects. The format is not self-describing.
//
// `end` out-parameters are set when the operation met the closing "}" of the current scope instead
// of a value (the operation then answers true). `terminated` asks for a ";" after the value.
class ScopedReader {
public:
    explicit ScopedReader(std::shared_ptr<InputStream> stream);
    virtual ~ScopedReader() = default;
    ScopedReader(const ScopedReader&) = delete;
    ScopedReader& operator=(const ScopedReader&) = delete;

    virtual void enterScope() { ++depth_; }
    virtual void leaveScope() { --depth_; }

    virtual bool readKey(std::string& key, bool& end) = 0;
    // readKey with the key as a view: into bytes that stay as long as the reader's stream where
    // the reader finds the key there, else into `storage`. Valid while both are. Objects read key
    // after key, and a view costs none of them a copy.
    virtual bool readKeyView(std::string_view& key, std::string& storage, bool& end);
    virtual bool readWord(std::string& text) = 0;
    virtual bool readLabel(std::string& name, bool& isDefined, bool& end) = 0;
    virtual bool readBool(bool& value, bool& end, bool terminated) = 0;
    virtual bool readInt(int32_t& value, bool& end, bool terminated) = 0;
    virtual bool readUnsigned(uint32_t& value, bool& end, bool terminated) = 0;
    virtual bool readFloat(float& value, bool& end, bool terminated) = 0;
    virtual bool readString(std::string& value, bool& end, bool terminated) = 0;
    virtual bool readBlobSize(int32_t& size, bool& end) = 0;
    // Decodes base64 data into buffer (at most size bytes). Not terminated: the data is decoded by
    // the next token read, so buffer must outlive it.
    virtual bool readBlobData(uint8_t* buffer, int32_t size, bool terminated) = 0;
    virtual bool readArrayStart(bool& end) = 0;
    virtual bool readVec2(Vector2& value, bool& end, bool terminated) = 0;
    virtual bool readVec2i(Vector2i& value, bool& end, bool terminated) = 0;
    virtual bool readVec3i(Vector3i& value, bool& end, bool terminated) = 0;
    virtual bool readVec3(Vector3& value, bool& end, bool terminated) = 0;
    virtual bool readVec4(Vector4& value, bool& end, bool terminated) = 0;
    virtual bool readEquals() = 0;
    virtual bool readDictionaryStart(bool& end) = 0;
    // A whole object of one vec2i field, "object className { key = vec2i(x, y); }", in one step
    // when the reader finds it in the plain form the writer gives it: value set and true, the
    // closing "}" read. False, having read nothing, for anything else.
    virtual bool takeVec2iObject(std::string_view /*className*/, std::string_view /*key*/, Vector2i& /*value*/)
    {
        return false;
    }
    // A run of such objects one after another, each in exactly the bytes of the run's first one but
    // for its numbers (the writer's form, as takeVec2iObject takes it): their values, the closing
    // "}" of the last one read. Stops before anything else, having read none of it, so that the
    // object-by-object reading takes over there. The values hold until the next read.
    virtual std::span<const Vector2i> takeVec2iObjects(std::string_view /*className*/, std::string_view /*key*/)
    {
        return {};
    }
    // The "}" that closes the current scope, where the reader finds it next in the plain form the
    // writer gives it: read as a value read meets it (the scope left), and true. False, having
    // read nothing, for anything else.
    virtual bool takeScopeEnd() { return false; }
    // Passes over the value of a key the object does not know; afterwards the next token is the
    // next key or the "}" that closes the object.
    virtual bool skipValue() = 0;
    // "{" (enters the scope) or ";" (empty: the object has no body).
    virtual bool readScopeStart(bool& empty) = 0;
    virtual bool expectKey(const std::string& name, bool& end);
    virtual bool expectKey(const std::string& name);
    virtual bool isGood() const { return stream_ && stream_->isOpen(); }
    virtual int lineNumber() const { return -1; }
    virtual std::string sourceName() const { return "unknown"; }

    // readArrayStart that is true only when the array start was read.
    bool expectArrayStart();
    // readString with the terminator, true only when a value was read.
    bool expectString(std::string& value);

    // Set for readers of ".bp2" documents, which are always filled through the binders.
    bool isBp2() const { return bp2_; }
    void setBp2(bool bp2) { bp2_ = bp2; }
    int depth() const { return depth_; }
    // Set for texts that came from outside (the network): their faults are traced, never raised
    // as assertions.
    bool isFromOutside() const { return fromOutside_; }
    void setFromOutside(bool fromOutside) { fromOutside_ = fromOutside; }

protected:
    const std::shared_ptr<InputStream>& stream() const { return stream_; }

private:
    bool bp2_ = false;
    bool fromOutside_ = false;
    int depth_ = 0;
    std::shared_ptr<InputStream> stream_;
};

} // namespace vx
