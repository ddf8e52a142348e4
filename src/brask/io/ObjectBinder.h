#pragma once

// How a class becomes persistent (bound to keys of the text object format):
//
//   // Unit.h
//   #include "brask/io/ObjectBinder.h"
//
//   class Unit : public GameObject {            // GameObject: itself a bound Persistable
//       VX_PERSISTABLE(Unit)                     // class name, clone, binder, bound write/restore
//   public:
//       template <vx::BinderOf<Unit> Binder>
//       static void bindFields(Binder& b)
//       {
//           b.bind("name", &Unit::name)                      // plain values
//            .bind("position", &Unit::position)              // Vector2i, Vector3, ...
//            .bind("weapon", &Unit::weapon, vx::overrideKey) // shared_ptr<Weapon>: also written
//                                                            // for defined objects
//            .bind("buffs", &Unit::buffs)                    // vector<shared_ptr<UnitBuff>>
//            .bind("path", &Unit::path)                      // vector<HexCoord> (embedded values)
//            .bindEnum("type", &Unit::type, unitTypeName, unitTypeFromName)
//            .template base<GameObject>();                   // inherit GameObject's keys
//       }
//       std::string name;
//       ...
//   };
//
//   // Unit.cpp
//   VX_DEFINE_PERSISTABLE(Unit)     // its clone and binder, compiled here alone
//   VX_REGISTER_PERSISTABLE(Unit)   // prototype registered during static initialisation
//
// Keys are written in the order they are bound, the class's own keys before its bases'. The
// constructor gives every key its default. Override preRestore / onRestored / preWrite / postWrite
// where the class needs them. Programs must link their libraries whole-archive
// ($<LINK_LIBRARY:WHOLE_ARCHIVE,...>) or the linker drops the registrations.

#include "brask/StringUtils.h"
#include "brask/io/Binder.h"
#include "brask/io/BinderBase.h"
#include "brask/io/EnumBinder.h"
#include "brask/io/MapBinder.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/PtrSequenceBinder.h"
#include "brask/io/SmartPtrBinder.h"
#include "brask/io/VectorBinder.h"

#include <concepts>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vx {

// Third argument of bind: the key is written for defined objects too.
inline constexpr bool overrideKey = true;

namespace BinderKinds {

template <class V>
struct SharedPtr : std::false_type {};
template <class U>
struct SharedPtr<std::shared_ptr<U>> : std::true_type {
    using Element = U;
};

template <class V>
struct Sequence : std::false_type {};
template <class X>
struct Sequence<std::vector<X>> : std::true_type {
    using Element = X;
    static constexpr bool isList = false;
};
template <class X>
struct Sequence<std::list<X>> : std::true_type {
    using Element = X;
    static constexpr bool isList = true;
};

template <class V>
struct Map : std::false_type {};
template <class K, class X>
struct Map<std::map<K, X>> : std::true_type {
    using Key = K;
    using Value = X;
};

} // namespace BinderKinds

// The table of field binders of one bound class T, built once on first use and never freed; it
// also refers to the ObjectBinders of T's persistent bases.
template <class T>
class ObjectBinder : public BinderBase {
public:
    static ObjectBinder& instance()
    {
        static ObjectBinder* const binder = [] {
            auto* made = new ObjectBinder();
            if constexpr (requires { T::bindFields(*made); })
                T::bindFields(*made);
            made->flattenKeys();
            return made;
        }();
        return *binder;
    }

    // Binds a key to a member; the binder family follows from the member's type.
    template <class V>
    ObjectBinder& bind(const char* key, V T::*member, bool override = false)
    {
        using namespace BinderKinds;
        if constexpr (SharedPtr<V>::value) {
            return add(std::make_unique<SmartPtrBinder<T, typename SharedPtr<V>::Element>>(key, member, override));
        } else if constexpr (Sequence<V>::value) {
            using X = typename Sequence<V>::Element;
            if constexpr (SharedPtr<X>::value) {
                using U = typename SharedPtr<X>::Element;
                if constexpr (Sequence<V>::isList)
                    return add(std::make_unique<PtrListBinder<T, U>>(key, member, override));
                else
                    return add(std::make_unique<PtrVectorBinder<T, U>>(key, member, override));
            } else {
                static_assert(!Sequence<V>::isList, "lists hold shared pointers");
                return add(std::make_unique<VectorBinder<T, X>>(key, member, override));
            }
        } else if constexpr (Map<V>::value) {
            using K = typename Map<V>::Key;
            using X = typename Map<V>::Value;
            if constexpr (SharedPtr<X>::value)
                return add(std::make_unique<MapPtrBinder<T, K, typename SharedPtr<X>::Element>>(key, member, override));
            else if constexpr (Sequence<X>::value)
                return add(std::make_unique<MapPtrVectorBinder<T, K,
                        typename SharedPtr<typename Sequence<X>::Element>::Element>>(key, member, override));
            else
                return add(std::make_unique<MapBinder<T, K, X>>(key, member, override));
        } else {
            static_assert(PlainValue<V> || PersistentValue<V>, "no binder for this member type");
            return add(std::make_unique<Binder<T, V>>(key, member, override));
        }
    }

