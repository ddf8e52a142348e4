/*
 * Writes nested objects and makes pointees from their labels. Reading runs in three steps:
 * readPointee takes the label, readLabelledPointee has the factory make the object, and
 * fillPointee reads the keys into it. A caller that already holds a label or an object can enter
 * at the later step.
 */
#include "brask/io/BinderSupport.h"

#include "brask/Trace.h"
#include "brask/io/BinderBase.h"
#include "brask/io/DeferredRestoreHooks.h"
#include "brask/io/PersistableFactory.h"

namespace vx::BinderSupport {

void writeNested(ScopedWriter& writer, Persistable& object)
{
    object.preWrite();
    // True means the object's text is done, so the binder is skipped; postWrite still has to run
    // here to pair with the preWrite above.
    if (object.writeWhole(writer)) {
        object.postWrite();
        return;
    }
    if (BinderBase* binder = object.getObjectBinder())
        binder->write(writer, object, false);
    else
        object.write(writer, false, false);
    object.postWrite();
}

PointeeResult readPointee(ScopedReader& reader, TypeCheck isU, PointeeStyle style, std::shared_ptr<Persistable>& created)
{
    std::string name;
    bool defined = false, end = false;
    const bool labelled = reader.readLabel(name, defined, end);
    return readLabelledPointee(reader, labelled, name, defined, end, isU, style, created);
}

PointeeResult readLabelledPointee(ScopedReader& reader, bool labelled, std::string& name, bool defined, bool end,
    TypeCheck isU, PointeeStyle style, std::shared_ptr<Persistable>& created)
{
    created.reset();
    const bool located = style == PointeeStyle::Located;
    if (!labelled) {
        name.clear();
        defined = false;
    } else if (end) {
        // Outside Single an end closes the collection, and created stays null. Single goes on to
        // the factory with the name cleared.
        if (style != PointeeStyle::Single)
            return PointeeResult::End;
        name.clear();
    }
    PersistableFactory& factory = *PersistableFactory::instance();
    if (defined) {
        // Kept outside the block so that the request ends with it: left set, it would still be
        // pending while fillPointee reads the keys, where another definition's restore could take
        // it.
        bool made = false;
        {
            // The keys after the name are read below: the object's hook waits for them.
            const DeferredRestoreHooks::ForOverrides request;
            made = factory.restoreObject(name, created, isU);
        }
        if (!made) {
            if (located)
                Trace::print("failed creating defined object %s [%s:%d]", name.c_str(), reader.sourceName().c_str(),
                    reader.lineNumber());
            else
                Trace::print("failed reading defined object %s", name.c_str());
            return PointeeResult::Failed;
        }
    } else if (!factory.createObject(name, created, isU)) {
        if (located)
            Trace::print("unknown type in restore [%s:%d]", reader.sourceName().c_str(), reader.lineNumber());
        else
            Trace::print("unknown type in restore");
        return PointeeResult::Failed;
    }
    return fillPointee(reader, *created, style, defined, name);
}

PointeeResult fillPointee(ScopedReader& reader, Persistable& object, PointeeStyle style, bool defined,
    const std::string& name)
{
    bool endOfScope = false;
    // A read that returns true but reports the end of the scope counts as failed too.
    if (object.restoreBound(reader, true, endOfScope) && !endOfScope)
        return PointeeResult::Read;
    switch (style) {
    case PointeeStyle::Single:
        // An object made by class name fails without a trace in this style; the caller learns it
        // from the result alone.
        if (defined)
            Trace::print("failed restore2 on defined object %s", name.c_str());
        break;
    case PointeeStyle::Located:
        Trace::print("error reading value [%s:%d]", reader.sourceName().c_str(), reader.lineNumber());
        break;
    case PointeeStyle::Collection:
    case PointeeStyle::MapValue:
        Trace::print("error reading value");
        break;
    }
    return PointeeResult::Failed;
}

} // namespace vx::BinderSupport
