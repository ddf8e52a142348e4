#include "brask/io/Persistable.h"

#include "brask/Trace.h"
#include "brask/io/BinderBase.h"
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
    unknownKey = false;
    return false;
}

void Persistable::setDefinedName(const std::string& name)
{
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
    return binder && binder->write(writer, *this, false);
}

bool Persistable::restoreBound(ScopedReader& reader, bool labelRead, bool& endOfScope)
{
    endOfScope = false;
    if (!preRestore()) {
        Trace::print("pre-restore failed for %s", getClassName());
        traceLocation(reader);
        return false;
    }
    if (!labelRead) {
        if (!reader.isGood()) {
            Trace::print("invalid reader");
            return false;
        }
        std::string label;
        bool defined = false;
        if (!reader.readLabel(label, defined, endOfScope)) {
            Trace::print("failed reading label");
            traceLocation(reader);
            return false;
        }
        if (endOfScope)
            return true;
        if (defined) {
            Trace::print("invalid restore of defined object - must be done dynamically with persistablefactory");
            traceLocation(reader);
            return false;
        }
        if (label != getClassName()) {
            Trace::print("incorrect label %s expecting %s", label.c_str(), getClassName());
            traceLocation(reader);
            return false;
        }
    }
    bool empty = false;
    if (!reader.readScopeStart(empty)) {
        Trace::print("inc scope not found");
        traceLocation(reader);
        return false;
    }
    if (empty) {
        if (!onRestored()) {
            Trace::print("object is invalid after restoring no data");
            traceLocation(reader);
            return false;
        }
        restored_ = true;
        return true;
    }
    BinderBase* binder = getObjectBinder();
    while (reader.isGood()) {
        std::string key;
        bool end = false;
        if (!reader.readKey(key, end)) {
            Trace::print("error reading key");
            traceLocation(reader);
            return false;
        }
        if (end) {
            if (!onRestored()) {
                Trace::print("object %s invalid after restore", getClassName());
                traceLocation(reader);
                return false;
            }
            restored_ = true;
            return true;
        }
        bool readError = false;
        if (!binder || !binder->restore(key, reader, *this, readError)) {
            Trace::print("skipping unknown key %s for class %s [%s:%d]", key.c_str(), getClassName(),
                reader.sourceName().c_str(), reader.lineNumber());
            // A value that cannot even be skipped leaves no place to go on from.
            if (!reader.skipValue())
                return false;
            continue;
        }
        if (readError) {
            Trace::print("error reading data on key %s line %d -- aborting restore", key.c_str(), reader.lineNumber());
            traceLocation(reader);
            return false;
        }
    }
    return false;
}

bool Persistable::restoreFromReader(ScopedReader& reader)
{
    bool end = false;
    return restoreBound(reader, false, end) && !end;
}

bool Persistable::restoreBoundObject(ScopedReader& reader, bool labelRead)
{
    bool end = false;
    return restoreBound(reader, labelRead, end) && !end;
}

bool Persistable::restore(ScopedReader& reader, bool labelRead)
{
    if (!preRestore()) {
        Trace::print("pre-restore failed for %s", getClassName());
        return false;
    }
    if (!labelRead) {
        if (!reader.isGood()) {
            Trace::print("invalid reader");
            return false;
        }
        std::string label;
        bool defined = false, end = false;
        if (!reader.readLabel(label, defined, end) || end) {
            Trace::print("failed reading label");
            return false;
        }
        if (defined) {
            Trace::print("invalid restore of defined object - must be done dynamically with persistablefactory");
            return false;
        }
        if (label != getClassName()) {
            Trace::print("incorrect label %s expecting %s", label.c_str(), getClassName());
            return false;
        }
    }
    bool empty = false;
    if (!reader.readScopeStart(empty)) {
        Trace::print("inc scope not found");
        return false;
    }
    if (empty) {
        if (!onRestored()) {
            Trace::print("object is invalid after restoring no data");
            return false;
        }
        restored_ = true;
        return true;
    }
    while (reader.isGood()) {
        std::string key;
        bool end = false;
        if (!reader.readKey(key, end)) {
            Trace::print("error reading key");
            return false;
        }
        if (end) {
            if (!onRestored()) {
                Trace::print("object %s invalid after restore", getClassName());
                return false;
            }
            restored_ = true;
            return true;
        }
        bool unknownKey = false;
        if (!restoreKey(key, reader, unknownKey)) {
            Trace::print("error reading data on key %s [%s:%d] -- aborting restore", key.c_str(),
                reader.sourceName().c_str(), reader.lineNumber());
            return false;
        }
        if (unknownKey) {
            Trace::print("skipping unknown key %s for class %s [%s:%d]", key.c_str(), getClassName(),
                reader.sourceName().c_str(), reader.lineNumber());
            if (!reader.skipValue())
                return false;
        }
    }
    return false;
}

} // namespace vx
