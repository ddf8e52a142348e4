/*
 * Writes and reads submeshes as one flat array in which five key and value pairs in a row make a
 * group. A single table of names and member pointers drives both directions, so the order written
 * is the order demanded on reading. Reading appends to the list, which preRestore empties.
 */
#include "graphics/MeshDictionary.h"

#include "brask/Trace.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

#include <array>
#include <utility>

namespace vx {

VX_REGISTER_PERSISTABLE(MeshDictionary)

namespace {

// Adding, renaming or moving an entry changes the text form: submeshes written with the former
// table then fail in restoreKey.
constexpr std::array<std::pair<const char*, int32_t Submesh::*>, 5> submeshKeys = {{
    {"minVert", &Submesh::minVert},
    {"vertRange", &Submesh::vertRange},
    {"start", &Submesh::start},
    {"faceCount", &Submesh::faceCount},
    {"materialId", &Submesh::materialId},
}};

} // namespace

bool MeshDictionary::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("submeshArray");
    writer.beginArray();
    for (const Submesh& submesh : submeshes) {
        for (const auto& [key, field] : submeshKeys) {
            writer.writeKey(key);
            writer.writeInt(submesh.*field, true);
        }
    }
    writer.endArray();
    return writer.isGood();
}

bool MeshDictionary::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = key != "submeshArray";
    if (unknownKey)
        return true;
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start for %s", key.c_str());
        return false;
    }
    for (;;) {
        Submesh submesh;
        for (size_t i = 0; i < submeshKeys.size(); ++i) {
            std::string name;
            bool end = false;
            if (!reader.readKey(name, end))
                return false;
            // The array closes where a group would begin.
            if (end && i == 0)
                return true;
            int32_t value = 0;
            // Tested left to right, so a value is read only once its name has matched.
            if (end || name != submeshKeys[i].first || !reader.readInt(value, end, true) || end) {
                Trace::print("bad submesh key %s, expecting %s", end ? "}" : name.c_str(), submeshKeys[i].first);
                return false;
            }
            submesh.*submeshKeys[i].second = value;
        }
        // Reached only with all five fields read; a broken group is not added, but the groups
        // before it stay in the list.
        submeshes.push_back(submesh);
    }
}

} // namespace vx
