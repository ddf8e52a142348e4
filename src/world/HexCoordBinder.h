#pragma once

#include "brask/io/FieldBinder.h"
#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"

#include <vector>

namespace vx {

// The text form of a hex position, "object HexCoord { hex = vec2i(x, y); }", for the HexCoord
// members of bound classes. A coordinate read without its "hex" key keeps the position it had.
class HexCoordText : public Persistable {
public:
    // HexCoord's name, not this class's own, so that the text shows a HexCoord object.
    static constexpr const char* staticClassName = "HexCoord";

    HexCoordText() = default;
    explicit HexCoordText(const HexCoord& c) : hex(c.x, c.y) {}

    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HexCoordText>(*this); }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<HexCoordText>::instance(); }
    // Both flags are ignored; the call goes straight to writeFields.
    bool write(ScopedWriter& writer, bool = false, bool = false) override { return writeFields(writer); }
    bool restore(ScopedReader& reader, bool labelRead = false) override
    {
        return restoreBoundObject(reader, labelRead);
    }
    static void bindFields(ObjectBinder<HexCoordText>& b) { b.bind("hex", &HexCoordText::hex); }

    HexCoord coord() const { return HexCoord(hex.x, hex.y); }

    Vector2i hex;
};

// One HexCoord member.
template <class T>
class HexCoordBinder : public FieldBinder<T> {
public:
    HexCoordBinder(const char* key, HexCoord T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        writer.writeKey(this->key());
        HexCoordText text(this->object(o).*member_);
        BinderSupport::writeNested(writer, text);
        return true;
    }

    bool restore(const std::string& key, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        if (!this->isKey(key))
            return false;
        // Starts from the member's present position, which is what survives when the object has no
        // "hex" key.
        HexCoordText text(this->object(o).*member_);
        bool end = false;
        // An end in place of an object counts as an error here, since a single member has no
        // enclosing array to close.
        readError = !text.restoreBound(reader, false, end) || end;
        if (!readError)
            this->object(o).*member_ = text.coord();
        return true;
    }

private:
    HexCoord T::*member_;
};

// A vector of HexCoord: nothing while empty, else "array" and one coordinate object per element.
template <class T>
class HexCoordVectorBinder : public FieldBinder<T> {
public:
    HexCoordVectorBinder(const char* key, std::vector<HexCoord> T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        const std::vector<HexCoord>& values = this->object(o).*member_;
        // An empty vector leaves no key in the text at all, and still counts as a successful
        // write.
        if (values.empty())
            return true;
        writer.writeKey(this->key());
        writer.beginArray();
        for (const HexCoord& value : values) {
            writer.beginArrayItem();
            HexCoordText text(value);
            BinderSupport::writeNested(writer, text);
            writer.endArrayItem();
        }
        writer.endArray();
        return true;
    }

    bool restore(const std::string& key, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        // The return value says only whether the key belongs to this member; a failed element is
        // reported through readError, with true returned.
        readError = false;
        if (!this->isKey(key))
            return false;
        bool end = false;
        if (!reader.readArrayStart(end) || end)
            return true;
        std::vector<HexCoord>& values = this->object(o).*member_;
        // The elements read replace the old contents instead of adding to them.
        values.clear();
        for (;;) {
            // A new object for each element, so none inherits the position of the one before it.
            HexCoordText text;
            if (!text.restoreBound(reader, false, end)) {
                Trace::print("error reading value");
                readError = true;
                return true;
            }
            // The end of the array is found by trying to read one more element, so it must be
            // tested before anything is appended. An array of two hexes takes three passes.
            if (end)
                return true;
            values.push_back(text.coord());
        }
    }

private:
    std::vector<HexCoord> T::*member_;
};

} // namespace vx
