#pragma once

#include "brask/Trace.h"
#include "brask/io/FieldBinder.h"
#include "brask/io/PtrCollection.h"

#include <map>
#include <memory>
#include <vector>

namespace vx {

// Dictionaries: always written (an empty map still writes its key), one "key = value" line per
// entry. A value that is not a dictionary leaves the map as it was; a later entry with the same
// key replaces an earlier one.
//
// Value policies: how one dictionary value is written and read.
namespace MapValues {

// Plain or persistent values (MapBinder).
template <class V>
struct Values {
    using Value = V;
    static void write(ScopedWriter& writer, V& value) { BinderSupport::writeValue(writer, value, true); }
    enum class Read { Ok, End, Failed };
    static Read read(ScopedReader& reader, V& value)
    {
        bool end = false;
        if (!BinderSupport::readValue(reader, value, end, true) || end) {
            Trace::print("error reading dictonary value");
            return Read::Failed;
        }
        return Read::Ok;
    }
};

// Shared pointers to persistent objects (MapPtrBinder); "}" in place of the label ends the
// dictionary.
template <class U>
struct Pointers {
    using Value = std::shared_ptr<U>;
    static void write(ScopedWriter& writer, Value& value)
    {
        if (value)
            BinderSupport::writeNested(writer, *value);
    }
    enum class Read { Ok, End, Failed };
    static Read read(ScopedReader& reader, Value& value)
    {
        std::shared_ptr<Persistable> created;
        switch (BinderSupport::readPointee(
            reader, PersistableFactory::isA<U>, BinderSupport::PointeeStyle::MapValue, created)) {
        case BinderSupport::PointeeResult::End:
            return Read::End;
        case BinderSupport::PointeeResult::Failed:
            return Read::Failed;
        case BinderSupport::PointeeResult::Read:
            break;
        }
        value = std::dynamic_pointer_cast<U>(created);
        return Read::Ok;
    }
};

// Arrays of shared pointers to persistent objects (MapPtrVectorBinder).
template <class U>
struct PointerArrays {
    using Value = std::vector<std::shared_ptr<U>>;
    static void write(ScopedWriter& writer, Value& value) { PtrCollection::write(writer, value); }
    enum class Read { Ok, End, Failed };
    static Read read(ScopedReader& reader, Value& value)
    {
        bool end = false;
        if (!reader.readArrayStart(end) || end) {
            Trace::print("error reading dictonary value");
            return Read::Failed;
        }
        return PtrCollection::readElements<U>(reader, value, BinderSupport::PointeeStyle::Collection) ? Read::Ok
                                                                                                       : Read::Failed;
    }
};

} // namespace MapValues

template <class T, class K, class Policy>
class DictionaryBinder : public FieldBinder<T> {
public:
    using Map = std::map<K, typename Policy::Value>;

    DictionaryBinder(const char* key, Map T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        writer.writeKey(this->key());
        writer.beginDictionary();
        for (auto& [key, value] : this->object(o).*member_) {
            writer.beginDictionaryItem();
            K keyCopy = key;
            BinderSupport::writeValue(writer, keyCopy, false);
            writer.writeEquals();
            Policy::write(writer, value);
        }
        writer.endDictionary();
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        bool end = false;
        if (!reader.readDictionaryStart(end) || end)
            return true;
        Map& map = this->object(o).*member_;
        map.clear();
        for (;;) {
            K entryKey{};
            if (!BinderSupport::readValue(reader, entryKey, end, false)) {
                Trace::print("error reading key");
                readError = true;
                return true;
            }
            if (end)
                return true;
            if (!reader.readEquals()) {
                Trace::print("expecting = in dictionary");
                readError = true;
                return true;
            }
            typename Policy::Value value{};
            switch (Policy::read(reader, value)) {
            case Policy::Read::End:
                return true;
            case Policy::Read::Failed:
                readError = true;
                return true;
            case Policy::Read::Ok:
                break;
            }
            map.insert_or_assign(std::move(entryKey), std::move(value));
        }
    }

private:
    Map T::*member_;
};

// A map from K (int, string or a persistent key) to V (int, string, Vector2i or a persistent value).
template <class T, class K, class V>
using MapBinder = DictionaryBinder<T, K, MapValues::Values<V>>;
// A map from K to shared pointers to U.
template <class T, class K, class U>
using MapPtrBinder = DictionaryBinder<T, K, MapValues::Pointers<U>>;
// A map from K to vectors of shared pointers to U.
template <class T, class K, class U>
using MapPtrVectorBinder = DictionaryBinder<T, K, MapValues::PointerArrays<U>>;

} // namespace vx
