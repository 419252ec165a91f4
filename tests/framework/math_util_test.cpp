/*
 * Pins down the results of the MathUtil helpers: money text, weighted draws, time splitting,
 * geometry, curves, angles and hex colours. Most tests call a pure function with hand-worked
 * values. Two touch process-wide state: the money test changes the C++ locale, the C locale and
 * the language override and then puts them back, and the random test rewinds the shared
 * engine::Random source to predict a draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "framework/MathUtil.h"

namespace {

// A locale that groups digits with '.' and uses ',' for decimals, as many device
// languages do; money text must not follow it.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The string holds one character of value 3, not the digit '3'; it means groups of three
    // digits.
    std::string do_grouping() const override { return "\3"; }
};

struct GoldCase {
    std::int64_t value;
    const char* text;
};

// The table covers both sides of the first separator and both ends of the 64-bit range. The lowest
// value has no positive counterpart in 64 bits, so dropping its sign by plain negation would
// overflow.
constexpr GoldCase kGoldCases[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1,000"},
    {-987, "-987"},
    {-1234, "-1,234"},
    {1234567, "1,234,567"},
    {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
    {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
};

void ExpectGoldTable() {
    for (const auto& c : kGoldCases) {
        EXPECT_EQ(MathUtil::GetGoldString(c.value), c.text) << c.value;
        // The 32-bit overload is compared only where the value fits, since narrowing a larger one
        // would change the number being tested.
        if (c.value >= std::numeric_limits<std::int32_t>::min() &&
            c.value <= std::numeric_limits<std::int32_t>::max()) {
            EXPECT_EQ(MathUtil::GetGoldString(static_cast<std::int32_t>(c.value)), c.text) << c.value;
        }
    }
}

TEST(MathUtilGold, SameTextUnderEveryLocale) {
    ExpectGoldTable();

    // The locale takes ownership of the facet, so the new needs no delete. A locale built this way
    // has no name, so making it global leaves the C locale alone; that is why setlocale is called
    // separately.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
    std::setlocale(LC_ALL, "C.UTF-8");
    engine::Application::SetLanguageOverride(engine::Application::SystemLanguage::Korean);
    ExpectGoldTable();
    engine::Application::SetLanguageOverride(std::nullopt);
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}

// Draws are replayed from a saved state so the expected index comes from the same
// integer the function drew.
TEST(MathUtilRandom, WeightedIndexBoundariesAndDegenerateLists) {
    // A zero weight must not be picked even at the edges of the range, so every draw has to land
    // on index 1.
    const std::vector<std::int32_t> middle{0, 5, 0};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MathUtil::GetRandomRate(middle), 1);
    EXPECT_EQ(MathUtil::GetRandomRate({}), 0);
    const std::vector<std::int32_t> zeros{0, 0, 0};
    EXPECT_EQ(MathUtil::GetRandomRate(zeros), 0);

    const std::vector<std::int32_t> w{3, 1};
    int seen[2] = {0, 0};
    for (int i = 0; i < 400; ++i) {
        // Rewinding the source makes GetRandomRate see the same draw as the line above it. With
        // weights 3 and 1 the total is 4: draws 0, 1 and 2 belong to index 0, and 3 belongs to
        // index 1.
        const auto st = engine::Random::Source().state();
        const int r = engine::Random::Range(0, 4);
        engine::Random::Source().setState(st);
        const int got = MathUtil::GetRandomRate(w);
        EXPECT_EQ(got, r < 3 ? 0 : 1) << "draw " << r;
        ++seen[got];
    }
    EXPECT_GT(seen[0], seen[1]);
    EXPECT_GT(seen[1], 0);

    // An empty list gives -1 here but 0 from GetRandomRate, so callers cannot treat the two alike.
    EXPECT_EQ(MathUtil::ChooseItem({}), -1);
    const std::array<float, 3> f{0.0f, 2.0f, 0.0f};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MathUtil::ChooseItem(f), 1);
}

TEST(MathUtilTime, SplitsSeconds) {
    EXPECT_EQ(MathUtil::GetDay(2 * 86400 + 5), 2);
    // 25 * 3600 + 61 is 25 hours, 1 minute and 1 second; minutes and seconds are remainders, while
    // hours keep counting.
    EXPECT_EQ(MathUtil::GetHour(25 * 3600 + 61), 25);  // not wrapped at a day
    EXPECT_EQ(MathUtil::GetMinute(25 * 3600 + 61), 1);
    EXPECT_EQ(MathUtil::GetSecond(25 * 3600 + 61), 1);
}

TEST(MathUtilGeometry, PlanarDistanceIgnoresHeightButRadiusTestDoesNot) {
    // The offset is (3, -7, 4): 5 on the ground, but about 8.6 with height, which is why the
    // radius test of 5 fails.
    const engine::Vector3 a{0, 5, 0}, b{3, -2, 4};
    EXPECT_FLOAT_EQ(MathUtil::GetDistance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(MathUtil::GetDistanceXZ(a, b), 5.0f);
    // The result points from the second argument to the first, with y set to zero and its length
    // kept at 5.
    const auto d = MathUtil::GetDirection(b, a);
    EXPECT_FLOAT_EQ(d.x, 3.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    EXPECT_FLOAT_EQ(d.z, 4.0f);
    EXPECT_FALSE(MathUtil::IsInsideDistance(a, b, 5.0f));
    EXPECT_TRUE(MathUtil::IsInsideDistance({0, 0, 0}, {3, 0, 4}, 5.0f));  // inclusive
}

TEST(MathUtilGeometry, CurvesHitTheirEndPoints) {
    const engine::Vector3 p1{1, 2, 3}, p2{10, -4, 7}, p3{-5, 6, 0}, p4{2, 2, 2};
    const auto s = MathUtil::GetBezier3(p1, p2, p3, 0.0f), e = MathUtil::GetBezier3(p1, p2, p3, 1.0f);
    EXPECT_EQ(s.x, p1.x);
    EXPECT_EQ(s.y, p1.y);
    EXPECT_EQ(s.z, p1.z);
    EXPECT_EQ(e.x, p3.x);
    EXPECT_EQ(e.y, p3.y);
    EXPECT_EQ(e.z, p3.z);
    const auto m = MathUtil::GetBezier3({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(m.x, 1.0f);
    // Halfway the weights are 0.25, 0.5 and 0.25, so y is 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(m.y, 1.0f);  // the control point is not on the curve
    const auto c4 = MathUtil::GetBezier4(p1, p2, p3, p4, 1.0f);
    EXPECT_FLOAT_EQ(c4.x, p4.x);
    // This spline runs from the second point to the third; the outer two only shape the bend.
    const auto cr0 = MathUtil::GetCatmullRomSpline(p4, p1, p2, p3, 0.0f);
    const auto cr1 = MathUtil::GetCatmullRomSpline(p4, p1, p2, p3, 1.0f);
    EXPECT_FLOAT_EQ(cr0.x, p1.x);
    EXPECT_FLOAT_EQ(cr1.z, p2.z);
}

TEST(MathUtilGeometry, AnglesOverTheFullCircle) {
    const engine::Vector3 fwd{1, 0, 0};
    EXPECT_NEAR(MathUtil::ContAngle(fwd, {0, 1, 0}), 90.0f, 1e-3f);
    // Angles run from 0 up to 360, so a quarter turn the other way is 270 and not -90.
    EXPECT_NEAR(MathUtil::ContAngle(fwd, {0, -1, 0}), 270.0f, 1e-3f);
    EXPECT_EQ(MathUtil::ContAngle(fwd, {1, 0, 0}), 0.0f);
    EXPECT_EQ(MathUtil::AngleDir(fwd, {2, 0, 0}, {0, 1, 0}), 0);
    EXPECT_EQ(MathUtil::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 1);
    EXPECT_EQ(MathUtil::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -1);

    // Both points are about 10.05 away, so only direction separates them: about 5.7 degrees off
    // forward here and about 84.3 below. The limit of 10 counts to each side, as half of it would
    // reject the first point.
    EXPECT_TRUE(MathUtil::IsSightDetect({0, 0, 0}, engine::Quaternion::identity(), {1, 0, 10}, 10.0f));
    EXPECT_FALSE(MathUtil::IsSightDetect({0, 0, 0}, engine::Quaternion::identity(), {10, 0, 1}, 10.0f));
}

TEST(MathUtilColour, HexRoundTripAndRejects) {
    EXPECT_EQ(MathUtil::colorToHex({255, 10, 0, 7}), "FF0A00");
    const auto c = MathUtil::hexToColor("#FF0A0080");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(MathUtil::hexToColor("0x00ff00").a, 1.0f);
    // With nine digits the first six still give the colour and the rest is ignored.
    EXPECT_FLOAT_EQ(MathUtil::hexToColor("00FF00FF0").a, 1.0f);  // alpha only at exactly eight
    EXPECT_THROW(MathUtil::hexToColor("#12345"), std::invalid_argument);
    EXPECT_THROW(MathUtil::hexToColor("12G456"), std::invalid_argument);
}

}  // namespace
