// The interpolators' impulses: the generator's output is what is committed,
// the fixed entries hold, and the responses pass the band below the table's
// Nyquist frequency and stop its images.
#include "engine/rsplold/InterpPack.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using rsplold::InterpPack;

namespace
{

juce::File source_root()
{
    return juce::File(ONDRIX_RESOURCES_DIR).getParentDirectory();
}

// The magnitude in dB of an impulse sampled 64 times per sample, at f in
// cycles per table sample.
double response_db(const double* impulse, int length, double f)
{
    double re = 0.0;
    double im = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double phase = 2.0 * M_PI * f * i / 64.0;
        re += impulse[i] * std::cos(phase);
        im += impulse[i] * std::sin(phase);
    }
    return 20.0 * std::log10(std::hypot(re, im) / 64.0);
}

struct ImpulseCase
{
    const char* name;
    const double* impulse;
    int length;
    double centre_value;
    int fixed_index[3];
    double fixed_value[3];
    double pass_edge;      // flat to here (cycles per table sample)
    double stop_edge;      // stopped from here
    double stop_db;
};

const ImpulseCase kImpulses[] = {
    { "1x", InterpPack::_fir_1x_coef_arr, InterpPack::kFir1xLength, 0.96494, { 1, 64, 704 },
      { 0.00084549, 0.0026269, 0.034469 }, 0.4, 0.6, -58.0 },
    { "2x", InterpPack::_fir_2x_coef_arr, InterpPack::kFir2xLength, 1.159896529, { 1, 64, 320 },
      { 0.001742279734, -0.007102792819, -0.1417554206 }, 0.4, 0.75, -60.0 },
};

}   // namespace

TEST(InterpPack, RegeneratingTheImpulsesGivesTheCommittedSource)
{
    const juce::File root = source_root();
    const juce::File committed = root.getChildFile("engine/rsplold/InterpPackCoefs.cpp");
    const juce::File regenerated = juce::File::createTempFile(".cpp");
    const juce::String command = "python3 '" + root.getChildFile("tools/interp/gen_interp_coefs.py").getFullPathName()
                               + "' '" + regenerated.getFullPathName() + "'";
    const int result = std::system(command.toRawUTF8());
    const juce::String text = regenerated.loadFileAsString();
    regenerated.deleteFile();
    ASSERT_EQ(result, 0) << command;
    EXPECT_TRUE(text == committed.loadFileAsString()) << "run tools/interp/gen_interp_coefs.py again";
}

TEST(InterpPack, ImpulsesHoldTheirFixedEntriesAndAreSymmetric)
{
    for (const ImpulseCase& c : kImpulses)
    {
        const int centre = c.length / 2;
        EXPECT_EQ(c.impulse[0], 0.0) << c.name;
        EXPECT_EQ(c.impulse[centre], c.centre_value) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.impulse[c.fixed_index[k]], c.fixed_value[k]) << c.name << " " << c.fixed_index[k];
        for (int i = 1; i < centre; ++i)
            ASSERT_EQ(c.impulse[centre - i], c.impulse[centre + i]) << c.name << " " << i;
    }
}

TEST(InterpPack, ImpulsesPassTheTableBandAndStopItsImages)
{
    for (const ImpulseCase& c : kImpulses)
    {
        for (double f = 0.0; f <= c.pass_edge; f += 0.01)
            EXPECT_NEAR(response_db(c.impulse, c.length, f), 0.0, 0.05) << c.name << " at " << f;
        for (double f = c.stop_edge; f <= 4.0; f += 0.01)
            ASSERT_LT(response_db(c.impulse, c.length, f), c.stop_db) << c.name << " at " << f;
    }
}

TEST(InterpPack, TapsReadTheImpulseInReverseAroundTheIntegerPosition)
{
    // A unit sample at 0 read at position f gives the impulse 64 f after its centre.
    float data[64] = {};
    float* unit = data + 32;
    unit[0] = 1.0f;
    const InterpPack& pack = InterpPack::use_shared();
    constexpr int64_t kOne = int64_t{1} << 32;
    EXPECT_EQ(pack.use_interp_1x().interpolate(unit, 0), static_cast<float>(InterpPack::_fir_1x_coef_arr[768]));
    EXPECT_EQ(pack.use_interp_1x().interpolate(unit, kOne), static_cast<float>(InterpPack::_fir_1x_coef_arr[704]));
    EXPECT_EQ(pack.use_interp_2x().interpolate(unit, -kOne), static_cast<float>(InterpPack::_fir_2x_coef_arr[320]));
    // Half a phase on, the value lies halfway to the next impulse value.
    const int64_t half_phase = int64_t{1} << 25;
    const float expected = 0.5f * static_cast<float>(InterpPack::_fir_2x_coef_arr[384])
                         + 0.5f * static_cast<float>(InterpPack::_fir_2x_coef_arr[385]);
    EXPECT_NEAR(pack.use_interp_2x().interpolate(unit, half_phase), expected, 1e-6f);
}
