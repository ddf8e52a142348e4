/*
 * Free functions for 2D segment tests, curves, shots, headings and quaternion blending. They keep
 * no state; the segment crossing test is built wholly on the orientation test, and the others
 * stand on their own. Angles are in radians.
 */
#include "brask/math/Geometry.h"

#include "brask/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float gravity = 19.6f;

} // namespace

int ccw2d(const Vector2& a, const Vector2& b, const Vector2& c)
{
    const float dx1 = b.x - a.x, dy1 = b.y - a.y;
    const float dx2 = c.x - a.x, dy2 = c.y - a.y;
    const float crossing = dx1 * dy2 - dy1 * dx2;
    if (crossing > 0.01f)
        return 1;
    // The points are in line from here on. A negative product on either axis means that b and c
    // lie in opposite directions from a.
    if (crossing < -0.01f || dx1 * dx2 < -0.01f || dy1 * dy2 < -0.01f)
        return -1;
    // With a = (0, 0) and b = (2, 0), c = (1, 0) gives 4 < 1, so 0, while c = (3, 0) gives 4 < 9,
    // so 1.
    return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? 1 : 0;
}

bool segmentsIntersect2d(const Segment2& s1, const Segment2& s2)
{
    // A product of 0 or less means that the ends of one segment lie on different sides of the
    // other, or that one end touches it. Both segments must pass, since one alone may only cross
    // the other's extension.
    return ccw2d(s2.p1(), s2.p2(), s1.p2()) * ccw2d(s2.p1(), s2.p2(), s1.p1()) <= 0 &&
        ccw2d(s1.p1(), s1.p2(), s2.p2()) * ccw2d(s1.p1(), s1.p2(), s2.p1()) <= 0;
}

bool segmentOnLine2d(const Segment2& s1, const Segment2& s2)
{
    auto onLine = [&s1](const Vector2& p) {
        return std::fabs((p.x - s1.x1) * (s1.y2 - s1.y1) - (s1.x2 - s1.x1) * (p.y - s1.y1)) < 0.01f;
    };
    return onLine(s2.p1()) && onLine(s2.p2());
}

Vector3 quadraticBezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t)
{
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

bool ballisticLaunchAngles(float speed, float distance, float height, float& low, float& high)
{
    const float v2 = speed * speed;
    // The discriminant of the quadratic in the tangent of the launch angle. Speed 14, distance 5
    // and height 0 give v2 = 196, run = 98 and root of about 169.7, so the angles are about 15 and
    // 75 degrees.
    const float d = v2 * v2 - gravity * (gravity * distance * distance + 2.0f * height * v2);
    if (d <= 0.0f)
        return false;
    const float root = std::sqrt(d);
    const float run = gravity * distance;
    if (run == 0.0f) {
        // A target straight above or below: the quotient would be infinite (or 0/0 for the
        // starting point itself), so take the angle of the rise over the run directly.
        low = std::atan2(v2 - root, run);
        high = std::atan2(v2 + root, run);
        return true;
    }
    low = std::atan((v2 - root) / run);
    high = std::atan((v2 + root) / run);
    return true;
}

float headingFromDirection(const Vector3& v)
{
    Vector2 ground(v.x, v.z);
    if (ground.length() == 0.0f)
        return pi / 2.0f;
    ground.normalize();
    // Rounding can push the normalised component just past 1, where asin has no value.
    const float z = std::clamp(ground.y, -1.0f, 1.0f);
    // asin covers only the half with x >= 0; the other half is mirrored about the Z axis. For (-1,
    // 0) a is π, and the heading is -π/2.
    const float a = ground.x >= 0.0f ? std::asin(z) : pi - std::asin(z);
    return pi / 2.0f - a;
}

float angleDifference(float from, float to)
{
    auto wrap = [](float angle) {
        return (angle + pi) - std::floor((angle + pi) / (2.0f * pi)) * (2.0f * pi) - pi;
    };
    // Both angles are wrapped to about -π to π first, so one turn is enough to correct the
    // difference: from 3 to -3 gives -6, which becomes about 0.28.
    const float d = wrap(to) - wrap(from);
    if (d < -pi)
        return d + 2.0f * pi;
    if (d > pi)
        return d - 2.0f * pi;
    return d;
}

Quaternion quaternionSlerp(const Quaternion& from, const Quaternion& to, float t)
{
    if (t <= 0.0f)
        return from;
    if (t >= 1.0f)
        return to;
    Quaternion target = to;
    float c = dot(from, to);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative selects the shorter arc.
    if (c < 0.0f) {
        target = -target;
        c = -c;
    }
    ASSERT(c < 1.1f, "interpolated quaternions are not of unit length (dot product %g)", static_cast<double>(c));
    float k0 = 1.0f - t;
    float k1 = t;
    // Nearer than this the sine would approach 0 and the quotients lose precision, so the plain
    // linear weights stay in use.
    if (c <= 0.9999f) {
        const float s = std::sqrt(1.0f - c * c);
        const float omega = std::atan2(s, c);
        k0 = std::sin((1.0f - t) * omega) / s;
        k1 = std::sin(t * omega) / s;
    }
    return from * k0 + target * k1;
}

} // namespace vx
