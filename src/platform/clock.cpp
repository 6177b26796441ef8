/*
 * Reads the system's date, time and steady counter, and formats dates and times for any clock. The
 * text methods go through the virtual Now, so a derived clock changes what they print without
 * overriding them.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace krv::platform {

std::string Clock::DateText() const {
    // One reading supplies all the fields, so the date cannot change between day and month.
    DateTime d = Now();
    char buf[40]; // room for any int the fields could hold
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year);
    return buf;
}

std::string Clock::TimeText() const {
    DateTime d = Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second);
    return buf;
}

std::int64_t Clock::MonotonicMs() const {
    using namespace std::chrono;
    // The steady clock is not moved when the system time is set, so differences stay usable.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0: 126 and 3 become 2026 and 4.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

long SystemClock::SecondsSinceMidnight() const {
    DateTime d = Now();
    return d.hour * 3600L + d.minute * 60L + d.second;
}

void SystemClock::SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace krv::platform
