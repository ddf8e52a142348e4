#pragma once

#include "brask/Singleton.h"
#include "brask/io/DefinedFactory.h"
#include "brask/io/Persistable.h"
#include "brask/io/ScopedReader.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vx {

// The registry that lets the text object format create objects it knows only by name: one
// prototype per class name (registered during static initialisation, see
// PersistableRegistration.h) and the definition factories. Objects are always clones of the
// prototypes. Nothing is cached: every restore reads its definition again.
class PersistableFactory : public Singleton<PersistableFactory> {
public:
    using TypeCheck = bool (*)(const Persistable&);

    // Definitions that refer to definitions deeper than this are refused (a definition that
    // names itself would otherwise never end).
    static constexpr int maxDefinitionNesting = 32;

    // Stores a clone under the object's class name, replacing an earlier one.
    void registerPrototype(const Persistable& prototype);
    void addDefinedFactory(std::shared_ptr<DefinedFactory> factory);
    // Takes out the latest entry of that factory, the others keeping their order; false when it is
    // not there. For a factory added for a while, in a scope.
    bool removeDefinedFactory(const std::shared_ptr<DefinedFactory>& factory);
    using Prototypes = std::unordered_map<std::string, std::shared_ptr<Persistable>>;
    const Prototypes& prototypes() const { return prototypes_; }
    // Changes with every prototype registered: what was made from the earlier prototypes is stale.
    uint64_t prototypeRevision() const { return prototypeRevision_; }
    const std::vector<std::shared_ptr<DefinedFactory>>& definedFactories() const { return definedFactories_; }
    // Tests and tools only: forgets the definition factories.
    void clearDefinedFactories() { definedFactories_.clear(); }

    // A fresh clone of the prototype registered under className.
    template <class T>
    bool createByClassName(const std::string& className, std::shared_ptr<T>& out)
    {
        std::shared_ptr<Persistable> object;
        const bool ok = createObject(className, object, isA<T>);
        return assign(ok, object, out);
    }

    // The object of a definition ("ui/home2/home"): from the first definition factory that claims
    // the name, else from definitions/<name>.bp2, else definitions/<name>.bpf.
    template <class T>
    bool restore(const std::string& definitionName, std::shared_ptr<T>& out)
    {
        std::shared_ptr<Persistable> object;
        const bool ok = restoreObject(definitionName, object, isA<T>);
        return assign(ok, object, out);
    }

    // One labelled object ("object" and a class name, or "defined" and a definition name with its
    // overrides) read from the reader and filled. On a failure while filling, out still holds the
    // partly filled object.
    template <class T>
    bool readObject(ScopedReader& reader, std::shared_ptr<T>& out)
    {
        std::shared_ptr<Persistable> object;
        const bool ok = readObject(reader, object, isA<T>);
        return assign(ok, object, out);
    }

    bool createObject(const std::string& className, std::shared_ptr<Persistable>& out, TypeCheck isT);
    bool restoreObject(const std::string& definitionName, std::shared_ptr<Persistable>& out, TypeCheck isT);
    bool readObject(ScopedReader& reader, std::shared_ptr<Persistable>& out, TypeCheck isT);

    template <class T>
    static bool isA(const Persistable& object)
    {
        return dynamic_cast<const T*>(&object) != nullptr;
    }

private:
    template <class T>
    static bool assign(bool ok, const std::shared_ptr<Persistable>& object, std::shared_ptr<T>& out)
    {
        if (object)
            out = std::dynamic_pointer_cast<T>(object);
        return ok;
    }
    bool restoreFromFile(const std::string& definitionName, std::shared_ptr<Persistable>& out, TypeCheck isT);
    // isT(object), answered from the answers already given for the object's class where there is
    // one: a state's units ask the same check of the same few classes by the thousand, and the
    // check is a dynamic cast.
    bool passes(const Persistable& object, TypeCheck isT);

    // Hashed: every object of every document read looks its class up here.
    Prototypes prototypes_;
    uint64_t prototypeRevision_ = 0;
    struct CheckedClass {
        const std::type_info* type = nullptr;
        TypeCheck check = nullptr;
        bool passed = false;
    };
    // The latest answers of passes, the oldest replaced first.
    std::array<CheckedClass, 8> checkedClasses_{};
    size_t nextChecked_ = 0;
    std::vector<std::shared_ptr<DefinedFactory>> definedFactories_;
    int definitionNesting_ = 0;
};

} // namespace vx
