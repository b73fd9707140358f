#include "engine/platform/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kr {
namespace {

TEST(ScriptedRandomSource, HandsOutItsDrawsInOrderThenRepeats) {
    ScriptedRandomSource source({{1, 2, 3, 4}, {0xff, 0, 0, 0x80}});
    EXPECT_EQ(source.Next4Bytes(), (RandomBytes{1, 2, 3, 4}));
    EXPECT_EQ(source.NextUInt32(), 0x800000ffu);
    EXPECT_EQ(source.NextUInt32(), 0x04030201u);  // wrapped to the first draw
    EXPECT_EQ(source.calls(), 3u);
}

TEST(ScriptedRandomSource, ValuesTravelAsLittleEndianBytes) {
    const uint32_t values[] = {0u, 1u, 0x12345678u, 0xffffffffu, 0x80000000u};
    ScriptedRandomSource source = ScriptedRandomSource::FromValues({values, values + 5});
    for (uint32_t v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(source.NextUInt32(), v);
    }
    ScriptedRandomSource negative = ScriptedRandomSource::FromValues({0xffffffffu});
    EXPECT_EQ(negative.NextInt32(), -1);
}

TEST(RandomSource, CurrentCanBeReplacedAndRestored) {
    ScriptedRandomSource scripted = ScriptedRandomSource::FromValues({42});
    RandomSource* system = &RandomSource::Current();
    {
        ScopedRandomSource use(scripted);
        EXPECT_EQ(RandomSource::Current().NextUInt32(), 42u);
        EXPECT_EQ(&RandomSource::Current(), static_cast<RandomSource*>(&scripted));
    }
    EXPECT_EQ(&RandomSource::Current(), system);
}

TEST(SystemRandomSource, DrawsAreFreshEachCall) {
    // 64 draws of 32 bits: any repeat would mean the source hands out stale bytes
    // (the chance of a true collision is about 5e-7).
    SystemRandomSource source;
    std::set<uint32_t> seen;
    for (int i = 0; i < 64; ++i) seen.insert(source.NextUInt32());
    EXPECT_EQ(seen.size(), 64u);
}

TEST(SeededRandomSource, SameSeedRepeatsOtherSeedDiffers) {
    SeededRandomSource a(7), b(7), c(8);
    std::vector<uint32_t> da, db, dc;
    for (int i = 0; i < 32; ++i) {
        da.push_back(a.NextUInt32());
        db.push_back(b.NextUInt32());
        dc.push_back(c.NextUInt32());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    // A stream that repeats itself within a race would make the AI's draws periodic.
    EXPECT_EQ(std::set<uint32_t>(da.begin(), da.end()).size(), da.size());
}

}  // namespace
}  // namespace kr
