/*
 * Computes a window's position and size from the parent edges it is attached to, one axis at a
 * time, and reads and writes those edges as flat keys. One table ties each pair of keys to its
 * Edge member, so write and restoreKey share the same names.
 */
#include "ui/AttachController.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

#include <array>

namespace vx {

VX_REGISTER_PERSISTABLE(AttachController)

namespace {

// Links two key names to the edge they fill; the member pointer lets one loop serve all four
// edges.
struct FlatKeys {
    const char* attached;
    const char* offset;
    Edge AttachController::*edge;
};

// The flat form's keys, in the order they are written.
constexpr std::array<FlatKeys, 4> flatKeys{{
    {"top", "topOffset", &AttachController::top},
    {"left", "leftOffset", &AttachController::left},
    {"bottom", "bottomOffset", &AttachController::bottom},
    {"right", "rightOffset", &AttachController::right},
}};

// One axis: the window's start and length inside a parent of the given length.
void place(const Edge& start, const Edge& end, int32_t parentLength, int32_t& position, int32_t& length)
{
    // With both edges attached the length is stretched: offsets 10 and 20 in a parent of 800 give
    // position 10 and length 770. With neither attached, position and length stay as they were.
    if (start.attached && end.attached) {
        position = start.offset;
        length = parentLength - end.offset - start.offset;
    } else if (start.attached) {
        position = start.offset;
    } else if (end.attached) {
        // Only the far edge is attached, so the present length is kept and counts: parent 800,
        // offset 20 and length 100 give position 680.
        position = parentLength - end.offset - length;
    }
}

} // namespace

void AttachController::bindFields(ObjectBinder<AttachController>& b)
{
    b.bind("top", &AttachController::top)
        .bind("left", &AttachController::left)
        .bind("bottom", &AttachController::bottom)
        .bind("right", &AttachController::right);
}

bool AttachController::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    for (const FlatKeys& keys : flatKeys) {
        const Edge& edge = this->*keys.edge;
        writer.writeKey(keys.attached);
        writer.writeBool(edge.attached, true);
        writer.writeKey(keys.offset);
        writer.writeInt(edge.offset, true);
    }
    return true;
}

bool AttachController::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    for (const FlatKeys& keys : flatKeys) {
        Edge& edge = this->*keys.edge;
        // Reaching the end where a value is due counts as a failed read, hence the check of end
        // after a successful call.
        if (key == keys.attached)
            return reader.readBool(edge.attached, end, true) && !end;
        if (key == keys.offset)
            return reader.readInt(edge.offset, end, true) && !end;
    }
    // A key outside the table is not an error: the result stays true and the flag tells the caller
    // that nothing was read.
    unknownKey = true;
    return true;
}

bool AttachController::update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    // When finishStep returns true the update ends here and the window is not placed again.
    if (finishStep(seconds, close, keep))
        return true;
    place(left, right, parentRect.width(), position.x, size.x);
    place(top, bottom, parentRect.height(), position.y, size.y);
    return false;
}

} // namespace vx
