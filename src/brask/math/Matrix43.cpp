/*
 * Builds, combines, inverts and takes apart affine transforms of row vectors. Inversion picks
 * between two ways by the determinant: cofactors for an ordinary 3x3 part, an eigenvector method
 * for a flattened one. Both ways then share the step that derives the translation. The angle
 * functions form a pair, so the layout of the sines and cosines written by one must match the
 * elements read by the other.
 */
#include "brask/math/Matrix43.h"

#include "brask/math/Matrix44.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx {

Matrix43 Matrix43::multiply(const Matrix43& a, const Matrix43& b)
{
    Matrix43 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            // Only the translation row carries an implied 1 in its fourth column, so only it picks
            // up b's translation.
            if (i == 3)
                r.m[i][j] += b.m[3][j];
        }
    }
    return r;
}

float Matrix43::determinant() const
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

namespace {

// Below this determinant the 3x3 part is taken as flattened: a bone scaled to 0 on an axis.
constexpr float degenerateDeterminant = 1e-6f;

// The Moore-Penrose pseudo-inverse of the 3x3 part R, (RᵀR)⁺Rᵀ: the inverse along the directions
// R keeps and 0 along those it flattens, so a point taken back lands on the nearest point the
// matrix can reach. RᵀR is split into its eigenvectors by Jacobi rotations, in double precision.
void pseudoInverse(const float (&m)[4][3], float (&out)[3][3])
{
    // a starts as the symmetric product RᵀR and is driven towards a diagonal of eigenvalues; v
    // gathers the rotations, so its columns become the eigenvectors.
    double a[3][3];
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            a[i][j] = double{m[0][i]} * m[0][j] + double{m[1][i]} * m[1][j] + double{m[2][i]} * m[2][j];
    }
    constexpr int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int sweep = 0; sweep < 16; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        const double diagonal = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
        // Stops once the off-diagonal part is negligible beside the diagonal. An all-zero matrix
        // also stops here, as 0 <= 0.
        if (off <= diagonal * 1e-30)
            break;
        for (const auto& [p, q] : pairs) {
            if (a[p][q] == 0.0)
                continue;
            // The rotation in the p-q plane that zeroes a[p][q].
            const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
            // The smaller of the two possible tangents, so the turn is at most 45 degrees. A theta
            // of 0 counts as positive and gives t = 1.
            const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
            const double c = 1.0 / std::sqrt(t * t + 1.0);
            const double s = t * c;
            // Columns first, then rows: together they apply the rotation on both sides, which
            // keeps a symmetric and its eigenvalues unchanged.
            for (int k = 0; k < 3; ++k) {
                const double kp = a[k][p];
                const double kq = a[k][q];
                a[k][p] = c * kp - s * kq;
                a[k][q] = s * kp + c * kq;
            }
            for (int k = 0; k < 3; ++k) {
                const double pk = a[p][k];
                const double qk = a[q][k];
                a[p][k] = c * pk - s * qk;
                a[q][k] = s * pk + c * qk;
            }
            // The eigenvectors take the column rotation only.
            for (int k = 0; k < 3; ++k) {
                const double kp = v[k][p];
                const double kq = v[k][q];
                v[k][p] = c * kp - s * kq;
                v[k][q] = s * kp + c * kq;
            }
        }
    }
    // Eigenvalues are squared stretches: one a float cannot tell from 0 beside the largest is 0.
    const double largest = std::max({a[0][0], a[1][1], a[2][2]});
    double reciprocal[3];
    // A flattened direction gets 0 in place of an infinite reciprocal, which is what sends it to 0
    // in the result. If the largest is 0, the entire inverse is zero.
    for (int i = 0; i < 3; ++i)
        reciprocal[i] = largest > 0.0 && a[i][i] > largest * 1e-12 ? 1.0 / a[i][i] : 0.0;
    double inverseSquare[3][3]; // (RᵀR)⁺ = V·diag(1/λ)·Vᵀ
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            inverseSquare[i][j] =
                v[i][0] * reciprocal[0] * v[j][0] + v[i][1] * reciprocal[1] * v[j][1] + v[i][2] * reciprocal[2] * v[j][2];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i][j] = static_cast<float>(
                inverseSquare[i][0] * m[j][0] + inverseSquare[i][1] * m[j][1] + inverseSquare[i][2] * m[j][2]);
    }
}

} // namespace

