/*
 * Turns calendar dates into a count of days and back, and builds on that the clocks that tell the
 * game its local time. Date arithmetic goes through civil seconds: fields become one integer, the
 * integer is changed, and it is split into fields again, which also normalises them.
 * Clock::Current() reads one process-wide pointer that SetCurrent() swaps, falling back to the
 * system clock while it is null.
 */
#include "engine/platform/clock.h"

#include <fmt/format.h>

#include <cmath>
#include <charconv>
#include <ctime>

namespace kr {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm); months and
// days outside their range roll over.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    // C++ remainders keep the sign, so month 0 is still 0 here and becomes December of the year
    // before.
    if (m <= 0) {
        m += 12;
        y -= 1;
    }
    // Years are counted from March, which puts the leap day last, so month lengths follow one
    // formula.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The day is added outside the era arithmetic, so any value, even 0 or 45, simply shifts the
    // result.
    return era * 146097 + doe - 719468 + (d - 1);
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; day 0 gives doe 135080, yoe 369, and so
    // January 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

// Rounds down where C++ rounds towards zero: second -1 falls on day -1, leaving 86399, or
// 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Returns a reference so that SetCurrent() can assign through it; the pointer does not own the
// clock.
const Clock*& Installed() {
    static const Clock* clock = nullptr;
    return clock;
}

}  // namespace

int LocalDateTime::DayOfYear() const {
    return int(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

std::string LocalDateTime::ShortDateString() const { return fmt::format("{}/{}/{}", month, day, year); }

std::string LocalDateTime::CompactString() const {
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", year, month, day, hour, minute, second);
}

int64_t LocalDateTime::ToCivilSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

LocalDateTime LocalDateTime::FromCivilSeconds(int64_t seconds) {
    LocalDateTime t;
    const int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    rest %= 3600;
    t.minute = int(rest / 60);
    t.second = int(rest % 60);
    return t;
}

bool LocalDateTime::IsValid() const {
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    // Catches days past the month's end: February 30, 2026 comes back as March 2 and compares
    // unequal.
    return FromCivilSeconds(ToCivilSeconds()) == *this;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    const auto field = [&](size_t at, size_t size) {
        int v = 0;
        // The result needs no check, since the loop above has proved these characters to be
        // digits.
        std::from_chars(text.data() + at, text.data() + at + size, v);
        return v;
    };
    LocalDateTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    if (!t.IsValid()) return std::nullopt;
    return t;
}

const Clock& Clock::Current() {
    static const SystemClock system;
    const Clock* c = Installed();
    return c ? *c : system;
}

// Returns null when no clock was installed, so passing the result back restores that state too. An
// installed clock must outlive its use.
const Clock* Clock::SetCurrent(const Clock* clock) {
    const Clock* previous = Installed();
    Installed() = clock;
    return previous;
}

LocalDateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    return t;
}

void SettableClock::Set(const LocalDateTime& now) { now_ = LocalDateTime::FromCivilSeconds(now.ToCivilSeconds()); }

void SettableClock::AdvanceSeconds(int64_t seconds) {
    now_ = LocalDateTime::FromCivilSeconds(now_.ToCivilSeconds() + seconds);
}

}  // namespace kr

namespace kr {

RunningClock::RunningClock(const LocalDateTime& start, std::function<double()> elapsedSeconds)
    : start_(start.ToCivilSeconds()), elapsed_(std::move(elapsedSeconds)) {}

LocalDateTime RunningClock::Now() const {
    // A missing function counts as 0, as does a negative or NaN reading below, so time does not
    // fall before the start.
    const double elapsed = elapsed_ ? elapsed_() : 0.0;
    return LocalDateTime::FromCivilSeconds(start_ + int64_t(std::floor(elapsed > 0 ? elapsed : 0.0)));
}

}  // namespace kr
