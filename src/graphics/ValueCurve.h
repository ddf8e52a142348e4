#pragma once

#include <cstdio>
#include <vector>

namespace vx {

// A keyframed function of one float: (time, value) points with linear or cosine-eased
// interpolation between neighbours and linear extrapolation outside them. The particle systems
// keep one per property.
class ValueCurve {
public:
    struct Point {
        float time = 0.0f;
        float value = 0.0f;
    };

    // One point (0, 0), linear: 0 everywhere.
    ValueCurve() : points(1) {}

    // One record at the file's position: linear flag (u8), count (i32), count x (time, value)
    // as little-endian floats. False, with the curve unchanged, for a short record, a count below
    // 1 (when keys are required; a key-less curve then becomes the default one), a count the rest
    // of the file cannot hold, or times that do not increase.
    bool read(std::FILE* file, bool keysRequired = true);
    float evaluate(float x) const;
    // Between the later point b and the earlier point a.
    float interpolate(int b, int a, float x) const;

    int count() const { return static_cast<int>(points.size()); }

    std::vector<Point> points;
    bool linear = true;
};

} // namespace vx
