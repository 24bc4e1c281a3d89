// Every effect kind, heard alone through the test bundle
// (structures/Kinds.xml: one slot per kind, its On and Dry/Wet under host
// parameters 100 + slot and 200 + slot, On starting Off), as a DAW plays it:
// 2 s of the reference loop at 120 BPM in host blocks of 512 (switching On
// and Off also at 96 kHz in blocks of 64).
//
// To hear a new kind, add its row to kRows; when its defaults are silent or
// transparent, give it knob settings in structures/KindsList.txt and
// regenerate Kinds.xml (target ondrix_update_kinds).
#include "PluginHost.h"
#include "BlockRender.h"
#include "ReferenceLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

using block_render::largest_step;

namespace
{
constexpr int kKindsBlock = 512;
constexpr double kKindsSeconds = 2.0;
// The transport's 5 ms fade-in when play starts, and the slot's 200-sample
// On fade-in, mix two equal signals there and may round; bit-for-bit
// comparisons with the input start after them.
constexpr int kAfterFadeIn = 256;

// What a block Dry/Wet of exactly 0 gives.
enum class AtDryWetZero
{
    input,          // the slot leaves its input as it is
    keeps_running   // the kind goes on processing by its own design
};

struct KindRow
{
    int kind;
    // The RMS distance of the output from the dry input, relative to the
    // input's RMS, that the kind exceeds at its settings.
    float bound;
    // Why the kind leaves the loop as it is at its settings; nullptr when it does not.
    const char* transparent;
    AtDryWetZero at_zero;
};

// One row per kind. Bounds sit near half the distance measured
// when the row was written.
const KindRow kRows[] = {
    { 0, 0.55f, nullptr, AtDryWetZero::input },
    { 1, 0.07f, nullptr, AtDryWetZero::input },
    { 2, 0.45f, nullptr, AtDryWetZero::input },
    { 3, 0.55f, nullptr, AtDryWetZero::input },
    { 4, 0.45f, nullptr, AtDryWetZero::input },
    { 5, 0.3f, nullptr, AtDryWetZero::input },
    { 10, 1.2f, nullptr, AtDryWetZero::input },
    { 6, 0.3f, nullptr, AtDryWetZero::input },
    { 7, 0.2f, nullptr, AtDryWetZero::input },
    { 8, 0.01f, nullptr, AtDryWetZero::input },
    { 9, 0.0f, "OldFilter passes the audio unchanged in every state", AtDryWetZero::input },
    { 11, 0.0f, "no trigger source in the structure: Vask captures nothing and adds silence", AtDryWetZero::input },
    { 60, 0.5f, nullptr, AtDryWetZero::input },
    { 61, 0.3f, nullptr, AtDryWetZero::input },
    { 62, 0.4f, nullptr, AtDryWetZero::input },
    { 63, 0.15f, nullptr, AtDryWetZero::input },
    { 64, 0.4f, nullptr, AtDryWetZero::input },
    { 65, 0.07f, nullptr, AtDryWetZero::input },
    { 66, 0.5f, nullptr, AtDryWetZero::input },
    { 67, 0.5f, nullptr, AtDryWetZero::input },
    { 68, 0.8f, nullptr, AtDryWetZero::input },
    { 69, 0.5f, nullptr, AtDryWetZero::input },
    { 70, 0.3f, nullptr, AtDryWetZero::input },
    { 71, 0.7f, nullptr, AtDryWetZero::keeps_running },
    { 72, 0.4f, nullptr, AtDryWetZero::keeps_running },
    { 73, 0.7f, nullptr, AtDryWetZero::input },
    { 74, 0.15f, nullptr, AtDryWetZero::input },
    { 75, 0.7f, nullptr, AtDryWetZero::keeps_running },
    { 76, 0.5f, nullptr, AtDryWetZero::input },
    { 77, 0.7f, nullptr, AtDryWetZero::input },
    { 78, 0.5f, nullptr, AtDryWetZero::input },
    { 79, 0.55f, nullptr, AtDryWetZero::input },
    { 80, 0.3f, nullptr, AtDryWetZero::input },
    { 81, 0.7f, nullptr, AtDryWetZero::input },
    { 82, 0.5f, nullptr, AtDryWetZero::input },
    { 83, 0.18f, nullptr, AtDryWetZero::input },
    { 84, 0.35f, nullptr, AtDryWetZero::input },
    { 85, 1.5f, nullptr, AtDryWetZero::input },
    { 86, 1.0f, nullptr, AtDryWetZero::input },
    { 87, 1.1f, nullptr, AtDryWetZero::input },
};

// Kinds.xml holds the kinds in catalogue order, own kinds 0 to 11 first.
int slot_of(int kind)
{
    return kind <= 11 ? kind : kind - 48;
}

juce::String on_id(int kind)
{
    return juce::String(100 + slot_of(kind));
}

juce::String dry_wet_id(int kind)
{
    return juce::String(200 + slot_of(kind));
}

const juce::AudioBuffer<float>& input()
{
    return reference_loop();
}

// How the host plays: its rate and block size.
struct Format
{
    double rate;
    int block;
};
// As a DAW commonly plays, and at a high rate in blocks of the engine's sub-block
constexpr Format kDaw { kReferenceRate, kKindsBlock };
constexpr Format kSubBlocksAt96k { 96000.0, 64 };

int length(Format format = kDaw)
{
    return (int) std::lround(kKindsSeconds * format.rate);
}

// The first sample after the transport's 5 ms fade-in at play start.
int after_fade_in(Format format)
{
    return std::max(kAfterFadeIn, (int) std::lround(0.006 * format.rate));
}

// A fresh instance per render, so no state carries over between renders.
juce::AudioBuffer<float> render(const std::vector<HostParameterChange>& changes, Format format = kDaw)
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_KINDS_BUNDLE_PATH, format.rate, format.block, error);
    EXPECT_NE(host, nullptr) << error;
    if (host == nullptr)
        return {};
    for (const auto& change : changes)
        EXPECT_NE(host->find_parameter(change.id), nullptr) << change.id;
    RenderSettings settings;
    settings.sample_rate = format.rate;
    settings.block_size = format.block;
    settings.seconds = kKindsSeconds;
    settings.bpm = kReferenceBpm;
    settings.changes = changes;
    return host->render(input(), settings).output;
}

