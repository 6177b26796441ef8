// Pauses: without a terminal nobody watches them, so they cost no time; the
// clock of a terminal run still waits for every one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/platform.h"

namespace krv::platform {
namespace {

using Steady = std::chrono::steady_clock;

TEST(ClockTest, HeadlessRunsSkipPausesButKeepTheRealTime) {
    ::setenv("KRV_HEADLESS", "1", 1);
    auto p = OpenPlatform(25, 80);
    ASSERT_TRUE(p->headless());
    const auto start = Steady::now();
    p->clock().SleepMs(60 * 60 * 1000); // an hour's pause
    EXPECT_LT(Steady::now() - start, std::chrono::seconds(30));
    const DateTime real = SystemClock().Now();
    const DateTime now = p->clock().Now();
    EXPECT_EQ(now.year, real.year);
    EXPECT_EQ(now.day, real.day);
    EXPECT_NEAR(p->clock().SecondsSinceMidnight(), SystemClock().SecondsSinceMidnight(), 2);
}

TEST(ClockTest, TheSystemClockStillPauses) {
    const auto start = Steady::now();
    SystemClock().SleepMs(30);
    EXPECT_GE(Steady::now() - start, std::chrono::milliseconds(30));
}

} // namespace
} // namespace krv::platform
