#include "BundleFixture.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using bundle::tones;

std::unique_ptr<PluginHost> load_host() { return bundle::load(); }

// One host block of the tones with the transport stopped, as a DAW keeps
// processing between two edits. (While the transport plays, JUCE's VST3
// client takes host values only with the blocks themselves.)
void play_one_block(PluginHost& host)
{
    RenderSettings settings;
    settings.seconds = 512.0 / settings.sample_rate;
    settings.play_from_seconds = 1.0e9;
    host.render(tones(512, settings.sample_rate), settings);
}

void set_in_random_order(PluginHost& host, juce::Random& random, bool with_blocks)
{
    auto params = bundle::own_parameters(host);
    for (int i = (int) params.size() - 1; i > 0; --i)
        std::swap(params[(size_t) i], params[(size_t) random.nextInt(i + 1)]);
    for (auto* p : params)
    {
        // A choice takes one of its steps, as a DAW's automation lane of it does.
        const int steps = p->getNumSteps();
        const float value = p->isDiscrete() && steps > 1 ? (float) random.nextInt(steps) / (float) (steps - 1)
                                                         : random.nextFloat();
        p->setValueNotifyingHost(value);
        if (with_blocks && random.nextInt(4) == 0)
            play_one_block(host);
    }
}

void expect_near(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "parameter " << i;
}
}   // namespace

// Save the state, restore it into a new instance: the same parameter
// values, and audio as from an instance whose parameter was set directly.
TEST(HostStateThroughTheBundle, RestoredInstanceMatchesTheSavedOne)
{
    RenderSettings settings;
    settings.seconds = 2.0;
    const auto input = tones((int) (settings.seconds * settings.sample_rate), settings.sample_rate);
    // The plug-in's first parameter moves (the framework's bypass comes
    // last); a block passes it on to the engine before the state is saved.
    auto move_first = [](PluginHost& host) {
        auto& params = host.instance().getParameters();
        if (params.size() > 1)
            params[0]->setValueNotifyingHost(0.37f);
    };

    auto first = load_host();
    ASSERT_NE(first, nullptr);
    move_first(*first);
    play_one_block(*first);
    const juce::MemoryBlock saved = first->save_state();

    auto restored = load_host();
    ASSERT_NE(restored, nullptr);
    restored->restore_state(saved);
    EXPECT_EQ(restored->save_state(), saved);
    const auto& params_a = first->instance().getParameters();
    const auto& params_b = restored->instance().getParameters();
    ASSERT_EQ(params_a.size(), params_b.size());
    for (int i = 0; i < params_a.size(); ++i)
        EXPECT_EQ(params_a[i]->getValue(), params_b[i]->getValue()) << params_a[i]->getName(64);

    auto direct = load_host();
    ASSERT_NE(direct, nullptr);
    move_first(*direct);
    const RenderResult a = direct->render(input, settings);
    const RenderResult b = restored->render(input, settings);
    ASSERT_EQ(a.output.getNumSamples(), b.output.getNumSamples());
    // Value reports follow the wall clock, so the last bits may differ.
    float largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.output.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(a.output.getSample(c, i) - b.output.getSample(c, i)));
    EXPECT_LT(largest, 1.0e-3f);
}

TEST(HostStateThroughTheBundle, GarbageStateChangesNothingAndTheInstanceStillRenders)
{
    auto host = load_host();
    ASSERT_NE(host, nullptr);
    const juce::MemoryBlock before = host->save_state();
    host->restore_state(juce::MemoryBlock("VC2!\xff\xff\xff\x7fgarbage", 15));
    EXPECT_EQ(host->save_state(), before);

    RenderSettings settings;
    settings.seconds = 0.5;
    const RenderResult result = host->render(tones((int) (settings.seconds * settings.sample_rate), 44100.0), settings);
    EXPECT_GT(result.rms[0], 0.0f);
}

