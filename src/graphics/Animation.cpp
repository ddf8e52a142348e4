/*
 * Turns a time into a skeleton pose by finding the keyframes around it, and stores and restores
 * the animation as text. sample walks the keyframes from the front, so it relies on their
 * increasing frame order, and passes two neighbours and a weight to blendToPose, or writes a
 * single keyframe straight into the pose. restoreKey takes one key per call and fills the fields
 * that sample later works from.
 */
#include "graphics/Animation.h"

#include "graphics/Boneyard.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_REGISTER_PERSISTABLE(Animation)

namespace {

void blendToPose(const Keyframe& a, const Keyframe& b, float t, Boneyard& pose)
{
    Keyframe blended;
    Keyframe::blend(a, b, t, blended);
    blended.toPose(pose);
}

} // namespace

bool Animation::sample(float seconds, Boneyard& pose) const
{
    if (keyframes.empty())
        return false;
    // Text refuses a negative length; one set in code must not make the remainder divide by 0.
    const float frames = static_cast<float>(std::max(framecount, 0));
    // The cycle is framecount + 1 frames long, the extra frame leading back to the first keyframe.
    // With framecount 10, 0.4 s gives x = 12, which wraps to 1, while x = 11 is kept and lands
    // fully on the first keyframe.
    float x = seconds * framesPerSecond;
    if (x > frames + 1.0f)
        x = std::fmod(x, frames + 1.0f);
    size_t g = 0;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        const float f = static_cast<float>(keyframes[i].frame);
        if (f < x) {
            g = i;
            continue;
        }
        if (f > x) {
            // Before the first keyframe there is nothing to blend from: its pose holds.
            if (i == 0) {
                keyframes[0].keyframe.toPose(pose);
                return true;
            }
            // An exact hit returns before this point, so g is the keyframe just before i and f -
            // from is positive. With keyframes at 5 and 10, x = 7.5 gives a weight of 0.5.
            const float from = static_cast<float>(keyframes[g].frame);
            blendToPose(keyframes[g].keyframe, keyframes[i].keyframe, (x - from) / (f - from), pose);
            return true;
        }
        keyframes[i].keyframe.toPose(pose);
        return true;
    }
    // Every keyframe lies before x here, and x is at most frames + 1, so the divisor stays
    // positive. With framecount 10, the last keyframe at 8 and x = 9.5, the weight is 1.5 / 3 =
    // 0.5.
    const float from = static_cast<float>(keyframes[g].frame);
    blendToPose(keyframes[g].keyframe, keyframes[0].keyframe, (x - from) / (frames - from + 1.0f), pose);
    return true;
}

bool Animation::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("framecount");
    writer.writeInt(framecount, true);
    writer.writeKey("looping");
    writer.writeBool(looping, true);
    writer.writeKey("keyframes");
    writer.beginArray();
    for (KeyframeEntry& entry : keyframes) {
        writer.writeKey("frame");
        writer.writeInt(entry.frame, true);
        writer.writeKey("keyframe");
        entry.keyframe.write(writer);
    }
    writer.endArray();
    return true;
}

bool Animation::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "framecount") {
        int32_t value = 0;
        if (!reader.readInt(value, end, true) || end)
            return false;
        if (value < 0) {
            Trace::print("negative framecount %d", value);
            return false;
        }
        framecount = value;
        return true;
    }
    if (key == "looping")
        return reader.readBool(looping, end, true) && !end;
    if (key != "keyframes") {
        unknownKey = true;
        return true;
    }
    // Restoring replaces the old keyframes; a failure further on leaves the entries read up to
    // then.
    keyframes.clear();
    if (!reader.readArrayStart(end) || end) {
        Trace::print("error reading array length");
        return false;
    }
    for (;;) {
        // end tells a closed array, which is success, from a wrong or unreadable key, which is
        // failure.
        if (!reader.expectKey("frame", end))
            return end;
        KeyframeEntry entry;
        std::shared_ptr<Keyframe> keyframe;
        if (!reader.readInt(entry.frame, end, true) || end || !reader.expectKey("keyframe") ||
            !PersistableFactory::instance()->readObject(reader, keyframe) || !keyframe)
            return false;
        entry.keyframe = *keyframe;
        keyframes.push_back(std::move(entry));
    }
}

} // namespace vx
