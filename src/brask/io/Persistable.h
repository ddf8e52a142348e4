#pragma once

#include <memory>
#include <string>

namespace vx {

class BinderBase;
class ScopedReader;
class ScopedWriter;

// Base of every object read from or written to the text object format. Bound classes (most) let
// their ObjectBinder read and write their keys (see ObjectBinder.h); hand-written classes override
// write and restoreKey. Objects are never made from a class name by a constructor call but as
// clones of the prototype registered with PersistableFactory, so the constructor gives every key
// its default.
class Persistable {
public:
    Persistable() = default;
    Persistable(const Persistable&) = default;
    Persistable& operator=(const Persistable&) = default;
    virtual ~Persistable() = default;

    // Hand-written classes write their label, "{", their keys and "}" unless omitLabel is set.
    // The base writes nothing and answers false.
    virtual bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false);
    // The key-by-key restore: each key goes to restoreKey.
    virtual bool restore(ScopedReader& reader, bool labelRead = false);
    // Reads the value of one of the class's own keys; sets unknownKey for a key it does not know.
    // The base knows no key.
    virtual bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey);
    // After the last key: derive state. False marks the object invalid.
    virtual bool onRestored() { return true; }
    // Before anything is read: reset to defaults. False aborts the restore.
    virtual bool preRestore() { return true; }
    virtual bool postWrite() { return true; }
    virtual bool preWrite() { return true; }
    virtual void setDefinedName(const std::string& name);
    virtual const std::string& getDefinedName() const { return definedName_; }
    // Same as setDefinedName; used by the definition factories.
    virtual void setName(const std::string& name);
    virtual const char* getClassName() const = 0;
    virtual std::unique_ptr<Persistable> clone() const = 0;
    // The clone to be held shared: bound classes make it in one allocation with its count, since
    // the factory makes objects by the thousand for every state read.
    virtual std::shared_ptr<Persistable> sharedClone() const { return clone(); }
    virtual BinderBase* getObjectBinder() const { return nullptr; }
    // Writes the object through its ObjectBinder.
    virtual bool writeFields(ScopedWriter& writer);

    // The bound restore. endOfScope is set (with a true answer) when the reader met the "}" of
    // the enclosing scope where a label was expected: there is no object here.
    bool restoreBound(ScopedReader& reader, bool labelRead, bool& endOfScope);
    // restoreBound with the label still to read; false at the end of a scope.
    bool restoreFromReader(ScopedReader& reader);

    bool isDefined() const { return isDefined_; }
    bool isRestored() const { return restored_; }

protected:
    // The restore of bound classes: restoreBound, false at the end of a scope.
    bool restoreBoundObject(ScopedReader& reader, bool labelRead);
    // The bound restore of the whole object, label to "}", in one step where the reader finds it in
    // its plain written form (classes read in great numbers answer it); false, having read nothing,
    // leaves it to the key-by-key reading. Called after preRestore; onRestored follows.
    virtual bool restoreWhole(ScopedReader& /*reader*/) { return false; }
    // For classes that restore runs of their objects in one step: the mark the bound restore leaves
    // on an object once its onRestored answered.
    void markRestored() { restored_ = true; }

public:
    // The bound write of the whole object, label to "}", in one step in the form the key-by-key
    // writing gives it (classes written in great numbers answer it); false, having written nothing,
    // leaves it to the binder. Called between preWrite and postWrite.
    virtual bool writeWhole(ScopedWriter& /*writer*/) { return false; }

private:
    bool restoreScope(ScopedReader& reader, bool labelRead, bool& endOfScope, bool bound);

    std::string definedName_;
    bool isDefined_ = false;
    bool restored_ = false;
};

} // namespace vx

// For hand-written classes (they override write and restoreKey themselves), inside the class:
// the class name, the clone and the name the factory registers it under. Leaves the access public.
#define VX_PERSISTABLE_HANDWRITTEN(Class)                                                                  \
public:                                                                                                    \
    static constexpr const char* staticClassName = #Class;                                                 \
    const char* getClassName() const override { return #Class; }                                           \
    std::unique_ptr<::vx::Persistable> clone() const override { return std::make_unique<Class>(*this); }