    template <class E>
    ObjectBinder& bindEnum(const char* key, E T::*member, typename EnumBinder<T, E>::ToName toName,
        typename EnumBinder<T, E>::FromName fromName, bool override = false)
    {
        return add(std::make_unique<EnumBinder<T, E>>(key, member, toName, fromName, override));
    }

    // As above; a name that parses to no value leaves the member unchanged.
    template <class E>
    ObjectBinder& bindEnum(const char* key, E T::*member, typename EnumBinder<T, E>::ToName toName,
        typename EnumBinder<T, E>::ParseName parseName, bool override = false)
    {
        return add(std::make_unique<EnumBinder<T, E>>(key, member, toName, parseName, override));
    }

    // Appends the ObjectBinder of a persistent base class.
    template <class B>
    ObjectBinder& base()
    {
        static_assert(std::is_base_of_v<B, T>);
        bases_.push_back(&ObjectBinder<B>::instance());
        return *this;
    }

    // Appends a field binder made by hand (a special table binder, for example); in bindFields only,
    // before the key table is made.
    ObjectBinder& add(std::unique_ptr<BinderBase> field)
    {
        if (const char* key = field->fieldKey())
            keys_.emplace(key, fields_.size());
        else
            keysOnly_ = false;
        fields_.push_back(std::move(field));
        return *this;
    }

    const char* className() const { return T::staticClassName; }

    bool write(ScopedWriter& writer, Persistable& object, bool base) override
    {
        if (base) {
            if (!hasValue(object, false))
                writer.writeComment(className());
            writeParts(writer, object);
            return true;
        }
        object.preWrite();
        if (object.isDefined()) {
            const bool has = hasValue(object, true);
            writer.writeDefinedLabel(object.getDefinedName(), !has);
            if (!has) {
                object.postWrite();
                return true;
            }
        } else {
            writer.writeObjectLabel(className());
        }
        writer.beginScope();
        writeParts(writer, object);
        writer.endScope();
        object.postWrite();
        return true;
    }

    bool restore(std::string_view key, ScopedReader& reader, Persistable& object, bool& readError) override
    {
        readError = false;
        if (!slots_.empty()) {
            // One look-up for the class and all its bases: the fields to ask, in the order below.
            for (size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
                const KeySlot& slot = slots_[i];
                if (slot.fields.empty())
                    return false;
                if (!sameText(slot.key, key))
                    continue;
                for (BinderBase* field : slot.fields) {
                    if (field->restoreOwnKey(key, reader, object, readError))
                        return true;
                }
                return false;
            }
        }
        if (keysOnly_) {
            // Each field takes its own key only: the first field of that key is the one to ask.
            const auto found = keys_.find(key);
            if (found != keys_.end() && fields_[found->second]->restoreOwnKey(key, reader, object, readError))
                return true;
        } else {
            for (const auto& field : fields_) {
                if (field->restore(key, reader, object, readError))
                    return true;
            }
        }
        for (BinderBase* b : bases_) {
            if (b->restore(key, reader, object, readError))
                return true;
        }
        return false;
    }

    bool hasValue(const Persistable& object, bool withBases) const override
    {
        for (const auto& field : fields_) {
            if (field->isEligible(object) && field->hasValue(object, false))
                return true;
        }
        if (withBases) {
            for (BinderBase* b : bases_) {
                if (b->hasValue(object, true))
                    return true;
            }
        }
        return false;
    }

    bool collectKeyedFields(std::vector<std::pair<std::string_view, BinderBase*>>& out) const override
    {
        if (!keysOnly_)
            return false;
        for (const auto& field : fields_) {
            const std::string_view key = field->fieldKey();
            if (fields_[keys_.at(key)].get() == field.get())
                out.emplace_back(key, field.get());
        }
        for (const BinderBase* b : bases_) {
            if (!b->collectKeyedFields(out))
                return false;
        }
        return true;
    }

private:
    ObjectBinder() = default;

