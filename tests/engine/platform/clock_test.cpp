/*
 * Checks a calendar date type and the clocks that produce it, comparing against dates written out
 * by hand. The date tests run tables through day-of-year, formatting, validation and parsing. The
 * clock tests move a settable clock or an elapsed-seconds counter and read Now() again, with the
 * turn of the year as the usual hard case. The current clock is shared state that a ScopedClock
 * replaces until its block ends.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <optional>

namespace kr {
namespace {

struct DateCase {
    LocalDateTime when;
    int dayOfYear;
    const char* shortDate;
    const char* compact;
};

TEST(LocalDateTime, DayOfYearAndDateStrings) {
    // March 1 shows the leap rule: 31 + 28 + 1 is day 60 in 2026, and 31 + 29 + 1 is day 61 in
    // 2028. The short form is unpadded, the compact form has a fixed width.
    const DateCase cases[] = {
        {{2026, 12, 23, 10, 15, 0}, 357, "12/23/2026", "20261223-101500"},
        {{2026, 1, 1, 0, 0, 0}, 1, "1/1/2026", "20260101-000000"},
        {{2026, 3, 1, 9, 5, 7}, 60, "3/1/2026", "20260301-090507"},
        {{2028, 3, 1, 0, 0, 0}, 61, "3/1/2028", "20280301-000000"},  // leap year
        {{2028, 12, 31, 23, 59, 59}, 366, "12/31/2028", "20281231-235959"},
        {{2100, 12, 31, 0, 0, 0}, 365, "12/31/2100", "21001231-000000"},  // century, not leap
        {{2000, 12, 31, 0, 0, 0}, 366, "12/31/2000", "20001231-000000"},  // 400-year leap
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.shortDate);
        EXPECT_EQ(c.when.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.when.ShortDateString(), c.shortDate);
        EXPECT_EQ(c.when.CompactString(), c.compact);
        EXPECT_TRUE(c.when.IsValid());
    }
}

TEST(LocalDateTime, RejectsImpossibleDates) {
    const LocalDateTime bad[] = {
        {2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
        {2026, 1, 0, 0, 0, 0},
    };
    for (const LocalDateTime& t : bad) {
        SCOPED_TRACE(t.CompactString());
        EXPECT_FALSE(t.IsValid());
    }
}

TEST(SettableClock, AdvancesAcrossDaysMonthsAndYears) {
    SettableClock clock(LocalDateTime{2026, 12, 31, 23, 59, 30});
    clock.AdvanceSeconds(45);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2027, 1, 1, 0, 0, 15}));
    EXPECT_EQ(clock.Now().DayOfYear(), 1);
    // Day 1 plus 58 is day 59, which is 31 + 28, the last of February in a common year.
    clock.AdvanceDays(58);
    EXPECT_EQ(clock.Now().ShortDateString(), "2/28/2027");
    clock.AdvanceDays(1);
    EXPECT_EQ(clock.Now().ShortDateString(), "3/1/2027");
    clock.AdvanceDays(-1);
    EXPECT_EQ(clock.Now().ShortDateString(), "2/28/2027");
}

TEST(SettableClock, NormalisesOverflowingFields) {
    // February 2026 has 28 days, so day 30 runs two days over, to March 2.
    SettableClock clock(LocalDateTime{2026, 2, 30, 0, 0, 0});
    EXPECT_EQ(clock.Now().ShortDateString(), "3/2/2026");
}

TEST(Clock, CurrentIsSystemUntilAClockIsInstalled) {
    SettableClock clock(LocalDateTime{2031, 6, 15, 12, 0, 0});
    {
        ScopedClock use(clock);
        EXPECT_EQ(Clock::Current().Now().ShortDateString(), "6/15/2031");
        // Moving the clock after it was installed shows that Current() hands out this object and
        // not a copy.
        clock.AdvanceDays(1);
        EXPECT_EQ(Clock::Current().Now().ShortDateString(), "6/16/2031");
    }
    EXPECT_NE(&Clock::Current(), static_cast<const Clock*>(&clock));
    const LocalDateTime now = Clock::Current().Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
}

TEST(LocalDateTime, ParsesTheCommandLineForm) {
    // Each rejected text departs from the form in one place. The plus sign keeps the year four
    // characters wide, so a length check alone would let it through.
    struct Case {
        const char* text;
        std::optional<LocalDateTime> parsed;
    } cases[] = {
        {"2026-12-31T23:59:30", LocalDateTime{2026, 12, 31, 23, 59, 30}},
        {"2028-02-29T00:00:00", LocalDateTime{2028, 2, 29, 0, 0, 0}},
        {"2027-02-29T00:00:00", std::nullopt},  // not a leap year
        {"2026-12-31T24:00:00", std::nullopt},
        {"2026-12-31 23:59:30", std::nullopt},
        {"2026-12-31T23:59", std::nullopt},
        {"2026-1-31T23:59:30", std::nullopt},
        {"2026-12-31T23:59:3x", std::nullopt},
        {"+026-12-31T23:59:30", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocalDateTime::Parse(c.text), c.parsed);
    }
}

TEST(RunningClock, RunsOnFromItsStartWithTheElapsedSeconds) {
    double elapsed = 0;
    RunningClock clock(LocalDateTime{2026, 12, 31, 23, 59, 50}, [&elapsed] { return elapsed; });
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 31, 23, 59, 50}));
    // The fraction is dropped: 50 + 9.99 gives second 59, where rounding would start 2027 too
    // early.
    elapsed = 9.99;
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
    elapsed = 10.0;
    EXPECT_EQ(clock.Now(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(clock.Now().DayOfYear(), 1);
}

}  // namespace
}  // namespace kr
