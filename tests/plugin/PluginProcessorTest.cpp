/*
 * Drives VornAudioProcessor through processBlock with a FakeChain, a FakePlayHead and a hand-set
 * clock, then checks what FakeChain recorded or what the buffer holds. The tests cover identity
 * answers, bus layouts, fade rates, 64-sample sub-blocks, clamping, transport and bypass fades,
 * jump detection, MIDI handling and outgoing records. ProcessorFixture wires the parts in a fixed
 * order: the chain factory, then the clock and play head, then prepareToPlay, so every test starts
 * from a prepared, playing processor. Time is shared through the global fake_now, which each
 * fixture resets and the tests advance by hand.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/Preferences.h"
#include "chain/VORN_HOST_PARAM.h"
#include "support/FakeChain.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Clock value shared by every fixture, in the milliseconds the refresh and knob tests reason in.
// Each fixture resets it, so gaps seen by the processor are exactly what a test adds.
uint32_t fake_now = 0;
uint32_t fake_clock() { return fake_now; }

struct ProcessorFixture
{
    // vask_note is handed on to the FakeChain the processor's factory builds, and rate goes to
    // prepareToPlay, so tests can ask for either.
    explicit ProcessorFixture(bool vask_note = false, double rate = 44100.0)
        : processor([this, vask_note](fast_Bezier*, std::vector<SG_Processor*>* knobs) {
              chain = new FakeChain(knobs, vask_note);
              return chain;
          })
    {
        // Resetting the shared clock keeps the time advanced by earlier tests out of this
        // processor's gap checks.
        fake_now = 100000;
        processor.enableAllBuses();   // as most hosts do
        processor.set_clock(fake_clock);
        processor.setPlayHead(&play_head);
        // Clock and play head are set first so the prepared processor reads them from its first
        // block on.
        processor.prepareToPlay(rate, 512);
    }

    // Each call gets a fresh, empty MIDI buffer, so no events carry over between blocks.
    void run(juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    // Fills both channels of an n-sample stereo buffer with value; n of 0 gives an empty block.
    void run_block(int n, float value = 0.25f)
    {
        juce::AudioBuffer<float> buffer(2, n);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), value, n);
        run(buffer);
    }

    // chain and play_head are declared before processor. If the factory runs while processor is
    // being built, chain's nullptr initializer has already run and cannot overwrite the pointer.
    // Because members are destroyed in reverse order, processor is destroyed before the play head
    // it points to.
    FakeChain* chain = nullptr;
    FakePlayHead play_head;
    VornAudioProcessor processor;
};

// Sizes of the sub-blocks FakeChain saw, in processing order.
std::vector<int> sub_block_sizes(const FakeChain& chain)
{
    std::vector<int> sizes;
    for (const auto& sub : chain.sub_blocks)
        sizes.push_back(sub.n);
    return sizes;
}
}

// Selecting or renaming program 0 changes nothing: the single program keeps index 0 and the name
// "Default".
TEST(PluginProcessor, IdentityAnswersAreFixed)
{
    ProcessorFixture f;
    EXPECT_EQ(f.processor.getName(), "ZOLT Ondrix");
    EXPECT_EQ(f.processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(f.processor.acceptsMidi());
    EXPECT_TRUE(f.processor.producesMidi());
    EXPECT_FALSE(f.processor.isMidiEffect());
    EXPECT_EQ(f.processor.getNumPrograms(), 1);
    f.processor.setCurrentProgram(0);
    f.processor.changeProgramName(0, "renamed");
    EXPECT_EQ(f.processor.getCurrentProgram(), 0);
    EXPECT_EQ(f.processor.getProgramName(0), "Default");
    EXPECT_EQ(f.processor.getBusCount(true), 1);
    EXPECT_EQ(f.processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(f.processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(f.processor.getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(f.processor.getBus(true, 0)->isEnabledByDefault());
    EXPECT_TRUE(f.processor.getBus(false, 0)->isEnabledByDefault());
}

// Only a stereo output is accepted, and the input must be stereo or disabled; a mono or 5.1 input
// fails even with a stereo output.
TEST(PluginProcessor, AcceptsStereoOutputWithStereoOrNoInputOnly)
{
    ProcessorFixture f;
    using Set = juce::AudioChannelSet;
    struct Case { Set in; Set out; bool accepted; };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::mono(), false },
        { Set::create5point1(), Set::stereo(), false },
    };
    for (const Case& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.in);
        layout.outputBuses.add(c.out);
        EXPECT_EQ(f.processor.isBusesLayoutSupported(layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// Each fade step is a share of the full range per sample. At 44.1 kHz ms is 0.0226757. The out
// step is 0.000226757, and 1 / step is 4410 samples, or 100 ms. The in step is 0.00453515, and 1 /
// step is about 220.5 samples, or 5 ms. A 22050 Hz host runs the engine at 44100 Hz, so its steps
// equal the 44.1 kHz ones.
TEST(PluginProcessor, FadesLast100msOutAnd5msInAtEveryRate)
{
    struct Case { double host_rate; double engine_rate; };
    const Case cases[] = { { 22050.0, 44100.0 }, { 44100.0, 44100.0 }, { 96000.0, 96000.0 } };
    for (const Case& c : cases)
    {
        ProcessorFixture f(false, c.host_rate);
        const double ms = 1000.0 / c.engine_rate;
        EXPECT_EQ(f.processor.sample_rate, c.engine_rate);
        EXPECT_DOUBLE_EQ(f.processor.ms_per_sample, ms);
        EXPECT_FLOAT_EQ(f.processor.fade_out_step, (float) (0.01 * ms));
        EXPECT_FLOAT_EQ(f.processor.fade_in_step, (float) (0.2 * ms));
    }
    ProcessorFixture slow(false, 22050.0);
    EXPECT_NEAR(slow.processor.fade_out_step, 0.000226757f, 1e-9f);
    EXPECT_NEAR(slow.processor.fade_in_step, 0.00453515f, 1e-8f);
}

// Blocks are cut into 64-sample pieces with the remainder last; 1000 is 15 × 64 + 40.
// sample_counter counts every sample, and an empty block makes no sub-blocks.
TEST(PluginProcessor, CutsHostBlocksIntoSubBlocksOf64)
{
    struct Case { int n; std::vector<int> sizes; };
    const Case cases[] = {
        { 0, {} },
        { 1, { 1 } },
        { 64, { 64 } },
        { 65, { 64, 1 } },
        { 128, { 64, 64 } },
        { 1000, { 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 40 } },
    };
    for (const Case& c : cases)
    {
        ProcessorFixture f;
        f.run_block(c.n);
        EXPECT_EQ(sub_block_sizes(*f.chain), c.sizes) << "n = " << c.n;
        EXPECT_EQ(f.processor.sample_counter, c.n);
    }
}

// A one-channel buffer never reaches the chain and is not counted, and its samples keep their
// value of 3, beyond the clamp range.
TEST(PluginProcessor, MonoBufferPassesUntouchedAndUncounted)
{
    ProcessorFixture f;
    juce::AudioBuffer<float> mono(1, 128);
    juce::FloatVectorOperations::fill(mono.getWritePointer(0), 3.0f, 128);
    f.run(mono);
    EXPECT_TRUE(f.chain->sub_blocks.empty());
    EXPECT_EQ(f.processor.sample_counter, 0);
    EXPECT_EQ(mono.getSample(0, 127), 3.0f);
}

// Channel 0 ramps from -3 by 0.06 per sample. Sample 0 (-3) clamps to -1, sample 99 (2.94) clamps
// to 1, and sample 50 is exactly 0. Channel 1 at 0.5 is left as it is.
TEST(PluginProcessor, ClampsBothChannelsToUnitRange)
{
    ProcessorFixture f;
    juce::AudioBuffer<float> buffer(2, 100);
    for (int i = 0; i < 100; ++i)
    {
        buffer.setSample(0, i, -3.0f + i * 0.06f);
        buffer.setSample(1, i, 0.5f);
    }
    f.run(buffer);
    EXPECT_EQ(buffer.getSample(0, 0), -1.0f);
    EXPECT_EQ(buffer.getSample(0, 99), 1.0f);
    EXPECT_FLOAT_EQ(buffer.getSample(0, 50), 0.0f);
    EXPECT_EQ(buffer.getSample(1, 10), 0.5f);
}

// With the chain replacing the signal by silence, the output at each sample equals 0.5 times the
// dry share.
TEST(PluginProcessor, TransportStartFadesInOver5msAndStopFadesOutOver100ms)
{
    ProcessorFixture f;
    f.chain->replace_signal = true;
    f.chain->wet = 0.0f;   // wet is silence, so the output shows the dry share

    juce::AudioBuffer<float> buffer(2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.5f, 512);
    f.run(buffer);

    const float step = f.processor.fade_in_step;
    EXPECT_EQ(buffer.getSample(0, 0), 0.5f) << "the first sample after a start is dry";
    // The dry share drops by fade_in_step per sample, so sample 1 already holds one step less.
    EXPECT_FLOAT_EQ(buffer.getSample(0, 1), 0.5f * (1.0f - step));
    // 1 / 0.00453515 is about 220.5, which rounds up to 221 samples until the share reaches 0.
    const int fade_in_samples = (int) std::ceil(1.0f / step);   // 5 ms at 44.1 kHz
    EXPECT_EQ(fade_in_samples, 221);
    EXPECT_GT(buffer.getSample(0, fade_in_samples - 1), 0.0f);
    EXPECT_EQ(buffer.getSample(0, fade_in_samples + 1), 0.0f) << "fully wet after 5 ms";
    EXPECT_EQ(f.processor.transport_fade, 1.0f);

    f.play_head.info.setIsPlaying(false);
    double dry_share_sum = 0.0;
    int samples_until_dry = 0;
    // Twelve 512-sample blocks (6144 samples) cover the 4410-sample fade with room to spare; the
    // loop stops as soon as transport_fade reaches 0.
    for (int block = 0; block < 12 && f.processor.transport_fade > 0.0f; ++block)
    {
        f.play_head.advance(512, 44100.0);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.5f, 512);
        f.run(buffer);
        // The scan stops at the first fully dry sample; its index counts from the first stopped
        // block.
        for (int i = 0; i < 512 && samples_until_dry == 0; ++i)
        {
            dry_share_sum += buffer.getSample(0, i);
            if (buffer.getSample(0, i) == 0.5f)
                samples_until_dry = block * 512 + i;
        }
    }
    // 100 ms at 44.1 kHz is 4410 samples.
    EXPECT_NEAR(samples_until_dry, 4410, 2);
    // A positive sum shows that partly dry samples came out before the fade ended.
    EXPECT_GT(dry_share_sum, 0.0);

    // Once the fade has ended the effects rest and the input passes through.
    f.chain->sub_blocks.clear();
    f.play_head.advance(512, 44100.0);
    // 128 samples give two sub-blocks. The first is marked stopped with no dry copies, and the
    // chain gets a resting position at 0 that is not playing.
    f.run_block(128, 0.5f);
    ASSERT_EQ(f.chain->sub_blocks.size(), 2u);
    EXPECT_TRUE(f.chain->sub_blocks[0].stopped);
    EXPECT_FALSE(f.chain->sub_blocks[0].had_dry_copies);
    ASSERT_FALSE(f.chain->stopped_positions.empty());
    const auto& rest = f.chain->stopped_positions.back();
    EXPECT_EQ(rest.ppqPosition, 0.0);
    EXPECT_EQ(rest.timeInSamples, 0);
    EXPECT_FALSE(rest.isPlaying);
}

// The first block forces a refresh. After that, a gap forces one only when it is above 1000 ms:
// gaps of 10 and 1000 do not, 1001 and 5000 do. The same flag shows up as clear in the sync
// record.
TEST(PluginProcessor, ForcesRefreshOnlyAfterMoreThan1000ms)
{
    ProcessorFixture f;
    f.run_block(64);   // the first block always counts as late
    ASSERT_EQ(f.chain->host_updates.size(), 1u);
    EXPECT_TRUE(f.chain->host_updates[0]);

    struct Case { uint32_t gap; bool forced; };
    const Case cases[] = { { 10, false }, { 1000, false }, { 1001, true }, { 5000, true } };
    for (const Case& c : cases)
    {
        fake_now += c.gap;
        f.play_head.advance(64, 44100.0);
        f.run_block(64);
        EXPECT_EQ(f.chain->host_updates.back(), c.forced) << "gap " << c.gap;
        EXPECT_EQ(f.chain->syncs.back().clear, c.forced) << "gap " << c.gap;
    }
}

// The first block always counts as a jump. After it, each step moves the clock 1 ms and the play
// head 64 samples, applies one change and returns the sync record of that block.
TEST(PluginProcessor, DetectsPositionJumps)
{
    ProcessorFixture f;
    f.run_block(64);
    ASSERT_TRUE(f.chain->syncs.back().resync) << "the first block is a jump";

    const auto step = [&](std::function<void(FakePlayHead&)> change) {
        fake_now += 1;
        f.play_head.advance(64, 44100.0);
        change(f.play_head);
        f.run_block(64);
        return f.chain->syncs.back();
    };
    EXPECT_FALSE(step([](FakePlayHead&) {}).resync) << "steady playback";
    EXPECT_TRUE(step([](FakePlayHead& p) { p.info.setBpm(121.0); }).resync) << "tempo change";
    // NaN never compares equal, so a NaN tempo reads as a change on each block that carries it,
    // not just the first.
    EXPECT_TRUE(step([](FakePlayHead& p) { p.info.setBpm(std::nan("")); }).resync) << "tempo NaN";
    EXPECT_TRUE(step([](FakePlayHead& p) { p.info.setBpm(std::nan("")); }).resync) << "NaN never equals NaN";
    // Returning to 120 BPM is also a tempo change, so its result is not checked.
    step([](FakePlayHead& p) { p.info.setBpm(120.0); });
    EXPECT_TRUE(step([](FakePlayHead& p) { p.info.setTimeInSamples(0); p.info.setTimeInSeconds(0.0); }).resync)
        << "time running backwards";
    // The stop block is not checked; only the restart that follows must count as a jump.
    step([](FakePlayHead& p) { p.info.setIsPlaying(false); });
    EXPECT_TRUE(step([](FakePlayHead& p) { p.info.setIsPlaying(true); }).resync) << "transport start";
    const auto plain = step([](FakePlayHead&) {});
    EXPECT_FALSE(plain.resync);
    EXPECT_FALSE(plain.clear);

    // A resync the chain asks for also sets clear, unlike jumps the processor finds in the
    // position.
    f.chain->request_resync();
    const auto requested = step([](FakePlayHead&) {});
    EXPECT_TRUE(requested.resync);
    EXPECT_TRUE(requested.clear) << "the chain's own request is a full resynchronisation";
}

// With no play head, the processor makes up a playing 4/4 position at 72 BPM. After the
// 44100-sample block, the position read at the start of the next block is 1 s, and 72 / 60 gives
// 1.2 quarter notes.
TEST(PluginProcessor, FallbackPositionKeepsTempoAndQuarterNotesConsistent)
{
    ProcessorFixture f;
    f.processor.setPlayHead(nullptr);
    f.run_block(44100);
    f.run_block(64);
    const auto& p = *f.processor.position;
    EXPECT_EQ(p.bpm, 72.0);
    EXPECT_EQ(p.timeSigNumerator, 4);
    EXPECT_EQ(p.timeSigDenominator, 4);
    EXPECT_TRUE(p.isPlaying);
    EXPECT_EQ(p.timeInSamples, 44100);
    EXPECT_DOUBLE_EQ(p.timeInSeconds, 1.0);
    EXPECT_DOUBLE_EQ(p.ppqPosition, 1.2) << "72 BPM is 1.2 quarter notes per second";
}

// A block processed while suspended does not reach the chain; the sub-block count stays at the
// first block's 1. It only sets resync, so the next running block resynchronises.
TEST(PluginProcessor, SuspendedBlockOnlyRequestsResync)
{
    ProcessorFixture f;
    f.run_block(64);
    f.processor.resync = false;
    f.processor.suspendProcessing(true);
    f.run_block(64, 5.0f);
    f.processor.suspendProcessing(false);
    EXPECT_TRUE(f.processor.resync);
    EXPECT_EQ(f.chain->sub_blocks.size(), 1u);
}

// A note-on sets the choice to note × 0.007874016 (1/127): note 64 gives about 0.504 and note 127
// gives 1.0. The channel nibble (0x9F, 0x93) does not matter. A velocity-0 note-on, a 0x80
// note-off and a two-byte message leave the value at its 0.5 start.
TEST(PluginProcessor, MidiNoteOnsSetVaskCenterNote)
{
    struct Case { std::vector<juce::uint8> bytes; float expected; };
    const Case cases[] = {
        { { 0x90, 64, 100 }, 64 * 0.007874016f },
        { { 0x9F, 127, 1 }, 1.0f },
        { { 0x93, 0, 100 }, 0.0f },
        { { 0x90, 100, 0 }, -1.0f },   // velocity 0 is a note-off
        { { 0x80, 100, 64 }, -1.0f },
        { { 0x90, 100 }, -1.0f },      // two bytes are never a note-on
    };
    for (const Case& c : cases)
    {
        // The preference is written before the fixture because a new processor reads its MIDI
        // switches from the files.
        Preferences::write(Preferences::MidiNoteIn, true);
        ProcessorFixture f(true);
        ASSERT_EQ(f.processor.host_params->size(), 1u);
        juce::AudioProcessorParameter* choice = (*f.processor.host_params)[0]->choice;
        choice->setValueNotifyingHost(0.5f);
        const float before = choice->getValue();

        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent(c.bytes.data(), (int) c.bytes.size(), 3);
        f.processor.processBlock(buffer, midi);

        const float expected = c.expected < 0.0f ? before : c.expected;
        // The tolerance 1/254 is half of one note step of 1/127.
        EXPECT_NEAR(choice->getValue(), expected, 1.0f / 254.0f) << (int) c.bytes[0] << " " << (int) c.bytes[1];
    }
}

// With thru off the processor empties the MIDI buffer; with thru on the note-on stays in it.
TEST(PluginProcessor, MidiPassesOnlyWhenThruIsOn)
{
    for (const bool thru : { false, true })
    {
        ProcessorFixture f;
        f.processor.midi_thru = thru;
        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 90), 0);
        f.processor.processBlock(buffer, midi);
        EXPECT_EQ(midi.getNumEvents(), thru ? 1 : 0);
    }
}

// Forty blocks each post the same commands, yet the outbox holds one record of 507 and one of 508.
// Repeated posts therefore merge into the record still waiting. The last block's louder input does
// not add a second record.
TEST(PluginProcessor, MeterPostsMergeIntoOneWaitingRecordEach)
{
    ProcessorFixture f;
    for (int block = 0; block < 40; ++block)
    {
        f.play_head.advance(512, 44100.0);
        f.run_block(512, block == 39 ? 0.75f : 0.25f);
    }
    int meters_in = 0, meters_out = 0;
    for (COMMAND_POST* record : *f.processor.outbox)
    {
        meters_in += record->command == 507;
        meters_out += record->command == 508;
        if (record->command == 508)
        {
            EXPECT_EQ(record->int_a, 1);
        }
    }
    EXPECT_EQ(meters_in, 1);
    EXPECT_EQ(meters_out, 1);
}

TEST(PluginProcessor, KnobReportsAtMostEvery16msWhileShapeEditorClosed)
{
    ProcessorFixture f;
    for (int i = 0; i < 10; ++i)
    {
        // Blocks come 5 ms apart, so only every fourth block is at least 16 ms past the previous
        // report.
        fake_now += 5;
        f.run_block(64);
    }
    EXPECT_EQ(f.chain->knob_reports, 3);   // at 5, 25 and 45 ms: never closer than 16 ms
    // These two blocks run without moving the clock, only 5 ms after the last report, so no knob
    // report is due either way.
    f.processor.shape_editor_open = true;
    f.run_block(64);
    f.run_block(64);
    EXPECT_EQ(f.chain->editor_updates, 2) << "the edited generator is sent every block";
    EXPECT_EQ(f.chain->knob_reports, 3);
}

// The first block after a start is pure dry signal and the later ones pure
// chain output, so both paths show what a non-finite sample became.
TEST(PluginProcessor, NonFiniteInputEntersAsZeroOnTheDryAndTheWetPath)
{
    // Across the three blocks, NaN, +inf and -inf each appear on both channels. Sample 4 shows
    // that only the bad sample becomes 0.
    ProcessorFixture f;
    const float bad[] = { std::nanf(""), INFINITY, -INFINITY };
    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer(2, 64);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.25f, 64);
        buffer.setSample(0, 3, bad[block]);
        buffer.setSample(1, 40, bad[(block + 1) % 3]);
        f.run(buffer);
        EXPECT_EQ(buffer.getSample(0, 3), 0.0f) << block;
        EXPECT_EQ(buffer.getSample(1, 40), 0.0f) << block;
        EXPECT_EQ(buffer.getSample(0, 4), 0.25f) << block;
        // Moving the play head by the block length keeps playback steady, so later blocks take the
        // wet path.
        f.play_head.advance(64, 44100.0);
    }
}

// The chain outputs silence, so the output shows the share of the host's input.
TEST(PluginProcessor, HostBypassFadesToTheUntouchedInputIn100msAndBackIn5ms)
{
    ProcessorFixture f;
    f.chain->replace_signal = true;
    f.chain->wet = 0.0f;
    juce::MidiBuffer midi;
    std::vector<float> output;
    // Feeds blocks of value, bypassed or not, collects channel 0 and moves the play head so the
    // position never jumps.
    const auto run = [&](int blocks, bool bypassed, float value) {
        for (int block = 0; block < blocks; ++block)
        {
            juce::AudioBuffer<float> buffer(2, 512);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill(buffer.getWritePointer(c), value, 512);
            if (bypassed)
                f.processor.processBlockBypassed(buffer, midi);
            else
                f.processor.processBlock(buffer, midi);
            output.insert(output.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 512);
            f.play_head.advance(512, 44100.0);
        }
    };
    run(2, false, 0.5f);
    ASSERT_EQ(output.back(), 0.0f);

    output.clear();
    run(10, true, 0.5f);
    // Once bypassed, the input share grows by fade_out_step per sample from 0; it reaches the full
    // 0.5 after 1 / 0.000226757, about 4410 samples.
    EXPECT_EQ(output[0], 0.0f) << "the first bypassed sample is still processed";
    EXPECT_FLOAT_EQ(output[1], 0.5f * f.processor.fade_out_step);
    const auto dry = std::find(output.begin(), output.end(), 0.5f);
    EXPECT_NEAR(dry - output.begin(), 4410, 2) << "100 ms at 44.1 kHz";
    output.clear();
    run(1, true, 1.5f);
    EXPECT_EQ(output[0], 1.5f) << "fully bypassed, the input passes unclamped";

    output.clear();
    // Leaving bypass fades the input share back out at the in step, about 220.5 samples. Sample
    // 219 still holds some input and sample 222 none.
    run(1, false, 0.5f);
    EXPECT_EQ(output[0], 0.5f);
    EXPECT_GT(output[219], 0.0f);
    EXPECT_EQ(output[222], 0.0f) << "processed again after 5 ms";
}
