/*
 * Holds the default behaviour for writing and restoring objects. writeFields hands the writing to
 * the class's binder, while both ways of restoring run through restoreScope, whose bound flag
 * decides who receives the keys. There preRestore comes first, then the label, the scope start and
 * the keys, and onRestored last. A failure stops the reading where it is, and keys already read
 * stay in the object.
 */
#include "brask/io/Persistable.h"

#include "brask/Trace.h"
#include "brask/io/BinderBase.h"
#include "brask/io/DeferredRestoreHooks.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"

namespace vx {

namespace {

void traceLocation(const ScopedReader& reader)
{
    Trace::print("[%s:%d]", reader.sourceName().c_str(), reader.lineNumber());
}

} // namespace

bool Persistable::write(ScopedWriter&, bool, bool)
{
    return false;
}

bool Persistable::restoreKey(const std::string&, ScopedReader&, bool& unknownKey)
{
    // The false answer makes restoreScope abort with a read error. It looks at unknownKey only
    // after a true answer, so an override that wants a key skipped must set unknownKey and return
    // true.
    unknownKey = false;
    return false;
}

void Persistable::setDefinedName(const std::string& name)
{
    // Even an empty name marks the object as defined, and ObjectBinder::write then labels it by
    // this name instead of its class.
    definedName_ = name;
    isDefined_ = true;
}

void Persistable::setName(const std::string& name)
{
    setDefinedName(name);
}

bool Persistable::writeFields(ScopedWriter& writer)
{
    BinderBase* binder = getObjectBinder();
    // The false argument marks this as a whole object, not a base part, so the binder writes label
    // and scope too.
    return binder && binder->write(writer, *this, false);
}

bool Persistable::restoreBound(ScopedReader& reader, bool labelRead, bool& endOfScope)
{
    return restoreScope(reader, labelRead, endOfScope, true);
}

bool Persistable::restoreFromReader(ScopedReader& reader)
{
    bool end = false;
    // restoreBound answers true when it meets the enclosing "}", but no object was read then, so
    // the answer becomes false here.
    return restoreBound(reader, false, end) && !end;
}

bool Persistable::restoreBoundObject(ScopedReader& reader, bool labelRead)
{
    bool end = false;
    return restoreBound(reader, labelRead, end) && !end;
}

bool Persistable::restore(ScopedReader& reader, bool labelRead)
{
    bool end = false;
    // The unbound loop already treats a scope end as a failure, so end needs no check.
    return restoreScope(reader, labelRead, end, false);
}

// The two restore loops: bound (keys go to the binder; failures add a location line; "}" in place
// of the label means "no object here") and key by key (keys go to restoreKey).
bool Persistable::restoreScope(ScopedReader& reader, bool labelRead, bool& endOfScope, bool bound)
{
    endOfScope = false;
    auto fail = [&](const char* message) {
        Trace::print("%s", message);
        if (bound)
            traceLocation(reader);
        return false;
    };
    if (!preRestore()) {
        Trace::print("pre-restore failed for %s", getClassName());
        if (bound)
            traceLocation(reader);
        return false;
    }
    // An object filled from its definition gets its hook after the keys that follow the name.
    const bool hookDeferred = DeferredRestoreHooks::instance()->isDeferred(*this);
    const auto restored = [&] {
        // restored_ stays unset on this path because the hook has not run.
        if (hookDeferred)
            return true;
        if (!onRestored()) {
            Trace::print("object %s invalid after restore", getClassName());
            if (bound)
                traceLocation(reader);
            return false;
        }
        restored_ = true;
        return true;
    };
    // Tried only while the label is unread, since the one-step form starts at the label. A false
    // answer has consumed nothing, so the reading below starts from the same place.
    if (bound && !labelRead && restoreWhole(reader))
        return restored();
    if (!labelRead) {
        if (!reader.isGood()) {
            Trace::print("invalid reader");
            return false;
        }
        std::string label;
        bool defined = false;
        if (!reader.readLabel(label, defined, endOfScope) || (endOfScope && !bound))
            return fail("failed reading label");
        if (endOfScope)
            return true;
        if (defined)
            return fail("invalid restore of defined object - must be done dynamically with persistablefactory");
        // The object already exists, so only its own class name fits; a label naming a derived
        // class is refused.
        if (label != getClassName()) {
            Trace::print("incorrect label %s expecting %s", label.c_str(), getClassName());
            if (bound)
                traceLocation(reader);
            return false;
        }
    }
    bool empty = false;
    if (!reader.readScopeStart(empty))
        return fail("inc scope not found");
    if (empty) {
        if (hookDeferred)
            return true;
        if (!onRestored())
            return fail("object is invalid after restoring no data");
        restored_ = true;
        return true;
    }
    // Without a binder every key counts as unknown and its value is skipped.
    BinderBase* binder = bound ? getObjectBinder() : nullptr;
    // One key string for the whole object, where the reader needs one: long keys keep its storage.
    // The bound restore reads each key as a view, which stays valid while its value is read.
    std::string keyStorage;
    std::string_view key;
    while (reader.isGood()) {
        bool end = false;
        const bool keyRead = bound ? reader.readKeyView(key, keyStorage, end) : reader.readKey(keyStorage, end);
        if (!keyRead)
            return fail("error reading key");
        if (end)
            return restored();
        bool known = false;
        if (bound) {
            bool readError = false;
            // readError counts only together with a true answer: the key was recognised but its
            // value could not be read.
            known = binder && binder->restore(key, reader, *this, readError);
            if (known && readError) {
                Trace::print("error reading data on key %.*s line %d -- aborting restore", static_cast<int>(key.size()),
                    key.data(), reader.lineNumber());
                traceLocation(reader);
                return false;
            }
        } else {
            // Lets the skip message below print the key for both kinds of restore.
            key = keyStorage;
            bool unknownKey = false;
            if (!restoreKey(keyStorage, reader, unknownKey)) {
                Trace::print("error reading data on key %s [%s:%d] -- aborting restore", keyStorage.c_str(),
                    reader.sourceName().c_str(), reader.lineNumber());
                return false;
            }
            known = !unknownKey;
        }
        if (!known) {
            Trace::print("skipping unknown key %.*s for class %s [%s:%d]", static_cast<int>(key.size()), key.data(),
                getClassName(), reader.sourceName().c_str(), reader.lineNumber());
            // A value that cannot even be skipped leaves no place to go on from.
            if (!reader.skipValue())
                return false;
        }
    }
    // Reached when the reader goes bad between keys; onRestored is not called.
    return false;
}

} // namespace vx
