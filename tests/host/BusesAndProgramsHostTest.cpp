// Buses and programs as hosts and validators see them through the bundle.
#include "BundleFixture.h"
#include "ProgramList.h"

#include <gtest/gtest.h>

namespace
{
// Everything but the length keeps its default. The length comes from the input over the settings'
// default rate, so 44100 samples at 44100 Hz render 1.0 s.
RenderResult render_tones(PluginHost& host, const juce::AudioBuffer<float>& input)
{
    RenderSettings settings;
    settings.seconds = (double) input.getNumSamples() / settings.sample_rate;
    return host.render(input, settings);
}
}

TEST(BusesThroughTheBundle, AHostThatEnablesNoBusItselfGetsStereoInAndOut)
{
    // as_declared leaves the buses as the bundle declares them; the default load enables all of
    // them.
    auto declared = bundle::load(44100.0, 512, PluginHost::Buses::as_declared);
    auto enabled = bundle::load();
    ASSERT_NE(declared, nullptr);
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(declared->instance().getTotalNumInputChannels(), 2);
    EXPECT_EQ(declared->instance().getTotalNumOutputChannels(), 2);

    const auto input = bundle::tones(44100, 44100.0);
    const RenderResult a = render_tones(*declared, input);
    const RenderResult b = render_tones(*enabled, input);
    // Without this check, two untouched pass-through renders would also agree and the test would
    // prove nothing.
    EXPECT_GT(bundle::largest_difference(b.output, input), 0.01f) << "the effects work on the input";
    // A host that enables nothing must hear what an all-enabling host hears, within 1e-3.
    EXPECT_LT(bundle::largest_difference(a.output, b.output), 1.0e-3f);
}

TEST(BusesThroughTheBundle, ADisabledInputStillWorksAndReadsAsSilence)
{
    auto host = bundle::load();
    auto reference = bundle::load();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(reference, nullptr);
    auto layout = host->instance().getBusesLayout();
    // Disables the only input bus. The layout must be accepted and leave zero input channels.
    layout.inputBuses.getReference(0) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE(host->instance().setBusesLayout(layout));
    EXPECT_EQ(host->instance().getTotalNumInputChannels(), 0);

    const RenderResult a = render_tones(*host, bundle::tones(44100, 44100.0));
    juce::AudioBuffer<float> silence(2, 44100);
    silence.clear();
    // The reference is fed explicit silence: the tones given to the disabled input must not reach
    // the output.
    const RenderResult b = render_tones(*reference, silence);
    EXPECT_TRUE(bundle::finite_and_bounded(a.output));
    EXPECT_LT(bundle::largest_difference(a.output, b.output), 1.0e-3f);
}

TEST(BusesThroughTheBundle, OnlyStereoOutWithStereoOrNoInputIsAccepted)
{
    auto host = bundle::load();
    ASSERT_NE(host, nullptr);
    using Set = juce::AudioChannelSet;
    struct Case { Set in; Set out; bool accepted; };
    // Only the first two cases, stereo out with stereo or disabled in, may be accepted.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },   { Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::mono(), false },      { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },    { Set::createLCR(), Set::createLCR(), false },
        { Set::stereo(), Set::createLCR(), false }, { Set::createLCR(), Set::stereo(), false },
    };
    for (const Case& c : cases)
    {
        // A fresh layout with one input and one output bus, only queried, never applied.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.in);
        layout.outputBuses.add(c.out);
        EXPECT_EQ(host->instance().checkBusesLayoutSupported(layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST(ProgramsThroughTheBundle, OneProgramNamedDefaultWhoseSelectionChangesNothing)
{
    auto host = bundle::load();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(read_program_names(host->instance()).joinIntoString("|"), "Default");

    // Moves a parameter off its default first, so a program change that reset the values would
    // show.
    bundle::parameter(*host, "Tube").setValueNotifyingHost(0.9f);
    const juce::MemoryBlock before = host->save_state();
    const std::vector<float> values = bundle::values(*host);
    // Selecting the only program must leave both the parameter values and the saved bytes
    // unchanged.
    host->instance().setCurrentProgram(0);
    EXPECT_EQ(bundle::values(*host), values);
    EXPECT_EQ(host->save_state(), before);
}
