/*
 * Builds a bone's local matrix, searches the tree below it and stores or restores that tree as
 * text. Reading and writing are recursive: write passes the children to writeBones, which calls
 * write on each, and restoreKey passes the "children" key to readBones, which reads whole Bone
 * objects. preRestore puts the rest pose back to its defaults first, so keys absent from the text
 * leave default values. Inverse bind matrices are not part of the text and are identity until
 * computed from the finished skeleton.
 */
#include "graphics/Bone.h"

#include "graphics/Boneyard.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/Vector4.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Bone)

Matrix43 Bone::localMatrix(const Quaternion& rotation, const Vector3& translation, const Vector3& scale)
{
    // Points are row vectors, so each of the first three rows is the image of one axis. With scale
    // (2, 1, 1), the point (1, 0, 0) ends up at twice row 0 plus the translation.
    Matrix43 angles;
    angles.setRotationFromAngles(rotation.toEuler());
    Matrix43 m = angles.transposedRotation();
    // diag(scale) x R scales the rotation rows; the translation row stays as it is.
    m.setRow(0, m.row(0) * scale.x);
    m.setRow(1, m.row(1) * scale.y);
    m.setRow(2, m.row(2) * scale.z);
    m.setTranslation(translation);
    return m;
}

bool Bone::findById(int wanted, std::shared_ptr<Bone>& out) const
{
    // The search starts from children, which leaves this bone out; null entries are skipped by
    // findIn.
    return findIn(children, [wanted](const Bone& b) { return b.id == wanted; }, out);
}

bool Bone::findByName(const std::string& wanted, std::shared_ptr<Bone>& out) const
{
    return findIn(children, [&wanted](const Bone& b) { return b.name == wanted; }, out);
}

bool Bone::readBones(ScopedReader& reader, std::vector<std::shared_ptr<Bone>>& bones)
{
    bones.clear();
    bool end = false;
    if (!reader.readArrayStart(end) || end) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        // A failed key is success only when the array has ended. On any failure the bones read
        // before it stay in the list.
        if (!reader.expectKey("bone", end))
            return end;
        std::shared_ptr<Bone> bone;
        if (!PersistableFactory::instance()->readObject(reader, bone) || !bone)
            return false;
        bones.push_back(std::move(bone));
    }
}

void Bone::writeBones(ScopedWriter& writer, const std::vector<std::shared_ptr<Bone>>& bones)
{
    writer.beginArray();
    for (const auto& bone : bones) {
        // readBones refuses a null bone, so a null entry is left out here to keep the text
        // readable; the list read back is then shorter.
        if (!bone)
            continue;
        writer.writeKey("bone");
        bone->write(writer);
    }
    writer.endArray();
}

void Bone::reset()
{
    rotation = Quaternion();
    translation = Vector3();
    scale = Vector3(1.0f, 1.0f, 1.0f);
    inverseBind = Matrix43::identity();
}

bool Bone::readRotation(ScopedReader& reader, Quaternion& out)
{
    Vector4 value;
    bool end = false;
    // A failed read leaves out unchanged.
    if (!reader.readVec4(value, end, true) || end)
        return false;
    Vector3 axis(value.x, value.y, value.z);
    axis.normalize();
    // A zero axis gives no direction to turn about; building from it would leave a quaternion
    // that is not a rotation at all.
    if (axis.lengthSquared() == 0.0f) {
        out = Quaternion();
        return true;
    }
    // The axis may be stored at any length: (0, 0, 2) with angle 1.57 becomes (0, 0, 1) and about
    // a quarter turn.
    out.setAxisAngle(axis, value.w);
    return true;
}

void Bone::writeRotation(ScopedWriter& writer, const Quaternion& rotation)
{
    // Writes the same four numbers that readRotation takes, with the axis at unit length.
    Vector3 axis = rotation.axis();
    axis.normalize();
    writer.writeVec4({axis.x, axis.y, axis.z, rotation.angle()}, true);
}

bool Bone::preRestore()
{
    // Without this, a bone restored over an earlier one would keep its old scale or rotation
    // wherever the text omits them.
    reset();
    return true;
}

bool Bone::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("id");
    writer.writeInt(id, true);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("rotation");
    writeRotation(writer, rotation);
    writer.writeKey("translation");
    writer.writeVec3(translation, true);
    writer.writeKey("scale");
    writer.writeVec3(scale, true);
    writer.writeKey("children");
    writeBones(writer, children);
    return true;
}

bool Bone::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "id") {
        // The number goes into a local first, so a refused id leaves the old one in place. 1023 is
        // accepted; 1024 and -1 are refused, because the Boneyard would drop every matrix written
        // for them.
        int32_t value = 0;
        if (!reader.readInt(value, end, true) || end)
            return false;
        if (!Boneyard::validId(value)) {
            Trace::print("bone id %d out of range", value);
            return false;
        }
        id = value;
        return true;
    }
    if (key == "name")
        return reader.expectString(name);
    if (key == "rotation")
        return readRotation(reader, rotation);
    if (key == "translation")
        return reader.readVec3(translation, end, true) && !end;
    if (key == "scale")
        return reader.readVec3(scale, end, true) && !end;
    if (key != "children") {
        unknownKey = true;
        return true;
    }
    return readBones(reader, children);
}

} // namespace vx
