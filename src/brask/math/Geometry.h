#pragma once

#include "brask/math/Quaternion.h"
#include "brask/math/Segment2.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector3.h"

namespace vx {

// Orientation of the turn a -> b -> c with a tolerance of 0.01: 1 counter-clockwise, -1
// clockwise; for points in a line, -1 when c lies behind a, 0 when c lies between a and b
// (or on b), 1 when it lies beyond b.
int ccw2d(const Vector2& a, const Vector2& b, const Vector2& c);
// Whether two segments cross or touch.
bool segmentsIntersect2d(const Segment2& s1, const Segment2& s2);
// Whether both end points of s2 lie on the line through s1 (tolerance 0.01).
bool segmentOnLine2d(const Segment2& s1, const Segment2& s2);

// (1 - t)²·p0 + 2(1 - t)t·p1 + t²·p2.
Vector3 quadraticBezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t);

// The flat and the steep elevation that make a shot at `speed` land `distance` away
// horizontally and `height` above the start, under the game's gravity of 19.6. False when the
// target is out of reach; low and high are then untouched.
bool ballisticLaunchAngles(float speed, float distance, float height, float& low, float& high);

// The heading of a direction on the ground: 0 for +Z, π/2 for +X, -π/2 for -X, π for -Z;
// π/2 when the direction is vertical or zero.
float headingFromDirection(const Vector3& v);

// to - from, the shorter way round, in [-π, π].
float angleDifference(float from, float to);

// Spherical interpolation along the shorter arc; t <= 0 gives `from`, t >= 1 gives `to`.
// The result is not renormalised.
Quaternion quaternionSlerp(const Quaternion& from, const Quaternion& to, float t);

} // namespace vx