// A DAW may save its project before the plug-in has processed a block since
// the last edit (engine stopped, plug-in deactivated, saved at once).
TEST(HostStateThroughTheBundle, ValuesSetWithNoBlockAfterThemAreSavedAndRestored)
{
    auto edited = load_host();
    ASSERT_NE(edited, nullptr);
    bundle::parameter(*edited, "Tube").setValueNotifyingHost(0.9f);
    bundle::parameter(*edited, "Low Pass").setValueNotifyingHost(0.25f);
    bundle::parameter(*edited, "Low Cut").setValueNotifyingHost(1.0f);
    const juce::MemoryBlock saved = edited->save_state();

    auto restored = load_host();
    ASSERT_NE(restored, nullptr);
    restored->restore_state(saved);
    EXPECT_NEAR(bundle::parameter(*restored, "Tube").getValue(), 0.9f, 1.0e-4f);
    EXPECT_NEAR(bundle::parameter(*restored, "Low Pass").getValue(), 0.25f, 1.0e-4f);
    EXPECT_EQ(bundle::parameter(*restored, "Low Cut").getValue(), 1.0f);
    expect_near(bundle::values(*restored), bundle::values(*edited), 1.0e-4f);

    RenderSettings settings;
    settings.seconds = 1.0;
    const auto input = tones(44100, settings.sample_rate);
    EXPECT_LT(bundle::largest_difference(edited->render(input, settings).output,
                                         restored->render(input, settings).output), 1.0e-3f);
}

TEST(HostStateThroughTheBundle, EveryParameterComesBackAfterOtherValuesInFiftySeededOrders)
{
    auto host = load_host();
    ASSERT_NE(host, nullptr);
    for (int seed = 1; seed <= 50; ++seed)
    {
        SCOPED_TRACE(seed);
        juce::Random random(seed);
        set_in_random_order(*host, random, random.nextBool());
        const std::vector<float> expected = bundle::values(*host);
        const juce::MemoryBlock saved = host->save_state();
        set_in_random_order(*host, random, random.nextBool());
        host->restore_state(saved);
        expect_near(bundle::values(*host), expected, 1.0e-3f);
    }
}

// A DAW restores states on its message thread while its audio thread plays
// a note-on in every block. Blocks that meet a restore play silence; none
// of them gives NaN, and none hands the host MIDI while MIDI Thru is off.
TEST(HostStateThroughTheBundle, RestoringWhileAnotherThreadProcessesGivesNoNaNAndNoMidiWithThruOff)
{
    for (const bool thru : { false, true })
    {
        SCOPED_TRACE(thru ? "Thru on" : "Thru off");
        TempUserFolder user;
        if (thru)
        {
            const juce::File folder = user.plugin_folder().getChildFile("Preferences");
            ASSERT_TRUE(folder.createDirectory());
            ASSERT_TRUE(folder.getChildFile("use_MIDITHRU.txt").replaceWithText("ON", false, false, nullptr));
        }
        auto host = load_host();
        ASSERT_NE(host, nullptr);
        const juce::MemoryBlock plain = host->save_state();
        bundle::parameter(*host, "Tube").setValueNotifyingHost(0.9f);
        bundle::parameter(*host, "Gain").setValueNotifyingHost(1.0f);
        const juce::MemoryBlock driven = host->save_state();

        auto& plugin = host->instance();
        plugin.prepareToPlay(44100.0, 512);
        std::atomic<bool> stop { false };
        std::atomic<int> blocks { 0 }, silent_blocks { 0 }, blocks_with_midi_out { 0 };
        std::atomic<bool> bounded { true };
        std::thread audio([&] {
            const auto input = tones(512, 44100.0);
            juce::AudioBuffer<float> buffer(2, 512);
            juce::MidiBuffer midi;
            while (! stop.load())
            {
                buffer.makeCopyOf(input, true);
                midi.clear();
                midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 100), 0);
                plugin.processBlock(buffer, midi);
                if (! midi.isEmpty())
                    ++blocks_with_midi_out;
                if (buffer.getMagnitude(0, buffer.getNumSamples()) == 0.0f)
                    ++silent_blocks;
                if (! bundle::finite_and_bounded(buffer))
                    bounded.store(false);
                ++blocks;
                // An audio thread waits for the device between blocks.
                juce::Thread::sleep(1);
            }
        });
        // Restores until a few blocks have met one; a bound for a machine
        // whose every core is busy.
        for (int round = 0; round < 5000 && (round < 20 || silent_blocks.load() < 5); ++round)
        {
            host->restore_state(round % 2 == 0 ? driven : plain);
            juce::Thread::sleep(2);
        }
        stop.store(true);
        audio.join();
        plugin.releaseResources();
        EXPECT_TRUE(bounded.load());
        EXPECT_GE(silent_blocks.load(), 5) << "blocks that met a restore";
        EXPECT_EQ(blocks_with_midi_out.load(), thru ? blocks.load() : 0) << "of " << blocks.load() << " blocks";
    }
}
