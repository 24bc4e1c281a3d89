/*
 * These tests load the built bundle through PluginHost and check what a host sees: the factory's
 * registered classes and identity, the description, stereo buses with no latency, the parameter
 * names and their default texts, and the MIDI flags. Further tests render audio through the
 * instance. While the transport is stopped the audio must come out unchanged inside ±1 and clamped
 * outside it. MIDI thru starts off. Stored preference files for the MIDI options must take effect
 * with no editor ever opened. The last test opens and closes the editor repeatedly while audio
 * renders. Each test loads its own instance at 44.1 kHz with 512-sample blocks.
 */
#include "ModuleFactoryInfo.h"
#include "PluginHost.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

namespace
{
// gtest's ASSERT macros need a void function, so this uses EXPECT to report the load error and
// returns null. Each caller then asserts on the result itself.
std::unique_ptr<PluginHost> load_bundle()
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, 44100.0, 512, error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

// Fills the left channel with a straight line from low to high and the right channel with its
// negation. The first and last samples are exactly low and high. The division needs at least two
// samples.
juce::AudioBuffer<float> ramp(int length, float low, float high)
{
    juce::AudioBuffer<float> buffer(2, length);
    for (int i = 0; i < length; ++i)
    {
        const float x = low + (high - low) * (float) i / (float) (length - 1);
        buffer.setSample(0, i, x);
        buffer.setSample(1, i, -x);
    }
    return buffer;
}
}

TEST(PluginHost, ModuleRegistersProcessorAndControllerWithOurIdentity)
{
    juce::String info, error;
    ASSERT_TRUE(read_module_factory(ONDRIX_BUNDLE_PATH, info, error)) << error;
    EXPECT_TRUE(info.contains("factory vendor: ZOLT\n"));
    // Two classes are registered, a processor and a controller, under the same name.
    EXPECT_TRUE(info.contains("classes: 2\n"));
    EXPECT_TRUE(info.contains("class 0: name=\"ZOLT Ondrix\" category=\"Audio Module Class\""));
    EXPECT_TRUE(info.contains("class 1: name=\"ZOLT Ondrix\" category=\"Component Controller Class\""));
    EXPECT_TRUE(info.contains("codes=Zolt/OnDx"));
    EXPECT_TRUE(info.contains("subcategories=\"Fx|Filter\" vendor=\"ZOLT\" version=\"1.0.1\""));
}

