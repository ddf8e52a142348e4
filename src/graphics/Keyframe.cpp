/*
 * Holds a skeleton pose as two parallel tables, bone poses and presence flags, which share the
 * bone id as index. Blending and conversion walk the slots and trust the flag alone, so the pose
 * in an absent slot is stale and must not be used. Restoring fills the tables through setBone, as
 * callers do.
 */
#include "graphics/Keyframe.h"

#include "graphics/Bone.h"
#include "graphics/Boneyard.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Keyframe)

void Keyframe::blend(const Keyframe& a, const Keyframe& b, float t, Keyframe& out)
{
    for (size_t i = 0; i < boneSlots; ++i) {
        // A bone missing from either side is dropped, not taken from the other. Each slot is read
        // before it is written, so out may be a or b itself.
        out.present_[i] = a.present_[i] && b.present_[i];
        if (out.present_[i])
            out.bones_[i] = KeyframeBone::blend(a.bones_[i], b.bones_[i], t);
    }
}

void Keyframe::toPose(Boneyard& pose) const
{
    // Without this, bones absent here would keep the matrices of an earlier pose.
    pose.clear();
    for (int id = 0; id < boneSlots; ++id) {
        if (!present_[static_cast<size_t>(id)])
            continue;
        const KeyframeBone& b = bones_[static_cast<size_t>(id)];
        pose.set(id, Bone::localMatrix(b.rotation, b.translation, b.scale));
    }
}

bool Keyframe::setBone(int id, const KeyframeBone& bone)
{
    if (!validId(id))
        return false;
    bones_[static_cast<size_t>(id)] = bone;
    present_[static_cast<size_t>(id)] = true;
    return true;
}

void Keyframe::removeBone(int id)
{
    // Only the flag changes; the old pose stays in its slot until setBone overwrites it.
    if (validId(id))
        present_[static_cast<size_t>(id)] = false;
}

bool Keyframe::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("bones");
    writer.beginArray();
    for (int id = 0; id < boneSlots; ++id) {
        if (!present_[static_cast<size_t>(id)])
            continue;
        writer.writeKey("id");
        writer.writeInt(id, true);
        writer.writeKey("bone");
        bones_[static_cast<size_t>(id)].write(writer);
    }
    writer.endArray();
    return true;
}

bool Keyframe::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key != "bones") {
        unknownKey = true;
        return true;
    }
    // A later "bones" key replaces the earlier pose instead of adding to it.
    clear();
    bool end = false;
    if (!reader.readArrayStart(end) || end) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        // The array's end is the normal way out and gives true; another key or a read error gives
        // false.
        if (!reader.expectKey("id", end))
            return end;
        int32_t id = 0;
        if (!reader.readInt(id, end, true) || end)
            return false;
        if (!validId(id)) {
            Trace::print("keyframe bone id %d out of range", id);
            return false;
        }
        std::shared_ptr<KeyframeBone> bone;
        if (!reader.expectKey("bone") || !PersistableFactory::instance()->readObject(reader, bone) || !bone)
            return false;
        // When an id is repeated, the last pose wins.
        setBone(id, *bone);
    }
}

} // namespace vx
