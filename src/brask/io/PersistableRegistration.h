#pragma once

#include "brask/io/PersistableFactory.h"

namespace vx {

// Registers a default-constructed T as the prototype of its class during static initialisation.
template <class T>
struct PersistableRegistration {
    PersistableRegistration()
    {
        const T prototype;
        PersistableFactory::instance()->registerPrototype(prototype);
    }
};

} // namespace vx

#define VX_REGISTRATION_NAME2(line) vxPersistableRegistration##line
#define VX_REGISTRATION_NAME(line) VX_REGISTRATION_NAME2(line)
// In the class's .cpp file, at namespace scope.
#define VX_REGISTER_PERSISTABLE(Class)                                                                     \
    [[maybe_unused]] static const ::vx::PersistableRegistration<Class> VX_REGISTRATION_NAME(__COUNTER__);
