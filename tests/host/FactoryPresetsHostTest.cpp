// The factory presets through the bundle: each is installed by a first
// start, then loaded as the start-up preset (the plug-in loads "INIT.txt" of
// its presets folder when it is constructed) and rendered over a drum-and-
// chord loop as a DAW would play it.
#include "PluginHost.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

namespace
{
constexpr double kPresetRate = 44100.0;
constexpr int kPresetBlock = 512;
constexpr double kPresetBpm = 120.0;
constexpr double kPresetBeat = 60.0 / kPresetBpm;
constexpr double kPresetSeconds = 4 * kPresetBeat;   // one bar of 4/4: a whole cycle of the usual "1 Bar" rate
constexpr int kPresetCount = 82;         // INIT and Factory Pack 1

// What a preset sounds like, in two views that the Vask's chaos (random
// variation per capture) moves little: the long-term spectrum in bands of a
// sixth of an octave, which shows pitch, scale, filter and drive, and the
// level of each sixteenth note, which shows the gate. Levels in dB, with a
// floor far below audibility.
constexpr int kFftOrder = 12;
constexpr int kFftSize = 1 << kFftOrder;
constexpr double kLowestHz = 40.0;
constexpr double kBandsPerOctave = 6.0;
constexpr int kSpectrumBands = 52;   // 40 Hz to about 16 kHz
constexpr int kSixteenthSamples = (int) (kPresetRate * kPresetBeat / 4.0);
constexpr double kFloorDb = -100.0;

// Two renders count as different when either view differs by at least
// 0.5 dB on average over its bands or sixteenths. A second render of the
// most chaotic preset by the same instance moves the measures by about
// 0.16 dB (its chaos and what the first render left in the effects), so the
// bound sits about three times above that, while the closest two factory
// designs are 0.8 dB apart; the test renders that preset twice and checks
// that this spread stays below the bound.
constexpr double kDifferentDb = 0.5;
// The design with the most chaos (Vask Chaos 90 %): its second render shows
// how far the same preset moves the measures.
constexpr const char* kMostChaotic = "Trashy Unlimited";

class PresetNoise
{
public:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return (float) (state >> 8) / (float) (1u << 23) - 1.0f;
    }

private:
    uint32_t state = 2024u;
};

// Kick on the beats, snare on 2 and 4, hats on the off-beat eighths, over a
// held A-minor chord: energy in every band and on every sixteenth.
juce::AudioBuffer<float> loop()
{
    static constexpr double kChordHz[] = { 220.0, 261.63, 329.63 };
    const int length = (int) std::lround(kPresetSeconds * kPresetRate);
    juce::AudioBuffer<float> buffer(2, length);
    PresetNoise noise;
    for (int i = 0; i < length; ++i)
    {
        const double t = i / kPresetRate;
        const double in_beat = std::fmod(t, kPresetBeat);
        const double in_eighth = std::fmod(t, kPresetBeat / 2.0);
        const int beat = (int) (t / kPresetBeat) % 4;
        const auto hit = [](double s, double decay) { return std::min(1.0, s * 1000.0) * std::exp(-s * decay); };
        const double kick = 0.4 * hit(in_beat, 18.0) * std::sin(juce::MathConstants<double>::twoPi * 55.0 * in_beat);
        const double snare = (beat == 1 || beat == 3) ? 0.15 * hit(in_beat, 30.0) * noise.next() : 0.0;
        const double hat = in_beat >= kPresetBeat / 2.0 ? 0.05 * hit(in_eighth, 80.0) * noise.next() : 0.0;
        double chord = 0.0;
        for (const double hz : kChordHz)
            for (int harmonic = 1; harmonic <= 3; ++harmonic)
                chord += std::sin(juce::MathConstants<double>::twoPi * hz * harmonic * t) / harmonic;
        chord *= 0.045;
        buffer.setSample(0, i, (float) (kick + snare + 0.5 * hat + chord));
        buffer.setSample(1, i, (float) (kick + 0.8 * snare + hat + chord));
    }
    return buffer;
}

double to_db(double power) { return std::max(kFloorDb, 10.0 * std::log10(power + 1e-30)); }

