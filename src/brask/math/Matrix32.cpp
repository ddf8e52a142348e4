/*
 * Composes and inverts 2D affine transforms held as six floats.
 */
#include "brask/math/Matrix32.h"

namespace vx {

Matrix32 Matrix32::multiply(const Matrix32& p, const Matrix32& q)
{
    return {p.a * q.a + p.b * q.c, p.a * q.b + p.b * q.d, p.c * q.a + p.d * q.c, p.c * q.b + p.d * q.d,
        p.tx * q.a + p.ty * q.c + q.tx, p.tx * q.b + p.ty * q.d + q.ty};
}

Matrix32 Matrix32::invert(const Matrix32& m)
{
    const float det = m.a * m.d - m.c * m.b;
    Matrix32 r(m.d / det, -m.b / det, -m.c / det, m.a / det, 0.0f, 0.0f);
    // The inverse translation is the old one, negated and taken through the inverted 2x2 part, so
    // that part must be ready first.
    r.tx = -(m.tx * r.a + m.ty * r.c);
    r.ty = -(m.tx * r.b + m.ty * r.d);
    return r;
}

} // namespace vx