// RMS over both channels of a - b (b absent: of a), over the render's length.
float rms_difference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>* b = nullptr)
{
    double sum = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length(); ++i)
        {
            const double d = a.getSample(c, i) - (b != nullptr ? b->getSample(c, i) : 0.0f);
            sum += d * d;
        }
    return (float) std::sqrt(sum / (2.0 * length()));
}

// The first sample of the host block that contains `seconds`.
int block_start(double seconds, Format format = kDaw)
{
    return (int) std::floor(seconds * format.rate) / format.block * format.block;
}

// The first sample from `from` on where output and input differ; -1 when none does.
int first_difference(const juce::AudioBuffer<float>& output, int from, Format format = kDaw)
{
    for (int i = from; i < length(format); ++i)
        for (int c = 0; c < 2; ++c)
            if (output.getSample(c, i) != input().getSample(c, i))
                return i;
    return -1;
}

void PrintTo(const KindRow& row, std::ostream* out)
{
    *out << "kind " << row.kind;
}

class KindsHost : public ::testing::TestWithParam<KindRow>
{
};
}   // namespace

TEST_P(KindsHost, SoundsFiniteWithinUnitRangeAndAwayFromTheInputUnlessTransparent)
{
    const KindRow& row = GetParam();
    const auto output = render({ { 0.0, on_id(row.kind), 1.0f } });
    ASSERT_EQ(output.getNumSamples(), length());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length(); ++i)
        {
            const float x = output.getSample(c, i);
            ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f) << c << ":" << i << " " << x;
        }
    const float distance = rms_difference(output, &input()) / rms_difference(input());
    if (row.transparent != nullptr)
        EXPECT_LT(distance, 1.0e-4f) << row.transparent;
    else
        EXPECT_GT(distance, row.bound) << "relative RMS distance from the input";
}

