/*
 * Writes and reads three strings under the same keys, so a key changed in one method must change
 * in the other.
 */
#include "game/ParticleSystemBinder.h"

#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleSystemBinder)

bool ParticleSystemBinder::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        // The inner block destroys the scope before isGood is asked, so anything its destructor
        // writes counts in the result.
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("name");
        writer.writeString(name, true);
        writer.writeKey("bone");
        writer.writeString(bone, true);
        writer.writeKey("system");
        writer.writeString(system, true);
    }
    return writer.isGood();
}

bool ParticleSystemBinder::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "name")
        return reader.expectString(name);
    if (key == "bone")
        return reader.expectString(bone);
    if (key == "system")
        return reader.expectString(system);
    // An unmatched key still returns true; the flag alone tells the caller that nothing was read.
    unknownKey = true;
    return true;
}

} // namespace vx