std::vector<double> long_term_spectrum(const juce::AudioBuffer<float>& audio)
{
    juce::dsp::FFT fft(kFftOrder);
    juce::dsp::WindowingFunction<float> window(kFftSize, juce::dsp::WindowingFunction<float>::hann, false);
    std::vector<double> power(kFftSize / 2, 0.0);
    std::vector<float> frame(2 * kFftSize);
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int start = 0; start + kFftSize <= audio.getNumSamples(); start += kFftSize)
        {
            std::fill(frame.begin(), frame.end(), 0.0f);
            std::copy_n(audio.getReadPointer(c, start), kFftSize, frame.begin());
            window.multiplyWithWindowingTable(frame.data(), kFftSize);
            fft.performFrequencyOnlyForwardTransform(frame.data());
            for (int k = 0; k < kFftSize / 2; ++k)
                power[(size_t) k] += (double) frame[(size_t) k] * frame[(size_t) k];
        }
    std::vector<double> bands(kSpectrumBands, 0.0);
    for (int k = 1; k < kFftSize / 2; ++k)
    {
        const double hz = k * kPresetRate / kFftSize;
        const int band = (int) std::floor(std::log2(hz / kLowestHz) * kBandsPerOctave);
        if (band >= 0 && band < kSpectrumBands)
            bands[(size_t) band] += power[(size_t) k];
    }
    for (double& band : bands)
        band = to_db(band);
    return bands;
}

std::vector<double> sixteenth_levels(const juce::AudioBuffer<float>& audio)
{
    std::vector<double> levels;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int start = 0; start + kSixteenthSamples <= audio.getNumSamples(); start += kSixteenthSamples)
        {
            const float rms = audio.getRMSLevel(c, start, kSixteenthSamples);
            levels.push_back(to_db((double) rms * rms));
        }
    return levels;
}

float largest_sample_step(const juce::AudioBuffer<float>& audio, int from, int to)
{
    float largest = 0.0f;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = std::max(1, from); i < to; ++i)
            largest = std::max(largest, std::abs(audio.getSample(c, i) - audio.getSample(c, i - 1)));
    return largest;
}

double mean_difference_db(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return a.empty() ? 0.0 : sum / (double) a.size();
}

struct Sound
{
    std::vector<double> spectrum;
    std::vector<double> sixteenths;
};

Sound sound_of(const juce::AudioBuffer<float>& audio) { return { long_term_spectrum(audio), sixteenth_levels(audio) }; }

double distance_db(const Sound& a, const Sound& b)
{
    return std::max(mean_difference_db(a.spectrum, b.spectrum), mean_difference_db(a.sixteenths, b.sixteenths));
}

struct PresetRender
{
    juce::String name;
    bool finite = true;
    float peak = 0.0f;
    float rms = 0.0f;
    float largest_step = 0.0f;   // largest sample-to-sample change
    Sound sound;
    juce::MemoryBlock state;   // the host state right after loading
};

RenderSettings settings()
{
    RenderSettings s;
    s.sample_rate = kPresetRate;
    s.block_size = kPresetBlock;
    s.seconds = kPresetSeconds;
    s.bpm = kPresetBpm;
    return s;
}

std::unique_ptr<PluginHost> load_preset_host()
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, kPresetRate, kPresetBlock, error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

// Installs the factory presets by a first start, then loads each as the
// start-up preset of a new instance and renders the loop through it.
// Returns INIT first, then the pack in file-name order.
std::vector<PresetRender> render_every_preset(const TempUserFolder& user, Sound& chaotic_again)
{
    load_preset_host();
    const juce::File presets = user.plugin_folder().getChildFile("Presets");
    const juce::File init = presets.getChildFile("INIT.txt");
    std::vector<std::pair<juce::String, juce::String>> sources = { { "INIT", init.loadFileAsString() } };
    auto files = presets.getChildFile("Factory Pack 1").findChildFiles(juce::File::findFiles, false, "*.txt");
    files.sort();
    for (const auto& file : files)
        sources.emplace_back(file.getFileNameWithoutExtension(), file.loadFileAsString());

    std::vector<PresetRender> renders;
    const auto input = loop();
    for (const auto& [name, text] : sources)
    {
        // A present folder is left alone: the new instance loads this INIT.txt.
        init.replaceWithText(text, false, false, nullptr);
        auto host = load_preset_host();
        if (host == nullptr)
            continue;
        PresetRender render;
        render.name = name;
        render.state = host->save_state();
        const RenderResult result = host->render(input, settings());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < result.output.getNumSamples(); ++i)
                render.finite = render.finite && std::isfinite(result.output.getSample(c, i));
        render.peak = std::max(result.peak[0], result.peak[1]);
        render.rms = std::max(result.rms[0], result.rms[1]);
        render.largest_step = largest_sample_step(result.output, 0, result.output.getNumSamples());
        render.sound = sound_of(result.output);
        if (name == kMostChaotic)
            chaotic_again = sound_of(host->render(input, settings()).output);
        renders.push_back(std::move(render));
    }
    init.replaceWithText(sources.front().second, false, false, nullptr);
    return renders;
}

void expect_finite_audible_and_in_range(const std::vector<PresetRender>& renders)
{
    for (const PresetRender& render : renders)
    {
        EXPECT_TRUE(render.finite) << render.name;
        EXPECT_LE(render.peak, 1.0f) << render.name;
        // -60 dBFS RMS: a preset that gated everything away would sit far below.
        EXPECT_GT(render.rms, 0.001f) << render.name;
    }
}