// Switching the slot On or Off cross-fades over 200 samples: y = f*w + (1-f)*d
// with |df| = 1/200 per sample and both signals within about +-1, so a switch
// may step beyond the larger of the input's own largest step and the playing
// slot's own largest step by 0.01 at most (the transport test's bound). Once
// the fade-out is over the slot leaves its input as it is.
void check_switching(const KindRow& row, Format format)
{
    constexpr double kOn = 0.5;   // between the loop's hits
    constexpr double kOff = 1.3;
    constexpr float kFadeTerm = 0.01f;
    constexpr int kFadeSamples = 200;

    const auto steady = render({ { 0.0, on_id(row.kind), 1.0f } }, format);
    const auto switched = render({ { kOn, on_id(row.kind), 1.0f }, { kOff, on_id(row.kind), 0.0f } }, format);
    const int len = length(format);
    ASSERT_EQ(switched.getNumSamples(), len);
    const float own = std::max(largest_step(input(), 0, len), largest_step(steady, 0, len));

    const int on = block_start(kOn, format);
    const int off = block_start(kOff, format);
    EXPECT_LE(largest_step(switched, on - 64, on + 4 * kFadeSamples), own + kFadeTerm) << "own step " << own;
    EXPECT_LE(largest_step(switched, off - 64, off + 4 * kFadeSamples), own + kFadeTerm) << "own step " << own;
    const int first = first_difference(switched, after_fade_in(format), format);
    EXPECT_TRUE(first == -1 || first >= on) << "the input passes until On; it differs at " << first;
    EXPECT_EQ(first_difference(switched, off + kFadeSamples + 1, format), -1) << "201 samples after Off";
}

TEST_P(KindsHost, SwitchingOnAndOffStepsNoFurtherThanTheSignalsOwnStepAndTheFadeTerm)
{
    check_switching(GetParam(), kDaw);
}

TEST_P(KindsHost, SwitchingOnAndOffAt96kHzInSubBlocksStepsNoFurtherThanTheSignalsOwnStepAndTheFadeTerm)
{
    check_switching(GetParam(), kSubBlocksAt96k);
}

TEST_P(KindsHost, DryWetOfExactlyZeroPassesTheInputUntouchedForKindsThatPassItAndStaysFiniteForTheOthers)
{
    const KindRow& row = GetParam();
    const auto output = render({ { 0.0, on_id(row.kind), 1.0f }, { 0.0, dry_wet_id(row.kind), 0.0f } });
    ASSERT_EQ(output.getNumSamples(), length());
    if (row.at_zero == AtDryWetZero::input)
    {
        EXPECT_EQ(first_difference(output, kAfterFadeIn), -1);
        return;
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length(); ++i)
            ASSERT_TRUE(std::isfinite(output.getSample(c, i))) << c << ":" << i;
}

// A burst played while Dry/Wet is exactly 0, then silence, with Dry/Wet back
// at 1 after the burst: Freeverb kept running and rings it out; the library
// Delay stood still and repeats none of it.
TEST(KindsBundle, AtDryWetZeroFreeverbKeepsTheBurstAndTheDelayNone)
{
    constexpr double kBurstStart = 0.1;   // once the slot's Dry/Wet has settled at 0
    constexpr double kBurstEnd = 0.3;
    constexpr double kReturn = 0.6;
    juce::AudioBuffer<float> burst(2, length());
    burst.clear();
    const int burst_start = (int) (kBurstStart * kReferenceRate);
    for (int c = 0; c < 2; ++c)
        burst.copyFrom(c, burst_start, input(), c, burst_start, (int) (kBurstEnd * kReferenceRate) - burst_start);
    struct Case
    {
        int kind;
        bool rings;
    };
    for (const Case& c : { Case { 72, true }, Case { 62, false } })
    {
        juce::String error;
        auto host = PluginHost::load(ONDRIX_KINDS_BUNDLE_PATH, kReferenceRate, kKindsBlock, error);
        ASSERT_NE(host, nullptr) << error;
        RenderSettings settings;
        settings.sample_rate = kReferenceRate;
        settings.block_size = kKindsBlock;
        settings.seconds = kKindsSeconds;
        settings.bpm = kReferenceBpm;
        settings.changes = { { 0.0, on_id(c.kind), 1.0f }, { 0.0, dry_wet_id(c.kind), 0.0f },
                             { kReturn, dry_wet_id(c.kind), 1.0f } };
        const auto output = host->render(burst, settings).output;
        double sum = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = block_start(kReturn) + kKindsBlock; i < length(); ++i)
                sum += (double) output.getSample(ch, i) * output.getSample(ch, i);
        if (c.rings)
            EXPECT_GT(sum, 1.0e-3) << "kind " << c.kind;
        else
            EXPECT_EQ(sum, 0.0) << "kind " << c.kind;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltKinds, KindsHost, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<KindRow>& row_info) {
                             return "Kind" + std::to_string(row_info.param.kind);
                         });

