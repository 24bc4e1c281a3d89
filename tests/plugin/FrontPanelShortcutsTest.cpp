// The built-in front panel renders the same bits through the shortcuts (the
// Moog slot's two ladders in one loop, curves that pass their source
// through, shared graph nodes prepared once) as through the straightforward
// paths they replace.
#include "plugin/PluginProcessor.h"
#include "shapes/StraightforwardPaths.h"
#include "support/FakePlayHead.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr double kRunSeconds = 30.0;

double clock_ms = 0.0;
uint32_t audio_clock() { return static_cast<uint32_t>(clock_ms); }

// A phrase of decaying tones over a drone, with a note-on every half second
// (and its note-off a quarter second later), transport playing at 120 BPM.
std::vector<float> render(int block)
{
    clock_ms = 100000.0;
    FakePlayHead play_head;
    VornAudioProcessor vorn;
    vorn.set_clock(audio_clock);
    vorn.enableAllBuses();
    vorn.setPlayHead(&play_head);
    vorn.setRateAndBufferSizeDetails(kRate, block);
    vorn.prepareToPlay(kRate, block);

    const int total = static_cast<int>(kRunSeconds * kRate) / block * block;
    const int note_every = static_cast<int>(kRate / 2);
    constexpr int kNotes[] = { 57, 60, 64, 69, 72, 69, 64, 60 };
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    std::vector<float> out;
    out.reserve(static_cast<size_t>(2 * total));
    for (int pos = 0; pos < total; pos += block)
    {
        midi.clear();
        for (int i = 0; i < block; ++i)
        {
            const int n = pos + i;
            const int step = n / note_every;
            const int in_note = n % note_every;
            const double hz = 440.0 * std::pow(2.0, (kNotes[step % 8] - 69) / 12.0);
            const double t = n / kRate;
            const double tone = std::sin(2.0 * juce::MathConstants<double>::pi * hz * t) * std::exp(-in_note / 8000.0);
            const double drone = 0.15 * std::sin(2.0 * juce::MathConstants<double>::pi * 55.0 * t);
            buffer.setSample(0, i, static_cast<float>(0.4 * tone + drone));
            buffer.setSample(1, i, static_cast<float>(0.3 * tone - drone));
            if (in_note == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, kNotes[step % 8], 0.8f), i);
            else if (in_note == note_every / 2)
                midi.addEvent(juce::MidiMessage::noteOff(1, kNotes[step % 8]), i);
        }
        vorn.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert(out.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + block);
        play_head.advance(block, kRate);
        clock_ms += block * 1000.0 / kRate;
    }
    return out;
}

// Index of the first sample whose bits differ, or -1.
long first_difference(const std::vector<float>& a, const std::vector<float>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            return static_cast<long>(i);
    return -1;
}
}

class FrontPanelShortcuts : public ::testing::TestWithParam<int>
{
};

TEST_P(FrontPanelShortcuts, RenderTheStraightforwardPathsBitForBit)
{
    const int block = GetParam();
    const std::vector<float> fast = render(block);
    std::vector<float> reference;
    {
        const StraightforwardPaths straightforward;
        reference = render(block);
    }
    ASSERT_EQ(fast.size(), reference.size());
    double energy = 0.0;
    for (float v : fast)
        energy += static_cast<double>(v) * v;
    EXPECT_GT(energy, 1.0) << "the panel lets the phrase through";
    EXPECT_EQ(first_difference(fast, reference), -1);
}

INSTANTIATE_TEST_SUITE_P(HostBlocks, FrontPanelShortcuts, ::testing::Values(512, 64));
