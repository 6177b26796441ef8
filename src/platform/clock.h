#pragma once
// Date, time and sleeping. The fake clock of the tests only counts its sleeps.
#include <cstdint>
#include <string>

namespace krv::platform {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual long SecondsSinceMidnight() const = 0;
    virtual void SleepMs(int ms) = 0;
    // Milliseconds from an arbitrary start that never goes back (for how long
    // something took, not for the time of day).
    virtual std::int64_t MonotonicMs() const;
    // "MM-DD-YYYY" and "HH:MM:SS", as the report headers print them.
    std::string DateText() const;
    std::string TimeText() const;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    long SecondsSinceMidnight() const override;
    void SleepMs(int ms) override;
};

// The real date and time with sleeps that return at once: a run without a
// terminal has nobody to pause for, while its screen still records what
// each pause showed.
class UnattendedClock final : public Clock {
public:
    DateTime Now() const override { return real_.Now(); }
    long SecondsSinceMidnight() const override { return real_.SecondsSinceMidnight(); }
    void SleepMs(int) override {}

private:
    SystemClock real_;
};

class FakeClock final : public Clock {
public:
    DateTime now{2026, 4, 1, 13, 5, 0};
    std::int64_t sleptMs = 0;
    DateTime Now() const override { return now; }
    long SecondsSinceMidnight() const override { return now.hour * 3600L + now.minute * 60L + now.second; }
    void SleepMs(int ms) override { if (ms > 0) sleptMs += ms; }
    // Time passes only by sleeping.
    std::int64_t MonotonicMs() const override { return sleptMs; }
};

} // namespace krv::platform
