/*
 * Lets GoogleTest compare vectors, quaternions and matrices within a tolerance. The near overloads
 * and nearMatrix work element by element and answer an AssertionResult, so EXPECT_TRUE can print
 * what differed. For the near overloads that text comes from the stream operators defined first.
 */
#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Matrix44.h"
#include "brask/math/Quaternion.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace vx {

// These operators sit in vx beside the types they print, so argument-dependent lookup finds them
// from vx::test and from inside GoogleTest's templates.
inline std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Quaternion& q)
{
    return out << "[" << q.w << "; " << q.x << ", " << q.y << ", " << q.z << "]";
}

} // namespace vx

namespace vx::test {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float halfPi = pi / 2.0f;

// An absolute limit, not scaled to the values; for large coordinates pass a larger eps.
constexpr float tolerance = 1e-4f;

inline ::testing::AssertionResult near(const Vector3& actual, const Vector3& expected, float eps = tolerance)
{
    // A difference of exactly eps still passes. A NaN component fails, because its comparison is
    // false.
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline ::testing::AssertionResult near(const Vector2& actual, const Vector2& expected, float eps = tolerance)
{
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// Compares the four numbers, not the rotation: q and -q turn a vector alike but are not near each
// other.
inline ::testing::AssertionResult near(const Quaternion& actual, const Quaternion& expected, float eps = tolerance)
{
    if (std::fabs(actual.w - expected.w) <= eps && std::fabs(actual.x - expected.x) <= eps &&
        std::fabs(actual.y - expected.y) <= eps && std::fabs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

template <class M>
::testing::AssertionResult nearMatrix(const M& actual, const M& expected, float eps = tolerance)
{
    // The shape comes from the array itself, so one template serves different matrix types: a
    // float m[4][3] gives 48 / 12 = 4 rows and 12 / 4 = 3 columns. The elements must be floats.
    constexpr int rows = sizeof(actual.m) / sizeof(actual.m[0]);
    constexpr int cols = sizeof(actual.m[0]) / sizeof(float);
    // Goes row by row and reports the first element that is off, not all of them.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (std::fabs(actual.m[i][j] - expected.m[i][j]) > eps)
                return ::testing::AssertionFailure()
                    << "element (" << i << ", " << j << ") is " << actual.m[i][j] << ", expected " << expected.m[i][j];
    return ::testing::AssertionSuccess();
}

inline Matrix43 translation(const Vector3& t)
{
    Matrix43 m;
    m.setTranslation(t);
    return m;
}

} // namespace vx::test