TEST(KindsBundle, TheTableHearsEveryKindOfTheCatalogue)
{
    std::vector<int> kinds;
    for (const KindRow& row : kRows)
        kinds.push_back(row.kind);
    std::sort(kinds.begin(), kinds.end());
    std::vector<int> expected;
    for (int kind = 0; kind <= 87; ++kind)
        if (kind <= 11 || kind >= 60)
            expected.push_back(kind);
    EXPECT_EQ(kinds, expected);
}

// The reference loop repeated over length samples of both channels.
juce::AudioBuffer<float> looped_input(int length_samples)
{
    const juce::AudioBuffer<float>& loop = reference_loop();
    juce::AudioBuffer<float> buffer(2, length_samples);
    for (int pos = 0; pos < length_samples; pos += loop.getNumSamples())
    {
        const int n = std::min(loop.getNumSamples(), length_samples - pos);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(c, pos, loop, c, 0, n);
    }
    return buffer;
}

// Every slot on at once, with host blocks of the engine's sub-block, at 44.1
// and 96 kHz: 40 kinds in series keep the output finite and within [-1, 1].
TEST(KindsBundle, AllSlotsOnStayFiniteWithinUnitRangeAt44And96kHz)
{
    constexpr double kAllOnSeconds = 4.0;
    constexpr int kSubBlock = 64;
    for (double rate : { 44100.0, 96000.0 })
    {
        juce::String error;
        auto host = PluginHost::load(ONDRIX_KINDS_BUNDLE_PATH, rate, kSubBlock, error);
        ASSERT_NE(host, nullptr) << error;
        RenderSettings settings;
        settings.sample_rate = rate;
        settings.block_size = kSubBlock;
        settings.seconds = kAllOnSeconds;
        settings.bpm = kReferenceBpm;
        for (int slot = 0; slot < 40; ++slot)
            settings.changes.push_back({ 0.0, juce::String(100 + slot), 1.0f });
        const int length_samples = (int) std::lround(kAllOnSeconds * rate);
        const auto output = host->render(looped_input(length_samples), settings).output;
        ASSERT_EQ(output.getNumSamples(), length_samples) << rate;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length_samples; ++i)
            {
                const float x = output.getSample(c, i);
                ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f) << rate << " Hz, " << c << ":" << i << " " << x;
            }
    }
}

TEST(KindsBundle, HasItsOwnIdentityAndAnOnAndDryWetPerSlotWithOnStartingOff)
{
    juce::String error;
    auto kinds = PluginHost::load(ONDRIX_KINDS_BUNDLE_PATH, kReferenceRate, kKindsBlock, error);
    ASSERT_NE(kinds, nullptr) << error;
    auto product = PluginHost::load(ONDRIX_BUNDLE_PATH, kReferenceRate, kKindsBlock, error);
    ASSERT_NE(product, nullptr) << error;
    EXPECT_EQ(kinds->description().name, "Ondrix Kinds Test");
    EXPECT_NE(kinds->description().uniqueId, product->description().uniqueId);
    EXPECT_NE(kinds->description().createIdentifierString(), product->description().createIdentifierString());

    for (int slot = 0; slot < 40; ++slot)
    {
        auto* on = kinds->find_parameter(juce::String(100 + slot));
        auto* dry_wet = kinds->find_parameter(juce::String(200 + slot));
        ASSERT_NE(on, nullptr) << slot;
        ASSERT_NE(dry_wet, nullptr) << slot;
        EXPECT_EQ(on->getValue(), 0.0f) << slot;
    }
}
