#include "resident_peak.h"

#include <vector>

#include <gtest/gtest.h>

namespace Wexmoral::Drive {
namespace {

constexpr std::size_t HeldBytes = 64 << 20;

/// Touches every page of a block that it then gives back.
int HoldForAMoment() {
    std::vector<char> held(HeldBytes, 1);
    const volatile char* last = &held.back();
    return *last;
}

TEST(ResidentPeak, LeavesOutOnlyWhatAMeasurementHeld) {
    ResidentPeak peak;
    const double before = peak.Bytes();
    ASSERT_GT(before, 0) << "this system tells no process its memory";

    EXPECT_EQ(peak.Excluding(HoldForAMoment), 1);
    EXPECT_LT(peak.Bytes(), before + HeldBytes / 2);

    HoldForAMoment();
    EXPECT_GE(peak.Bytes(), before + HeldBytes / 2);
    // A peak outside a measurement stays through the next one.
    peak.Excluding(HoldForAMoment);
    EXPECT_GE(peak.Bytes(), before + HeldBytes / 2);
}

} // namespace
} // namespace Wexmoral::Drive