    // Where every field of the class and of its bases takes its own key only, each key is looked up
    // once: its fields in the order restore asks them (the class's first field of the key, then
    // each base's in turn), instead of one look-up per class. The bases are complete by then.
    // The keys sit in an open-addressed table of at least twice their number, found by a hash of
    // their length and three of their bytes: cheaper than hashing whole keys.
    void flattenKeys()
    {
        std::vector<std::pair<std::string_view, BinderBase*>> keyed;
        if (!collectKeyedFields(keyed) || keyed.empty())
            return;
        size_t size = 4;
        while (size < 2 * keyed.size())
            size *= 2;
        slots_.resize(size);
        for (const auto& [key, field] : keyed) {
            size_t i = slotOf(key);
            while (!slots_[i].fields.empty() && slots_[i].key != key)
                i = (i + 1) & (size - 1);
            slots_[i].key = key;
            slots_[i].fields.push_back(field);
        }
    }

    size_t slotOf(std::string_view key) const
    {
        size_t hash = key.size() * 131;
        if (!key.empty()) {
            hash += static_cast<unsigned char>(key.front()) * 31u + static_cast<unsigned char>(key[key.size() / 2]) * 7u +
                static_cast<unsigned char>(key.back());
        }
        return hash & (slots_.size() - 1);
    }

    struct KeySlot {
        std::string_view key;
        std::vector<BinderBase*> fields; // empty: a free slot
    };

    void writeParts(ScopedWriter& writer, Persistable& object)
    {
        for (const auto& field : fields_) {
            if (field->isEligible(object))
                field->write(writer, object, false);
        }
        for (BinderBase* b : bases_)
            b->write(writer, object, true);
    }

    std::vector<BinderBase*> bases_;
    std::vector<std::unique_ptr<BinderBase>> fields_;
    // Key -> index of the first field binder of that key; used while every field has its key.
    std::unordered_map<std::string_view, size_t> keys_;
    bool keysOnly_ = true;
    // Every key of the class and its bases with its fields, where flattenKeys could make it.
    std::vector<KeySlot> slots_;
};

// The binder of exactly T. A bindFields written in a class's header is a template over it: its body
// is then compiled only where the binder is made (VX_DEFINE_PERSISTABLE), not in every file that
// includes the class; and a derived class without a bindFields of its own does not take its base's.
template <class B, class T>
concept BinderOf = std::same_as<B, ObjectBinder<T>>;

} // namespace vx

// Inside a bound class: its name, clone, ObjectBinder and the bound write and restore. Leaves the
// access public. The clone and the binder are defined once, in the class's .cpp file, by
// VX_DEFINE_PERSISTABLE: defined here, every file that includes the class would instantiate its
// copy constructor and its whole binder again.
#define VX_PERSISTABLE(Class)                                                                              \
public:                                                                                                    \
    static constexpr const char* staticClassName = #Class;                                                 \
    const char* getClassName() const override { return #Class; }                                           \
    std::unique_ptr<::vx::Persistable> clone() const override;                                             \
    std::shared_ptr<::vx::Persistable> sharedClone() const override;                                      \
    ::vx::BinderBase* getObjectBinder() const override;                                                    \
    bool write(::vx::ScopedWriter& writer, bool = false, bool = false) override { return writeFields(writer); } \
    bool restore(::vx::ScopedReader& reader, bool labelRead = false) override                              \
    {                                                                                                      \
        return restoreBoundObject(reader, labelRead);                                                      \
    }

// In the .cpp file of a class declared with VX_PERSISTABLE, at namespace scope (beside its
// VX_REGISTER_PERSISTABLE where it has one). A class derived from Class with a clone of its own
// but no VX_PERSISTABLE gets its shared clone from that clone.
#define VX_DEFINE_PERSISTABLE(Class)                                                                       \
    std::unique_ptr<::vx::Persistable> Class::clone() const { return std::make_unique<Class>(*this); }    \
    std::shared_ptr<::vx::Persistable> Class::sharedClone() const                                          \
    {                                                                                                      \
        if (typeid(*this) != typeid(Class))                                                                \
            return clone();                                                                                \
        return std::make_shared<Class>(*this);                                                             \
    }                                                                                                      \
    ::vx::BinderBase* Class::getObjectBinder() const { return &::vx::ObjectBinder<Class>::instance(); }
