// The mip map: table sizes, a looped sample's guards continuing the cycle,
// and the decimation filter's gain.
#include "engine/RingMod_BankData.h"
#include "engine/rsplold/MipMapFlt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using rsplold::MipMapFlt;

namespace
{

// Each table has 80 guard samples on each side; the guard test reads all 80 before the start and
// all 80 past the end.
constexpr long kGuard = 80;
// With 12 tables a 1024-sample ramp ends in one-sample tables: (1024 + 2047) >> 11 = 1.
constexpr int kTables = 12;

// set_loop comes before init_sample, and the whole sample is filled in one call, so the map is
// ready on return.
MipMapFlt looped_mip_map(const std::vector<float>& sample)
{
    MipMapFlt mip_map;
    mip_map.set_loop(true);
    mip_map.init_sample(static_cast<long>(sample.size()), kGuard, kGuard, kTables, kRingModMipMapKernel,
                        kRingModKernelLength);
    mip_map.fill_sample(sample.data(), static_cast<long>(sample.size()));
    return mip_map;
}

// Every value is distinct, from 0 up to (length - 1) / length, so a guard read from the wrong
// index shows as a mismatch.
std::vector<float> ramp(size_t length)
{
    std::vector<float> sample(length);
    for (size_t n = 0; n < length; ++n)
        sample[n] = static_cast<float>(n) / static_cast<float>(length);
    return sample;
}

}   // namespace

TEST(MipMapFlt, TableIHoldsTheLengthDividedByTwoToTheIRoundedUp)
{
    // Worked cases: length 1000, table 3 gives (1000 + 7) >> 3 = 125; length 3 gives 2 in table 1,
    // then 1 in table 2 and every deeper table.
    for (long length : {1024L, 1000L, 3L})
    {
        const MipMapFlt mip_map = looped_mip_map(ramp(static_cast<size_t>(length)));
        ASSERT_TRUE(mip_map.is_ready());
        for (int i = 0; i < kTables; ++i)
            EXPECT_EQ(mip_map.get_table_length(i), (length + (1L << i) - 1) >> i) << length << " table " << i;
    }
}

TEST(MipMapFlt, IsReadyOnlyOnceTheWholeSampleIsFilled)
{
    const std::vector<float> sample = ramp(1024);
    MipMapFlt mip_map;
    mip_map.set_loop(true);
    mip_map.init_sample(1024, kGuard, kGuard, kTables, kRingModMipMapKernel, kRingModKernelLength);
    // Of the second call's 100 values only 24 are taken, and the last of these must land at index
    // 1023.
    mip_map.fill_sample(sample.data(), 1000);
    EXPECT_FALSE(mip_map.is_ready());
    mip_map.fill_sample(sample.data() + 1000, 100);   // only 24 more fit
    EXPECT_TRUE(mip_map.is_ready());
    EXPECT_EQ(mip_map.use_table(0)[1023], sample[1023]);
}

TEST(MipMapFlt, LoopedGuardsContinueTheCycleInEveryTable)
{
    const MipMapFlt mip_map = looped_mip_map(ramp(1024));
    for (int i = 0; i < kTables; ++i)
    {
        const float* data = mip_map.use_table(i);
        const int64_t length = mip_map.get_table_length(i);
        for (int64_t j = 1; j <= kGuard; ++j)
        {
            // The remainder operator keeps the dividend's sign, so length is added before the
            // second remainder: length 512, j = 1 gives 511, and length 1 gives 0 for any j.
            const int64_t wrapped = ((-j) % length + length) % length;
            ASSERT_EQ(data[-j], data[wrapped]) << "table " << i << " guard " << -j;
        }
        for (int64_t j = 0; j < kGuard; ++j)
            ASSERT_EQ(data[length + j], data[j % length]) << "table " << i << " guard " << length + j;
    }
}

TEST(MipMapFlt, AConstantComesOutOfTheFilterTimesItsDcGain)
{
    // The filter's DC gain is slightly above 1, so a constant 0.5 is expected at 0.5 × 1.0024
    // within 2e-5 in every entry of table 1.
    const MipMapFlt mip_map = looped_mip_map(std::vector<float>(1024, 0.5f));
    const float* table_1 = mip_map.use_table(1);
    for (int64_t j = 0; j < mip_map.get_table_length(1); ++j)
        ASSERT_NEAR(table_1[j], 0.5f * 1.0024f, 2e-5f) << j;
}

TEST(MipMapFlt, EachTableHalvesTheBandOfTheOneBefore)
{
    // A tone at 3/8 of table 0's rate lies above table 1's Nyquist frequency
    // and is removed; one at 1/16 passes.
    std::vector<float> high(1024);
    std::vector<float> low(1024);
    for (size_t n = 0; n < high.size(); ++n)
    {
        // 384 cycles in 1024 samples is 3/8 of table 0's rate, above table 1's Nyquist frequency
        // of 1/4; 64 cycles is 1/16 and lies below it.
        high[n] = static_cast<float>(std::sin(2.0 * M_PI * 384.0 * n / 1024.0));
        low[n] = static_cast<float>(std::sin(2.0 * M_PI * 64.0 * n / 1024.0));
    }
    const MipMapFlt high_map = looped_mip_map(high);
    const MipMapFlt low_map = looped_mip_map(low);
    float high_peak = 0.0f;
    float low_peak = 0.0f;
    // Table 1 holds 1024 / 2 = 512 entries, so this loop covers all of it.
    for (int64_t j = 0; j < 512; ++j)
    {
        high_peak = std::max(high_peak, std::fabs(high_map.use_table(1)[j]));
        low_peak = std::max(low_peak, std::fabs(low_map.use_table(1)[j]));
    }
    EXPECT_LT(high_peak, 0.001f);
    EXPECT_NEAR(low_peak, 1.0f, 0.01f);
}
