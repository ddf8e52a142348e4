/*
 * Small plane geometry for the hex code: inverting an affine matrix and testing how two segments
 * lie to each other. The intersection test rests on ccw2d, and comparisons against zero use a
 * tolerance of 0.01.
 */
#pragma once

// Temporary: the few plane types the hex geometry needs until the engine's math types are in.

namespace vx::planemath {

struct Vector2 {
    float x = 0;
    float y = 0;
};

struct Segment2 {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

// (x', y') = (x*a + y*c + tx, x*b + y*d + ty)
struct Matrix32 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // det must not be zero. The translation is computed last because it uses the inverted a to d:
    // scales 2 and 4 with shift (6, 8) invert to 0.5 and 0.25 with shift (-3, -2).
    static Matrix32 invert(const Matrix32& m)
    {
        const float det = m.a * m.d - m.c * m.b;
        Matrix32 r;
        r.a = m.d / det;
        r.b = -m.b / det;
        r.c = -m.c / det;
        r.d = m.a / det;
        r.tx = -(m.tx * r.a + m.ty * r.c);
        r.ty = -(m.tx * r.b + m.ty * r.d);
        return r;
    }
};

// Gives the turn from a over b to c: 1 or -1 for the two sides. On one line the place of c
// decides: for a (0,0) and b (2,0), c (1,0) gives 0, (3,0) gives 1 and (-1,0) gives -1.
inline int ccw2d(float ax, float ay, float bx, float by, float cx, float cy)
{
    const float dx1 = bx - ax;
    const float dy1 = by - ay;
    const float dx2 = cx - ax;
    const float dy2 = cy - ay;
    const float cross = dx1 * dy2 - dy1 * dx2;
    if (cross > 0.01f)
        return 1;
    if (cross < -0.01f || dx1 * dx2 < -0.01f || dy1 * dy2 < -0.01f)
        return -1;
    return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? 1 : 0;
}

// A product of zero or less means the ends lie on different sides or one touches, so touching
// segments count as intersecting.
inline bool segmentsIntersect2d(const Segment2& s1, const Segment2& s2)
{
    return ccw2d(s2.x1, s2.y1, s2.x2, s2.y2, s1.x2, s1.y2) * ccw2d(s2.x1, s2.y1, s2.x2, s2.y2, s1.x1, s1.y1) <= 0 &&
           ccw2d(s1.x1, s1.y1, s1.x2, s1.y2, s2.x2, s2.y2) * ccw2d(s1.x1, s1.y1, s1.x2, s1.y2, s2.x1, s2.y1) <= 0;
}

// Tests s2 against the endless line through s1, so s2 may lie beyond the ends of s1.
inline bool segmentOnLine2d(const Segment2& s1, const Segment2& s2)
{
    auto on = [&](float x, float y) {
        const float v = (x - s1.x1) * (s1.y2 - s1.y1) - (s1.x2 - s1.x1) * (y - s1.y1);
        return (v < 0 ? -v : v) < 0.01f;
    };
    return on(s2.x1, s2.y1) && on(s2.x2, s2.y2);
}

} // namespace vx::planemath