void expect_every_pair_different(const std::vector<PresetRender>& renders, const Sound& chaotic_again)
{
    const auto chaotic = std::find_if(renders.begin(), renders.end(),
                                      [](const PresetRender& r) { return r.name == kMostChaotic; });
    ASSERT_NE(chaotic, renders.end());
    const double spread = distance_db(chaotic->sound, chaotic_again);
    EXPECT_LT(spread, kDifferentDb) << "the most chaotic preset rendered twice";

    double closest = 1e9;
    juce::String closest_pair;
    for (size_t a = 0; a < renders.size(); ++a)
        for (size_t b = a + 1; b < renders.size(); ++b)
        {
            const double d = distance_db(renders[a].sound, renders[b].sound);
            EXPECT_GE(d, kDifferentDb) << renders[a].name << " and " << renders[b].name;
            if (d < closest)
            {
                closest = d;
                closest_pair = renders[a].name + " and " + renders[b].name;
            }
        }
    std::cout << "same preset twice: " << spread << " dB; closest pair: " << closest_pair << ", " << closest
              << " dB\n";
}

// The host restores the state of the next preset every few blocks while the
// transport plays. A click is a step between neighbouring samples well
// above any step that either preset makes on its own over the same loop;
// the margin covers what the loop's noise and the presets' chaos change in
// that largest step from one render to the next.
void expect_switches_without_nan_or_click(const std::vector<PresetRender>& renders)
{
    constexpr int kBlocksPerPreset = 8;
    constexpr float kClickMargin = 1.5f;
    auto host = load_preset_host();
    ASSERT_NE(host, nullptr);
    juce::AudioPluginInstance& plugin = host->instance();
    HostPlayHead head;
    head.bpm = kPresetBpm;
    head.sample_rate = kPresetRate;
    plugin.setPlayHead(&head);
    plugin.setRateAndBufferSizeDetails(kPresetRate, kPresetBlock);
    plugin.prepareToPlay(kPresetRate, kPresetBlock);

    const auto input = loop();
    const int count = (int) renders.size();
    juce::AudioBuffer<float> block(std::max(2, plugin.getTotalNumOutputChannels()), kPresetBlock);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> output(2, kPresetBlock * kBlocksPerPreset * count);
    int64_t position = 0;
    float worst_ratio = 0.0f;
    for (int p = 0; p < count; ++p)
    {
        const int switch_at = (int) position;
        if (p > 0)
            host->restore_state(renders[(size_t) p].state);
        for (int k = 0; k < kBlocksPerPreset; ++k, position += kPresetBlock)
        {
            block.clear();
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < kPresetBlock; ++i)
                    block.setSample(c, i, input.getSample(c, (int) ((position + i) % input.getNumSamples())));
            head.set_block_start(position);
            midi.clear();
            plugin.processBlock(block, midi);
            for (int c = 0; c < 2; ++c)
                output.copyFrom(c, (int) position, block, c, 0, kPresetBlock);
        }
        if (p == 0)
            continue;
        const PresetRender& before = renders[(size_t) p - 1];
        const PresetRender& after = renders[(size_t) p];
        const float own = std::max(before.largest_step, after.largest_step);
        const float step = largest_sample_step(output, switch_at, switch_at + kPresetBlock);
        EXPECT_LE(step, kClickMargin * own) << before.name << " to " << after.name;
        worst_ratio = std::max(worst_ratio, step / std::max(own, 1e-6f));
    }
    plugin.releaseResources();

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(output.getSample(c, i))) << "sample " << i;
    EXPECT_LE(output.getMagnitude(0, output.getNumSamples()), 1.0f);
    std::cout << "largest step at a switch: " << worst_ratio << " x the presets' own\n";
}
}   // namespace

// One test, so that the expensive renders happen once per run (CTest starts
// a process per test).
TEST(FactoryPresetsThroughTheBundle, EveryPresetLoadsFromItsFileSoundsItsOwnAndSwitchesWhilePlaying)
{
    TempUserFolder user;
    Sound chaotic_again;
    const std::vector<PresetRender> renders = render_every_preset(user, chaotic_again);
    ASSERT_EQ((int) renders.size(), kPresetCount);
    {
        SCOPED_TRACE("every preset renders finite, audible audio within [-1, 1]");
        expect_finite_audible_and_in_range(renders);
    }
    {
        SCOPED_TRACE("every preset sounds different from INIT and from every other");
        expect_every_pair_different(renders, chaotic_again);
    }
    {
        SCOPED_TRACE("changing presets while playing gives no NaN and no click");
        expect_switches_without_nan_or_click(renders);
    }
}
