#pragma once
// Local date and time for the daily sign-in and for dating files set aside. Game code asks
// Clock::Current(); tests install a SettableClock to walk through days.
//
//   SettableClock clock(LocalDateTime{2026, 12, 23, 10, 15, 0});
//   ScopedClock use(clock);
//   Clock::Current().Now().ShortDateString();  // "12/23/2026"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 1..366.
    int DayOfYear() const;
    // Month/day/year without leading zeros: "12/23/2026", "1/5/2027".
    std::string ShortDateString() const;
    // "20261223-101500", for file names.
    std::string CompactString() const;
    // Seconds since 1970-01-01 00:00:00 of the same wall clock (no time zone involved).
    int64_t ToCivilSeconds() const;
    static LocalDateTime FromCivilSeconds(int64_t seconds);
    // True when the fields name a real calendar moment.
    bool IsValid() const;
    // "2026-12-31T23:59:30"; empty for anything else, an impossible date included.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;

    // The clock the game reads: the system clock unless a test installed another.
    static const Clock& Current();
    // Installs a clock (null restores the system clock); returns the one it replaces.
    static const Clock* SetCurrent(const Clock* clock);
};

// The device's local time.
class SystemClock final : public Clock {
public:
    LocalDateTime Now() const override;
};

// A clock that stands still until told otherwise.
class SettableClock final : public Clock {
public:
    SettableClock() = default;
    explicit SettableClock(const LocalDateTime& now) { Set(now); }

    LocalDateTime Now() const override { return now_; }
    // An impossible date (e.g. February 30) is normalised forward, as a calendar would.
    void Set(const LocalDateTime& now);
    void AdvanceSeconds(int64_t seconds);
    void AdvanceDays(int days) { AdvanceSeconds(int64_t(days) * 86400); }

private:
    LocalDateTime now_;
};

// A clock set to a moment that then runs on: Now() is the start plus the whole seconds the
// elapsed function reports (the app gives it the engine's real time, so a run started at
// 23:59:50 sees midnight ten seconds later).
class RunningClock final : public Clock {
public:
    RunningClock(const LocalDateTime& start, std::function<double()> elapsedSeconds);
    LocalDateTime Now() const override;

private:
    int64_t start_;
    std::function<double()> elapsed_;
};

// Installs a clock for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock) : previous_(Clock::SetCurrent(&clock)) {}
    ~ScopedClock() { Clock::SetCurrent(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

}  // namespace kr
