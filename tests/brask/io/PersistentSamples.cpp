/*
 * Maps the sample colours to the words stored in documents and back, and expands the persistence
 * macros for the sample classes.
 */
#include "support/PersistentSamples.h"

namespace vx::test {

std::string colourName(Colour c)
{
    switch (c) {
    case Colour::Red:
        return "red";
    case Colour::Blue:
        return "blue";
    // Neutral and values outside the enumerators share the return below.
    case Colour::Neutral:
        break;
    }
    return "neutral";
}

Colour colourFromName(const std::string& name)
{
    if (name == "red")
        return Colour::Red;
    if (name == "blue")
        return Colour::Blue;
    // An unknown word also reads as Neutral, without an error.
    return Colour::Neutral;
}

} // namespace vx::test

// Disguised, Hand, Plain and Region are registered only, without the define macro.
VX_DEFINE_PERSISTABLE(vx::test::Child)
VX_REGISTER_PERSISTABLE(vx::test::Child)
VX_DEFINE_PERSISTABLE(vx::test::Elite)
VX_REGISTER_PERSISTABLE(vx::test::Elite)
VX_DEFINE_PERSISTABLE(vx::test::Hooked)
VX_REGISTER_PERSISTABLE(vx::test::Hooked)
VX_DEFINE_PERSISTABLE(vx::test::Base)
VX_REGISTER_PERSISTABLE(vx::test::Base)
VX_DEFINE_PERSISTABLE(vx::test::Sample)
VX_REGISTER_PERSISTABLE(vx::test::Sample)
VX_REGISTER_PERSISTABLE(vx::test::Disguised)
VX_REGISTER_PERSISTABLE(vx::test::Hand)
VX_REGISTER_PERSISTABLE(vx::test::Plain)
VX_REGISTER_PERSISTABLE(vx::test::Region)
VX_DEFINE_PERSISTABLE(vx::test::Holder)
VX_REGISTER_PERSISTABLE(vx::test::Holder)
