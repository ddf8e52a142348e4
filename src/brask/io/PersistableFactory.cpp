/*
 * Makes objects from registered prototypes or named definitions and fills them from a reader.
 * readObject reads the label: a class name goes to createObject, a definition name to
 * restoreObject. The latter asks the defined factories in turn and then falls back to a definition
 * file, which is read by readObject again, so definitions can nest. Marks kept in
 * DeferredRestoreHooks carry along these calls whether the object's restore hook must wait for
 * further keys.
 */
#include "brask/io/PersistableFactory.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/DeferredRestoreHooks.h"
#include "brask/io/ResourceName.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

namespace vx {

void PersistableFactory::registerPrototype(const Persistable& prototype)
{
    // The factory keeps its own clone, so the caller's object need not outlive the call.
    // Registering a class name again replaces the earlier prototype, and the revision rises in
    // both cases.
    prototypes_[prototype.getClassName()] = prototype.clone();
    ++prototypeRevision_;
}

void PersistableFactory::addDefinedFactory(std::shared_ptr<DefinedFactory> factory)
{
    // Null is dropped here because restoreObject dereferences each entry unchecked.
    if (factory)
        definedFactories_.push_back(std::move(factory));
}

bool PersistableFactory::removeDefinedFactory(const std::shared_ptr<DefinedFactory>& factory)
{
    // Searches from the back, so of a factory added twice the later entry goes first.
    const auto latest = std::find(definedFactories_.rbegin(), definedFactories_.rend(), factory);
    if (!factory || latest == definedFactories_.rend())
        return false;
    // A reverse iterator's base lies one element further on, hence the step before converting.
    // With three factories and a match at index 1, latest.base() is index 2 and
    // next(latest).base() is index 1, the one to erase.
    definedFactories_.erase(std::next(latest).base());
    return true;
}

bool PersistableFactory::createObject(const std::string& className, std::shared_ptr<Persistable>& out, TypeCheck isT)
{
    const auto found = prototypes_.find(className);
    if (found == prototypes_.end()) {
        Trace::print("unknown class type %s for restore", className.c_str());
        return false;
    }
    std::shared_ptr<Persistable> object = found->second->sharedClone();
    // The check needs an object to look at, so it follows the cloning; out is left untouched when
    // it fails.
    if (!passes(*object, isT)) {
        Trace::print("wrong type %s in restore", object->getClassName());
        return false;
    }
    out = std::move(object);
    return true;
}

bool PersistableFactory::restoreObject(const std::string& definitionName, std::shared_ptr<Persistable>& out, TypeCheck isT)
{
    DeferredRestoreHooks& hooks = *DeferredRestoreHooks::instance();
    // Taken once before anything is made, so the factories and the file fallback work from the
    // same answer.
    const bool forOverrides = hooks.takeOverridesRequest();
    for (const auto& factory : definedFactories_) {
        if (std::shared_ptr<Persistable> filled = factory->createFilled(definitionName, forOverrides)) {
            // An object of the wrong class ends the search: later factories are not asked, and the
            // definition file is tried next.
            if (!passes(*filled, isT)) {
                Trace::print("wrong class created by def factory for %s", filled->getClassName());
                break;
            }
            out = std::move(filled);
            return true;
        }
        std::string className;
        if (!factory->canCreate(definitionName, className))
            continue;
        const auto found = prototypes_.find(className);
        if (found == prototypes_.end()) {
            Trace::print("unknown class type %s for factory restore", className.c_str());
            break;
        }
        std::shared_ptr<Persistable> object = found->second->sharedClone();
        const bool filled = forOverrides ? factory->restoreForOverrides(definitionName, *object)
                                         : factory->restore(definitionName, *object);
        // A failed fill is only traced; the object still goes on to the type check and can be
        // handed out.
        if (!filled)
            Trace::print("error restoring %s from def factory", className.c_str());
        if (!passes(*object, isT)) {
            Trace::print("wrong class created by def factory for %s", className.c_str());
            break;
        }
        out = std::move(object);
        return true;
    }
    // Bounds the recursion through definition files. A file whose object is labelled with its own
    // definition name would otherwise reopen itself without end, each round adding one to the
    // count.
    if (definitionNesting_ >= maxDefinitionNesting) {
        Trace::print("definitions nested too deeply at %s", definitionName.c_str());
        return false;
    }
    ++definitionNesting_;
    // readObject takes this mark before it reads the label, so it must be set right before the
    // file is read.
    hooks.setNextReadForOverrides(forOverrides);
    const bool ok = restoreFromFile(definitionName, out, isT);
    // A file that was not found leaves nothing for the next read.
    hooks.setNextReadForOverrides(false);
    --definitionNesting_;
    return ok;
}

bool PersistableFactory::passes(const Persistable& object, TypeCheck isT)
{
    // The answer depends on the object's class alone.
    const std::type_info* type = &typeid(object);
    // The remembered answer belongs to a pair of class and check, so a TypeCheck must not depend
    // on the object's state.
    for (const CheckedClass& checked : checkedClasses_) {
        if (checked.type == type && checked.check == isT)
            return checked.passed;
    }
    const bool passed = isT(object);
    checkedClasses_[nextChecked_] = {type, isT, passed};
    // Wraps round so that the oldest answer is overwritten once the table is full; with four
    // entries, index 3 would be followed by 0.
    nextChecked_ = (nextChecked_ + 1) % checkedClasses_.size();
    return passed;
}

bool PersistableFactory::restoreFromFile(const std::string& definitionName, std::shared_ptr<Persistable>& out, TypeCheck isT)
{
    ArchiveManager& archive = *ArchiveManager::instance();
    // Definition names also come from outside (game states, launch URLs): only plain names may
    // become paths.
    if (ResourceName::isValidName(definitionName)) {
        int64_t time = 0;
        const bool hasBpf = archive.definitionTime(definitionName + ".bpf", time);
        const bool hasBp2 = archive.definitionTime(definitionName + ".bp2", time);
        std::shared_ptr<ScopedReader> reader;
        const char* extension = nullptr;
        // The times are not compared: a .bp2 file wins even over a newer .bpf, which is used only
        // if the .bp2 is absent or does not open.
        if (hasBp2 && archive.openReader(reader, ArchiveManager::Definitions, definitionName + ".bp2"))
            extension = ".bp2";
        else if (hasBpf && archive.openReader(reader, ArchiveManager::Definitions, definitionName + ".bpf"))
            extension = ".bpf";
        if (extension) {
            std::shared_ptr<Persistable> object;
            if (!readObject(*reader, object, isT)) {
                Trace::print("create defined object failed for define %s", definitionName.c_str());
                return false;
            }
            // Set after the reading so that this name prevails. If the file's own label names
            // another definition, the object came back carrying that name.
            object->setDefinedName(definitionName);
            out = std::move(object);
            return true;
        }
    }
    // The error code keeps a failing path look-up from throwing, as the folder only serves the
    // message. Names refused as paths end here too.
    std::error_code ignored;
    const std::string folder = std::filesystem::absolute(archive.dataRoot(), ignored).lexically_normal().string();
    Trace::print("file not found for defined object %s from %s", definitionName.c_str(), folder.c_str());
    return false;
}

bool PersistableFactory::readObject(ScopedReader& reader, std::shared_ptr<Persistable>& out, TypeCheck isT)
{
    // Whether this is the object of a definition that its user fills further.
    const bool forOverrides = DeferredRestoreHooks::instance()->takeNextReadForOverrides();
    if (!reader.isGood()) {
        Trace::print("invalid reader");
        return false;
    }
    std::string name;
    bool defined = false, end = false;
    // A scope end is a failure here, because the caller asked for an object.
    if (!reader.readLabel(name, defined, end) || end) {
        Trace::print("failed reading label");
        return false;
    }
    std::shared_ptr<Persistable> object;
    if (defined) {
        bool made = false;
        {
            // The keys after the name are read below: the object's hook waits for them.
            const DeferredRestoreHooks::ForOverrides request;
            made = restoreObject(name, object, isT);
        }
        if (!made) {
            Trace::print("failed creating defined object %s", name.c_str());
            return false;
        }
    } else if (!createObject(name, object, isT)) {
        Trace::print("restore failed creating object %s", name.c_str());
        // A class missing from our own data is a programming error worth a box; a text from the
        // network naming a class we do not know is only logged.
        if (!reader.isFromOutside())
            ASSERT(false, "create obj failed");
        return false;
    }
    // Set before the filling so that a caller can tell the failures apart. readObjectArray passes
    // over the rest of the array if item is null, but fails if the object was made and not filled.
    out = object;
    std::optional<DeferredRestoreHooks::Deferral> deferral;
    // Lives until the function returns, so restoreScope finds the object deferred while the keys
    // below are read.
    if (forOverrides)
        deferral.emplace(*object);
    bool filled = false;
    // With the label already read, restoreBound does not try restoreWhole. In the other format the
    // virtual restore lets each class choose its own way of reading.
    if (reader.isBp2()) {
        bool endOfScope = false;
        filled = object->restoreBound(reader, true, endOfScope) && !endOfScope;
    } else {
        filled = object->restore(reader, true);
    }
    if (!filled) {
        Trace::print("failed restoring dynamically created object %s", name.c_str());
        return false;
    }
    return true;
}

} // namespace vx
