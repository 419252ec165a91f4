#include "engine/core/Assert.h"

#include <gtest/gtest.h>

namespace {

int g_evaluations = 0;
bool Counted(bool value) {
    ++g_evaluations;
    return value;
}

}  // namespace

TEST(Assertion, ABrokenInvariantLogsItsMessageAndPlaceThenAborts) {
    if (!TL_ASSERTIONS_ON) GTEST_SKIP() << "assertions are compiled out of this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(TL_ASSERT(Counted(false), "the lane count went negative"),
                 "assertion failed: the lane count went negative \\(Counted\\(false\\)\\) at .*assert_test.cpp:[0-9]+");
}

TEST(Assertion, AHoldingOneCostsOneEvaluationAndNoneWhenCompiledOut) {
    g_evaluations = 0;
    TL_ASSERT(Counted(true), "never fires");
    EXPECT_EQ(g_evaluations, TL_ASSERTIONS_ON ? 1 : 0);
}
