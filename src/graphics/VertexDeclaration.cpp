/*
 * Keeps a vertex layout as an ordered list of types and usages and derives the vertex size, the
 * offsets and the usage indices from that order. apply is where the device comes in: it builds the
 * device declaration when one is due, then binds it. write and restoreKey carry only the type and
 * usage pairs, so changing the order of the elements changes the layout.
 */
#include "graphics/VertexDeclaration.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "graphics/Device.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

#include <array>

namespace vx {

VX_REGISTER_PERSISTABLE(VertexDeclaration)

int VertexDeclaration::elementSize(uint8_t type)
{
    // Types 8, 13 and 14 are wider than the device reads them; stored vertex data carries the
    // extra bytes as padding, so the sizes must stay as they are.
    static constexpr std::array<int, 17> sizes = {4, 8, 12, 16, 4, 4, 4, 8, 16, 4, 8, 4, 8, 9, 9, 4, 8};
    return type < sizes.size() ? sizes[type] : 0;
}

void VertexDeclaration::setElements(std::vector<VertexElement> elements)
{
    elements_ = std::move(elements);
    // The old device declaration stays in place until the next apply has built its replacement.
    needsRebuild_ = true;
}

int VertexDeclaration::vertexSize() const
{
    int size = 0;
    for (const auto& e : elements_)
        size += elementSize(e.type);
    return size;
}

bool VertexDeclaration::findElement(uint8_t usage, int usageIndex, int& offset) const
{
    // Counts the elements passed for each usage, so usageIndex is a place among elements of the
    // same usage. After one 12-byte element, two 8-byte ones sharing a usage lie at 12 and 20, and
    // index 1 gives 20. offset is left untouched when nothing matches.
    std::array<int, 256> counters{};
    int running = 0;
    for (const auto& e : elements_) {
        if (e.usage == usage && counters[e.usage] == usageIndex) {
            offset = running;
            return true;
        }
        ++counters[e.usage];
        running += elementSize(e.type);
    }
    return false;
}

bool VertexDeclaration::createDeviceDeclaration()
{
    std::vector<platform::VertexElement> device;
    std::array<uint8_t, 256> counters{};
    int offset = 0;
    for (const auto& e : elements_) {
        platform::VertexElement d;
        d.stream = 0;
        d.offset = static_cast<uint16_t>(offset);
        d.type = e.type;
        d.method = 0;
        d.usage = e.usage;
        // Numbered as in findElement: the first element of a usage gets index 0, the next one 1.
        d.usageIndex = counters[e.usage]++;
        device.push_back(d);
        offset += elementSize(e.type);
    }
    device.push_back(platform::VertexElement::end());

    std::shared_ptr<platform::DeviceVertexDeclaration> made;
    auto* graphics = Device::instance()->device();
    bool ok = graphics && graphics->createVertexDeclaration(device, made) == platform::GraphicsResult::Ok && made;
    ASSERT(ok, "%s", "");
    if (ok)
        deviceDeclaration_ = std::move(made);
    return ok;
}

bool VertexDeclaration::apply()
{
    // The flag falls only after a successful build, so after a failed one this call binds nothing
    // and the next apply tries again.
    if (needsRebuild_ && createDeviceDeclaration())
        needsRebuild_ = false;
    if (needsRebuild_)
        return false;
    auto* graphics = Device::instance()->device();
    bool ok = graphics && graphics->setVertexDeclaration(deviceDeclaration_) == platform::GraphicsResult::Ok;
    ASSERT(ok, "%s", "");
    return ok;
}

bool VertexDeclaration::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("elements");
    writer.beginArray();
    for (const auto& e : elements_) {
        writer.writeKey("type");
        writer.writeInt(e.type, true);
        writer.writeKey("usage");
        writer.writeInt(e.usage, true);
    }
    writer.endArray();
    return writer.isGood();
}

bool VertexDeclaration::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key != "elements") {
        unknownKey = true;
        return true;
    }
    // The list read replaces the old elements instead of adding to them. The rebuild flag is set
    // before anything can fail, because the old elements are already gone by then.
    elements_.clear();
    needsRebuild_ = true;
    if (!reader.expectArrayStart())
        return false;
    for (;;) {
        std::string name;
        bool end = false;
        if (!reader.readKey(name, end))
            break;
        // The array may end only between pairs; an end inside a pair leaves the loop and counts as
        // truncated.
        if (end)
            return true;
        int32_t type = 0;
        int32_t usage = 0;
        if (name != "type" || !reader.readInt(type, end, true) || end || !reader.expectKey("usage") ||
            !reader.readInt(usage, end, true) || end)
            break;
        // Only the low byte of each number is kept, so a stored 258 becomes 2.
        elements_.push_back({static_cast<uint8_t>(type & 0xFF), static_cast<uint8_t>(usage & 0xFF)});
    }
    // A list cut short would give vertices of the wrong size: nothing of it is kept.
    Trace::print("truncated vertex declaration");
    elements_.clear();
    return false;
}

} // namespace vx
