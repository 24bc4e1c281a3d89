// A NaN or an infinity from an earlier plug-in in the host's chain costs a
// moment of the effect, not the effect for the rest of the session.
#include "BlockRender.h"

#include <limits>

namespace
{
constexpr int kNonFiniteBlock = 512;
constexpr double kNonFiniteSeconds = 3.0;
// The built-in panel's sequences run one bar (2 s at 120 BPM) per cycle.
constexpr double kFirstBurst = 0.5;
constexpr double kSixteenthSeconds = 2.0 / 16.0;
// Renders of the same input agree to this (the engine is deterministic).
constexpr float kSameRender = 1.0e-4f;

juce::AudioBuffer<float> input_signal()
{
    auto input = block_render::sine(kNonFiniteSeconds, 220.0, 0.3f);
    const auto upper = block_render::sine(kNonFiniteSeconds, 331.0, 0.2f);
    for (int c = 0; c < 2; ++c)
        input.addFrom(c, 0, upper, c, 0, input.getNumSamples());
    return input;
}

juce::AudioBuffer<float> render_input(const juce::AudioBuffer<float>& input)
{
    auto host = block_render::load(kNonFiniteBlock);
    return block_render::render(host->instance(), input, kNonFiniteBlock);
}

// The last sample in [from, to) at which the two renders differ, or -1.
int last_difference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from, int to)
{
    for (int i = to - 1; i >= from; --i)
        for (int c = 0; c < 2; ++c)
            if (std::abs(a.getSample(c, i) - b.getSample(c, i)) > kSameRender)
                return i;
    return -1;
}
}   // namespace

// Bursts of NaN, +inf and -inf, 1 and 1000 samples long, at each sixteenth
// of the cycle: the output stays finite, is not pinned at full scale while
// they play, and is again the clean block_render::render's within a bounded time.
TEST(NonFiniteInput, BurstsAtSixteenPositionsOfTheCycleAreForgottenWithinTheEffectsMemory)
{
    constexpr float kBad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity() };
    constexpr double kRecoveryBound = 0.5;   // seconds; INIT measures 0, see the README
    const auto clean_input = input_signal();
    const auto clean = render_input(clean_input);
    double worst_recovery = 0.0;

    // Half a cycle apart, two bursts share a block_render::render: each has until the next
    // one (or the end) to be forgotten.
    for (int first = 0; first < 8; ++first)
    {
        auto input = clean_input;
        int at[2], end[2];
        for (int j = 0; j < 2; ++j)
        {
            const int k = first + 8 * j;
            at[j] = (int) std::lround((kFirstBurst + k * kSixteenthSeconds) * block_render::kRate);
            end[j] = at[j] + (k % 2 == 0 ? 1 : 1000);
            for (int i = at[j]; i < end[j]; ++i)
                input.setSample(k % 2, i, kBad[k % 3]);
        }
        const auto output = render_input(input);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(output.getSample(c, i))) << "bursts " << first << " at " << i;
        for (int j = 0; j < 2; ++j)
        {
            const int k = first + 8 * j;
            for (int i = at[j]; i < end[j]; ++i)
                ASSERT_LT(std::abs(output.getSample(k % 2, i)), 1.0f) << "burst " << k << " at " << i;
            const int until = j == 0 ? at[1] : output.getNumSamples();
            const int last = last_difference(output, clean, at[j], until);
            const double recovery = std::max(0, last - end[j]) / block_render::kRate;
            worst_recovery = std::max(worst_recovery, recovery);
            EXPECT_LT(recovery, kRecoveryBound) << "burst " << k;
        }
    }
    std::printf("[ recovery ] the output is the clean block_render::render's again at most %.3f s after a burst\n",
                worst_recovery);
}