TEST(PluginHost, HostSeesStereoBusesNoLatencyAndTheFourteenParametersBesideTheFrameworkBypass)
{
    auto host = load_bundle();
    ASSERT_NE(host, nullptr);
    auto& plugin = host->instance();
    EXPECT_EQ(host->description().name, "ZOLT Ondrix");
    EXPECT_EQ(host->description().manufacturerName, "ZOLT");
    EXPECT_EQ(host->description().version, "1.0.1");
    EXPECT_EQ(host->description().category, "Fx|Filter");
    EXPECT_EQ(plugin.getTotalNumInputChannels(), 2);
    EXPECT_EQ(plugin.getTotalNumOutputChannels(), 2);
    EXPECT_EQ(plugin.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(plugin.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(plugin.getLatencySamples(), 0);
    EXPECT_EQ(plugin.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(plugin.acceptsMidi());
    EXPECT_TRUE(plugin.producesMidi());

    struct Expected
    {
        const char* name;
        const char* text;
    };
    // Parameters are matched by index, so this order is the order the host sees.
    const Expected expected[] = {
        { "Vask Chaos", "0.00" },  { "Vask Center Note", "C1" }, { "Vask Stereo", "0.00" },
        { "Scale Snap", "Off" },   { "LFO Rate", "1 Bar" },      { "WaveShaper", "Off" },
        { "Low Pass", "80.00" },   { "LFO", "0.00" },            { "Low Cut", "Off" },
        { "Tube", "68.86" },       { "Full Signal", "Off" },     { "Gain", "0.00" },
        { "D/W Max", "100.00" },   { "WET ONLY", "Off" },
    };
    const auto& parameters = plugin.getParameters();
    // The extra entry beyond these fourteen is the framework's Bypass, and it comes last.
    ASSERT_EQ(parameters.size(), (int) std::size(expected) + 1);
    for (int i = 0; i < (int) std::size(expected); ++i)
    {
        EXPECT_EQ(parameters[i]->getName(64), expected[i].name) << i;
        EXPECT_EQ(parameters[i]->getCurrentValueAsText(), expected[i].text) << expected[i].name;
    }
    EXPECT_EQ(parameters.getLast()->getName(64), "Bypass");
}

TEST(PluginHost, WhileStoppedPassesAudioUnchangedInsideUnitRangeAndClampsOutside)
{
    auto host = load_bundle();
    ASSERT_NE(host, nullptr);
    RenderSettings settings;
    settings.seconds = 1.0;
    // A start time this far away means the transport never plays.
    settings.play_from_seconds = 1.0e9;   // the transport never starts, so the effects rest
    // Host blocks of 500 samples do not fit a whole number of 64-sample sub-blocks. This makes the
    // test cover sub-blocks that straddle host-block boundaries.
    settings.block_size = 500;   // not a multiple of the 64-sample sub-block
    const int length = 44100;

    const auto inside = ramp(length, -0.99f, 0.99f);
    const RenderResult clean = host->render(inside, settings);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; i += 97)
            ASSERT_EQ(clean.output.getSample(c, i), inside.getSample(c, i)) << c << ":" << i;

    const RenderResult loud = host->render(ramp(length, -3.0f, 3.0f), settings);
    // The left channel runs from -3 to 3, so its first and last samples clamp to -1 and 1. The
    // right channel is negated, so it starts at +3 and clamps to 1.
    EXPECT_EQ(loud.output.getSample(0, 0), -1.0f);
    EXPECT_EQ(loud.output.getSample(0, length - 1), 1.0f);
    EXPECT_EQ(loud.output.getSample(1, 0), 1.0f);
    EXPECT_EQ(loud.peak[0], 1.0f);
}

TEST(PluginHost, MidiReachesTheHostOnlyWhenThruIsOn)
{
    auto host = load_bundle();
    ASSERT_NE(host, nullptr);
    RenderSettings settings;
    settings.seconds = 0.5;
    settings.notes.push_back({ 0.1, 60, 100, 0.1 });
    const RenderResult result = host->render(ramp(22050, 0.0f, 0.1f), settings);
    EXPECT_EQ(result.midi_events_out, 0) << "MIDI thru starts off";
}

// The stored MIDI options hold from the start, with no editor ever opened
// (a project reopened with its window closed, a render without a window).
TEST(PluginHost, StoredMidiOptionsHoldWithNoEditorOpened)
{
    constexpr int kNote = 76;
    constexpr int kDefaultNote = 36;   // C1
    // Both preference files hold the same text. With "ON", the note-on and its note-off pass
    // through, giving two events, and the Vask note follows the incoming 76. With "OFF", the Vask
    // note keeps its default of 36.
    struct Case { const char* stored; int events_out; int vask_note; };
    const Case cases[] = {
        { nullptr, 0, kNote },   // no files: notes in on, thru off
        { "ON", 2, kNote },      // the note-on and its note-off pass
        { "OFF", 0, kDefaultNote },
    };
    for (const Case& c : cases)
    {
        // The user folder is set up before the bundle loads, so the plug-in finds the preference
        // files when it starts.
        TempUserFolder user;
        if (c.stored != nullptr)
        {
            const juce::File folder = user.plugin_folder().getChildFile("Preferences");
            ASSERT_TRUE(folder.createDirectory());
            for (const char* name : { "use_MIDIINNOTE.txt", "use_MIDITHRU.txt" })
                ASSERT_TRUE(folder.getChildFile(name).replaceWithText(c.stored, false, false, nullptr));
        }
        auto host = load_bundle();
        ASSERT_NE(host, nullptr);
        RenderSettings settings;
        settings.seconds = 0.5;
        settings.notes.push_back({ 0.1, kNote, 100, 0.1 });
        const RenderResult result = host->render(ramp(22050, 0.0f, 0.1f), settings);
        EXPECT_EQ(result.midi_events_out, c.events_out) << (c.stored ? c.stored : "no files");

        // A value the plug-in sets in its block reaches the host's view of it
        // only through the plug-in's own controller: the saved state shows it.
        auto reopened = load_bundle();
        ASSERT_NE(reopened, nullptr);
        // The state is saved from the first instance and restored into a fresh one. Reading the
        // Vask note then shows the value the controller reported.
        reopened->restore_state(host->save_state());
        juce::AudioProcessorParameter* note = nullptr;
        for (auto* p : reopened->instance().getParameters())
            if (p->getName(64) == "Vask Center Note")
                note = p;
        ASSERT_NE(note, nullptr);
        // The parameter is normalised, so multiplying by 127 recovers the note. For example,
        // 76/127 ≈ 0.598 gives back 76, within 0.5.
        EXPECT_NEAR(note->getValue() * 127.0f, (float) c.vask_note, 0.5f) << (c.stored ? c.stored : "no files");
    }
}

// Each open creates the plug-in's editor and starts its exchange timer; each
// close tears it down. Leaks show up under AddressSanitizer.
TEST(PluginHost, EditorOpensAndClosesRepeatedlyWhileAudioRuns)
{
    auto host = load_bundle();
    ASSERT_NE(host, nullptr);
    auto& plugin = host->instance();
    ASSERT_TRUE(plugin.hasEditor());
    RenderSettings settings;
    settings.seconds = 0.2;
    for (int round = 0; round < 4; ++round)
    {
        // The unique_ptr deletes the editor at the end of each round, so each round is one full
        // open and close.
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        host->render(ramp(8820, -0.5f, 0.5f), settings);
        // Running the message loop for 40 ms lets the editor's timer fire while this round's
        // editor still exists.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(40);
        EXPECT_GT(editor->getHeight(), 0);
    }
    // A last turn of the loop lets messages still pending after the final close be handled before
    // the host is destroyed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}
