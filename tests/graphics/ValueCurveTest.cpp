/*
 * Checks the evaluation of a curve made of time and value points, and the reading of curves from
 * binary records. Small helpers build a record byte by byte and put it into a temporary file, from
 * which read takes it. A good record replaces the curve's points; a broken one must leave the
 * curve as it was.
 */
#include "graphics/ParticleFileWriter.h"
#include "graphics/ValueCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace vx;

namespace {

ValueCurve zeroToTen(bool linear)
{
    ValueCurve curve;
    curve.points = {{0.0f, 0.0f}, {1.0f, 10.0f}};
    curve.linear = linear;
    return curve;
}

// A file holding the bytes, opened for reading at its start.
struct BytesFile {
    explicit BytesFile(const std::vector<uint8_t>& bytes)
    {
        // A file from tmpfile is removed by itself when it is closed. The rewind after writing is
        // also what allows the same stream to be read.
        file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    ~BytesFile() { std::fclose(file); }
    std::FILE* file;
};

// A record is one byte for linear, a 32-bit count and then a time and a value per key. The count
// is given apart from the numbers so that a test can make them disagree.
std::vector<uint8_t> record(uint8_t linear, int32_t count, const std::vector<float>& numbers)
{
    std::vector<uint8_t> out{linear};
    ParticleFileWriter::appendU32(out, static_cast<uint32_t>(count));
    for (float n : numbers)
        ParticleFileWriter::appendF32(out, n);
    return out;
}

} // namespace

TEST(ValueCurve, DefaultAndSinglePointAreConstant)
{
    ValueCurve curve;
    EXPECT_EQ(curve.evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.evaluate(3.0f), 0.0f);
    curve.points = {{0.5f, 7.0f}};
    EXPECT_EQ(curve.evaluate(-1.0f), 7.0f);
    EXPECT_EQ(curve.evaluate(9.0f), 7.0f);
}

TEST(ValueCurve, InterpolatesAndExtrapolates)
{
    struct Case {
        bool linear;
        float x;
        float expected;
    };
    // The eased form follows half a cosine wave: a quarter of the way gives (1 - cos 45°) / 2 =
    // 0.146 of the rise of 10.
    const float eased = 10.0f * (1.0f - std::cos(3.1415927f / 4.0f)) / 2.0f;
    // Outside the points both forms go on along the straight line of slope 10, so time 2 gives 20
    // and time -1 gives -10 even when easing is on.
    for (const Case& c : {Case{true, 0.25f, 2.5f}, Case{true, 2.0f, 20.0f}, Case{true, -1.0f, -10.0f},
                          Case{false, 0.25f, eased}, Case{false, 0.5f, 5.0f}, Case{false, 2.0f, 20.0f},
                          Case{false, -1.0f, -10.0f}}) {
        EXPECT_NEAR(zeroToTen(c.linear).evaluate(c.x), c.expected, 1e-4f) << c.linear << " at " << c.x;
    }
    EXPECT_NEAR(eased, 1.464f, 1e-3f);
}

TEST(ValueCurve, PointTimesGiveTheirValuesExactly)
{
    ValueCurve curve;
    curve.points = {{0.0f, 0.1f}, {0.3f, 7.7f}, {0.7f, -3.3f}, {1.0f, 0.9f}};
    curve.linear = false;
    // Compared exactly, not nearly: at a point's own time no rounding from the interpolation may
    // show.
    for (const auto& point : curve.points)
        EXPECT_EQ(curve.evaluate(point.time), point.value);
}

TEST(ValueCurve, ReadsARecordAndReusesStorageOfTheSameCount)
{
    BytesFile in(record(0, 2, {0.0f, 1.0f, 2.0f, 5.0f}));
    ValueCurve curve;
    // The curve already has as many points as the record, so read can fill them in place; the
    // unchanged address below shows that it does.
    curve.points.resize(2);
    const ValueCurve::Point* storage = curve.points.data();
    ASSERT_TRUE(curve.read(in.file));
    EXPECT_FALSE(curve.linear);
    EXPECT_EQ(curve.points.data(), storage);
    EXPECT_EQ(curve.evaluate(2.0f), 5.0f);
    // read must stop right behind its record, since whatever follows in a file starts there.
    EXPECT_EQ(std::fgetc(in.file), EOF);
}

TEST(ValueCurve, RefusesBrokenRecordsAndStaysUnchanged)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Two keys need four numbers, and the last one is missing.
    std::vector<uint8_t> truncated = record(1, 2, {0.0f, 1.0f, 2.0f});
    // The linear byte is followed by only two of the four bytes of the count.
    std::vector<uint8_t> shortCount{1, 2, 0};
    const Case cases[] = {
        {"no keys", record(1, 0, {})},
        {"negative count", record(1, -1, {})},
        {"count beyond the file", record(1, 100000000, {0.0f, 1.0f})},
        {"keys cut short", truncated},
        {"count cut short", shortCount},
        {"equal times", record(1, 2, {0.5f, 1.0f, 0.5f, 2.0f})},
        {"falling times", record(1, 2, {0.5f, 1.0f, 0.25f, 2.0f})},
    };
    for (const Case& c : cases) {
        BytesFile in(c.bytes);
        ValueCurve curve;
        // A curve with a known value, to show that a failed read does not leave half of a new one
        // behind.
        curve.points = {{0.0f, 3.0f}};
        EXPECT_FALSE(curve.read(in.file)) << c.what;
        ASSERT_EQ(curve.count(), 1) << c.what;
        EXPECT_EQ(curve.evaluate(0.0f), 3.0f) << c.what;
    }
}

TEST(ValueCurve, AKeylessRecordWhereKeysAreNotRequiredIsTheDefaultCurve)
{
    BytesFile in(record(0, 0, {}));
    ValueCurve curve;
    curve.points = {{0.0f, 1.0f}, {1.0f, 2.0f}};
    // The false allows a count of zero, which is refused by default. The two old points give way
    // to a single one of value 0.
    ASSERT_TRUE(curve.read(in.file, false));
    EXPECT_EQ(curve.count(), 1);
    EXPECT_EQ(curve.evaluate(0.5f), 0.0f);
}
