/*
 * Reads a curve record into locals and changes the curve only once the whole record has passed,
 * then evaluates it between the two points around x. The strictly rising times that read insists
 * on are what the search in evaluate and the division in interpolate rely on.
 */
#include "graphics/ValueCurve.h"

#include "graphics/ParticleFileReader.h"

#include <cmath>

namespace vx {

bool ValueCurve::read(std::FILE* file, bool keysRequired)
{
    ParticleFileReader in(file);
    uint8_t linearFlag = 0;
    int32_t count = 0;
    if (!in.u8(linearFlag) || !in.i32(count))
        return false;
    if (count < 0 || (count == 0 && keysRequired))
        return false;
    // A point takes 8 bytes. The product is made in 64 bits and tested before the allocation, so a
    // damaged count cannot ask for huge storage.
    if (static_cast<uint64_t>(count) * 8u > in.remaining())
        return false;
    std::vector<Point> read(static_cast<size_t>(count));
    for (Point& point : read)
        if (!in.f32(point.time) || !in.f32(point.value))
            return false;
    // The negated comparison also refuses a NaN time next to another point.
    for (size_t i = 1; i < read.size(); ++i)
        if (!(read[i].time > read[i - 1].time))
            return false;
    if (read.empty())
        read.resize(1);
    // Same count: the storage is reused.
    if (read.size() == points.size())
        std::copy(read.begin(), read.end(), points.begin());
    else
        points = std::move(read);
    linear = linearFlag != 0;
    return true;
}

float ValueCurve::evaluate(float x) const
{
    const int n = count();
    if (n == 1)
        return points[0].value;
    for (int i = 0; i < n; ++i) {
        if (points[i].time == x)
            return points[i].value;
        if (points[i].time > x)
            return i == 0 ? interpolate(1, 0, x) : interpolate(i, i - 1, x);
    }
    return interpolate(n - 1, n - 2, x);
}

float ValueCurve::interpolate(int b, int a, float x) const
{
    // Outside the pair t leaves 0 to 1 and is never eased: points (0, 0) and (2, 10) give t = 1.5
    // and the value 15 at x = 3. Inside, easing turns t = 0.25 into about 0.146.
    float t = (x - points[a].time) / (points[b].time - points[a].time);
    if (!linear && t >= 0.0f && t <= 1.0f)
        t = (1.0f - std::cos(t * 3.1415927f)) * 0.5f;
    return (1.0f - t) * points[a].value + t * points[b].value;
}

} // namespace vx