Matrix43 Matrix43::invert(const Matrix43& s)
{
    const auto& m = s.m;
    Matrix43 r;
    const float det = s.determinant();
    // Written as a negated comparison so that a NaN determinant also takes this branch.
    if (!(std::fabs(det) > degenerateDeterminant)) {
        float part[3][3];
        pseudoInverse(m, part);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = part[i][j];
        }
    } else {
        const float k = 1.0f / det;
        // Each element is a cofactor of the transposed position over the determinant, hence the
        // swapped indices.
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    }
    // The translation has to be zero here, because transformPoint on the next line adds row 3 to
    // its result.
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
    r.setTranslation(-r.transformPoint(s.translation()));
    return r;
}

Matrix43 Matrix43::makeView(const Vector3& eye, const Matrix43& rotation)
{
    Matrix43 r = rotation;
    // Clearing the translation first makes transformPoint rotate the eye only; the negated result
    // then sends the eye to the origin.
    r.setTranslation({0.0f, 0.0f, 0.0f});
    r.setTranslation(-r.transformPoint(eye));
    return r;
}

Vector3 Matrix43::transformPoint(const Vector3& p) const
{
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
        p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
        p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

void Vector3::transform(const Matrix43& m)
{
    *this = m.transformPoint(*this);
}

Matrix44 Matrix43::toMatrix4x4() const
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][j];
        r.m[i][3] = i == 3 ? 1.0f : 0.0f;
    }
    return r;
}

Vector3 Matrix43::scale() const
{
    return {row(0).length(), row(1).length(), row(2).length()};
}

Matrix43 Matrix43::transposedRotation() const
{
    Matrix43 r = *this;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

void Matrix43::setRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter turn makes row 2 (1, 0, 0), so +Z is carried to +X, in line with
    // headingFromDirection.
    setRow(0, {c, 0.0f, -s});
    setRow(1, {0.0f, 1.0f, 0.0f});
    setRow(2, {s, 0.0f, c});
    setTranslation({0.0f, 0.0f, 0.0f});
}

void Matrix43::setRotationFromAngles(const Vector3& angles)
{
    const float sx = std::sin(angles.x), cx = std::cos(angles.x);
    const float sy = std::sin(angles.y), cy = std::cos(angles.y);
    const float sz = std::sin(angles.z), cz = std::cos(angles.z);
    setRow(0, {cx * cz + sx * sy * sz, sx * sy * cz - cx * sz, sx * cy});
    setRow(1, {sz * cy, cz * cy, -sy});
    setRow(2, {cx * sy * sz - sx * cz, sx * sz + cx * sy * cz, cx * cy});
}

Vector3 Matrix43::toEuler() const
{
    // Element [1][2] holds the negated sine of the pitch, and the cosine of the pitch cancels out
    // in both atan2 calls of the ordinary case.
    const float s = -m[1][2];
    // Looking straight up or down, the elements read by the ordinary case are close to 0, and yaw
    // and roll turn about the same axis. Roll is set to 0 and yaw takes the combined turn: yaw
    // minus roll for a pitch of π/2, yaw plus roll for -π/2.
    if (std::fabs(s) > 0.999999f)
        return {std::atan2(-m[2][0], m[0][0]), std::numbers::pi_v<float> / 2.0f * s, 0.0f};
    return {std::atan2(m[0][2], m[2][2]), std::asin(s), std::atan2(m[1][0], m[1][1])};
}

} // namespace vx
