/*
 * Drives one VornAudioProcessor block by block as a host would, feeding it a looped synthetic
 * phrase and timing and counting allocations only around processBlock. A file-level millisecond
 * clock shared by every rig advances with the audio processed, so the processor and the editor's
 * exchange see time pass at the audio's pace. After each block the fake play head advances and,
 * when an editor exists, its exchange is ticked against the editor's root.
 */
#include "ProcessorRig.h"

#include "AllocationCounter.h"

#include "gui/PluginEditor.h"

#include <chrono>
#include <cmath>

namespace
{
// The processors' clock, advanced by the audio that has been processed.
double audio_clock_ms = 100000.0;
// Truncates the shared clock to whole milliseconds.
uint32_t audio_clock() { return (uint32_t) audio_clock_ms; }

// Two seconds of an eighth-note phrase of soft saw-like tones over a low
// drone, the same for every instance and every rate's loop length.
const juce::AudioBuffer<float>& phrase(double sample_rate)
{
    static juce::AudioBuffer<float> at_44100, at_96000;
    // Rates above 50 kHz share the 96 kHz buffer and all others the 44.1 kHz one; each is built on
    // first request and reused.
    juce::AudioBuffer<float>& loop = sample_rate > 50000.0 ? at_96000 : at_44100;
    if (loop.getNumSamples() > 0)
        return loop;
    static constexpr int kNotes[] = { 57, 60, 64, 69, 72, 69, 64, 60 };
    const double two_pi = 2.0 * juce::MathConstants<double>::pi;
    const int length = (int) std::lround(2.0 * sample_rate);
    loop.setSize(2, length);
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sample_rate;
        // Each note lasts a quarter second, so the eight notes fill the two-second loop; t = 0.6 s
        // gives step 2, note 64, about 329.6 Hz.
        const int step = (int) (t / 0.25);
        const double in_note = t - step * 0.25;
        const double hz = 440.0 * std::pow(2.0, (kNotes[step % 8] - 69) / 12.0);
        double tone = 0.0;
        for (int harmonic = 1; harmonic <= 5; ++harmonic)
            tone += std::sin(two_pi * hz * harmonic * t) / harmonic;
        // A 2.5 ms linear attack (in_note * 400 reaches 1 at 0.0025 s) followed by an exponential
        // decay.
        const double envelope = std::exp(-in_note * 6.0) * std::min(1.0, in_note * 400.0);
        const double drone = 0.15 * std::sin(two_pi * 55.0 * t);
        loop.setSample(0, i, (float) (0.3 * tone * envelope + drone));
        loop.setSample(1, i, (float) (0.25 * tone * envelope - drone));
    }
    return loop;
}
}

ProcessorRig::ProcessorRig(double rate, int block, bool with_editor)
    : sample_rate(rate), block_size(block)
{
    // Builds the phrase here, so the first process_block does not spend time creating it.
    phrase(sample_rate);
    vorn = std::make_unique<VornAudioProcessor>();
    vorn->set_clock(audio_clock);
    vorn->enableAllBuses();
    vorn->setPlayHead(&play_head);
    vorn->setRateAndBufferSizeDetails(sample_rate, block_size);
    vorn->prepareToPlay(sample_rate, block_size);
    if (with_editor)
    {
        editor.reset(static_cast<VornAudioProcessorEditor*>(vorn->createEditorIfNeeded()));
        editor->engine_exchange().set_clock(audio_clock);
    }
    buffer.setSize(2, block_size);
    midi.ensureSize(256);
}

ProcessorRig::~ProcessorRig()
{
    if (editor != nullptr)
    {
        vorn->editorBeingDeleted(editor.get());
        editor.reset();
    }
}

double ProcessorRig::process_block()
{
    const auto& input = phrase(sample_rate);
    for (int i = 0; i < block_size; ++i)
    {
        buffer.setSample(0, i, input.getSample(0, input_position));
        buffer.setSample(1, i, input.getSample(1, input_position));
        input_position = (input_position + 1) % input.getNumSamples();
    }
    midi.clear();

    // Counting and timing bracket only processBlock, so filling the input and ticking the editor
    // stay outside both.
    AllocationCounter::start();
    const auto begin = std::chrono::steady_clock::now();
    vorn->processBlock(buffer, midi);
    const auto end = std::chrono::steady_clock::now();
    AllocationCounter::stop();
    allocation_total += AllocationCounter::allocations();
    release_total += AllocationCounter::releases();
    ++block_total;

    play_head.advance(block_size, sample_rate);
    // At 44.1 kHz in blocks of 512 this moves the clock about 11.6 ms per block.
    audio_clock_ms += block_seconds() * 1000.0;
    if (editor != nullptr)
        editor->engine_exchange().tick(&editor->root());
    return std::chrono::duration<double>(end - begin).count();
}

void ProcessorRig::play(double seconds)
{
    // Plays whole blocks until at least `seconds` have passed; 1.0 s at 44.1 kHz in blocks of 512
    // takes about 87 blocks.
    for (double played = 0.0; played < seconds; played += block_seconds())
        process_block();
}

void ProcessorRig::reset_counts()
{
    // Clears only the totals; the input position and the clock keep running.
    allocation_total = 0;
    release_total = 0;
    block_total = 0;
}
