/*
 * Checks that prepareToPlay turns any host rate into a usable engine rate, NaN, infinities, zero
 * and negative or huge values included. Every effect slot in the chain tree must get that rate,
 * and a sine block must then come out finite. One processor is prepared again for each case, so
 * each case is also a rate change on a processor that has already run.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/Engine_FX.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Every slot of the chain, the delay's among them, runs at the engine's rate.
void expect_slots_at(const Engine_FX_Chain& chain, double rate)
{
    // A chain node may hold no effect; only nodes with one are checked, and the recursion covers
    // every child.
    if (const Engine_FX* fx = chain.get_FX())
    {
        EXPECT_EQ(fx->get_sample_rate(), rate);
    }
    for (const Engine_FX_Chain* child : chain.children)
        expect_slots_at(*child, rate);
}
}   // namespace

TEST(SampleRate, AnyRateAHostHandsOverPreparesAndPlaysFinite)
{
    struct Case
    {
        double host_rate;
        double engine_rate;
    };
    // In these cases 22050 and every smaller or non-finite rate become 44100, 96000 and 768000 are
    // kept, and 1e12 is capped at 768000.
    const Case cases[] = {
        { std::nan(""), 44100.0 }, { kInf, 44100.0 },   { -kInf, 44100.0 },  { 0.0, 44100.0 },
        { -1.0, 44100.0 },         { 1999.0, 44100.0 }, { 22050.0, 44100.0 }, { 96000.0, 96000.0 },
        { 768000.0, 768000.0 },    { 1e12, 768000.0 },
    };
    TempUserFolder user;
    VornAudioProcessor processor;
    processor.enableAllBuses();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "host rate " << c.host_rate);
        processor.prepareToPlay(c.host_rate, 512);
        EXPECT_EQ(processor.sample_rate, c.engine_rate);
        EXPECT_DOUBLE_EQ(processor.ms_per_sample, 1000.0 / c.engine_rate);
        expect_slots_at(*processor.chain, c.engine_rate);

        juce::AudioBuffer<float> buffer(2, 512);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample(ch, i, 0.5f * std::sin(0.05f * static_cast<float>(i)));
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(ch, i))) << "channel " << ch << " sample " << i;
    }
}
