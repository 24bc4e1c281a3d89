/*
 * Per channel, the input passes the colour filter, is scaled by Send, and runs through four
 * all-pass stages in series. It is then written into a tap line, from which eight taps at fixed
 * delays are summed as the wet output. Size sets the stage lengths, and the L/R Rnd parameters
 * shift the stage lengths and tap delays per channel. One tap_position, advanced once per sample,
 * serves both channels. FX_DryWet mixes in the dry copy saved at the start, and all lines are
 * cleared once the fade-out ends.
 */
#include "engine/Cycler_FX_Reverb.h"

#include "engine/FX_Denormal.h"

#include <algorithm>
#include <cmath>

namespace
{

// The masks wrap read and write positions into the buffers, negative ones included, as long as the
// sizes are powers of two.
constexpr int64_t kStageMask = Cycler_FX_Reverb::kStageSize - 1;
constexpr int64_t kTapMask = Cycler_FX_Reverb::kTapLineSize - 1;

constexpr std::array<int, Cycler_FX_Reverb::kStages> kCreationLengths = { 1912, 3559, 4909, 7474 };
constexpr std::array<double, Cycler_FX_Reverb::kStages> kStageBases = { 19.0, 80.0, 130.0, 225.0 };
constexpr std::array<double, Cycler_FX_Reverb::kTaps> kTapBases = { 0.0253, 0.029, 0.0322, 0.038,
                                                                    0.043,  0.05,  0.053,  0.07 };
// The second channel's size factor differs slightly, so the channels never
// share a length.
constexpr std::array<double, 2> kSizeOffsets = { 0.01, 0.011 };
constexpr float kLengthScale = 4.3f;
constexpr float kSpreadScale = 125.22545f;
constexpr double kTapGain = 0.075;
constexpr float kTapSumGain = 4.0f;

}   // namespace

Cycler_FX_Reverb::Cycler_FX_Reverb(double rate)
    : sample_rate(rate)
{
    for (Channel& ch : channels)
    {
        ch.tap_line.assign(size_t(kTapLineSize), 0.0);
        for (int k = 0; k < kStages; ++k)
        {
            ch.stages[size_t(k)].buffer.assign(size_t(kStageSize), 0.0);
            ch.stages[size_t(k)].length = kCreationLengths[size_t(k)];
        }
        // The offsets of the spread values the channel starts with.
        const float phi = std::fabs(kSpreadScale * ch.spread_seed) - std::floor(std::fabs(kSpreadScale * ch.spread_seed));
        ch.allpass_offset = 3.0f * phi + 100.0f * ch.spread_base;
        ch.tap_offset = 0.02f * phi + 100.0f * ch.spread_base;
        compute_tap_delays(ch);
    }
    colour.set_color(remembered_colour, sample_rate);
}

void Cycler_FX_Reverb::set_Samplerate(double rate)
{
    sample_rate = rate;
    for (Channel& ch : channels)
        compute_tap_delays(ch);
}

void Cycler_FX_Reverb::Clear_Buffers()
{
    for (Channel& ch : channels)
    {
        std::fill(ch.tap_line.begin(), ch.tap_line.end(), 0.0);
        for (Stage& stage : ch.stages)
        {
            std::fill(stage.buffer.begin(), stage.buffer.end(), 0.0);
            stage.position = 0;
        }
    }
}

void Cycler_FX_Reverb::set_new_size(float z)
{
    for (size_t c = 0; c < channels.size(); ++c)
    {
        Channel& ch = channels[c];
        const double a = double(z) + kSizeOffsets[c];
        // Example: Size 0.5 gives z = 8.5. With allpass_offset 0, the left channel's first stage
        // gets int(19 x 8.51 x 4.3) = 695 samples.
        for (size_t k = 0; k < ch.stages.size(); ++k)
            ch.stages[k].length = int((double(ch.allpass_offset) + kStageBases[k]) * a * double(kLengthScale));
    }
}

void Cycler_FX_Reverb::compute_tap_delays(Channel& ch) const
{
    for (size_t k = 0; k < ch.tap_delays.size(); ++k)
        ch.tap_delays[k] = int64_t(std::ceil((double(ch.tap_offset) + kTapBases[k]) * sample_rate * 0.01));
}

void Cycler_FX_Reverb::set_spread(Channel& ch, float seed, float base)
{
    // Unchanged seed and base return early. Otherwise both offsets are recomputed, and every stage
    // length is rebuilt at the remembered scaled size.
    if (seed == ch.spread_seed && base == ch.spread_base)
        return;
    ch.spread_seed = seed;
    ch.spread_base = base;
    const float r = std::fabs(kSpreadScale * seed);
    const float phi = r - std::floor(r);
    const float p = 100.0f * base;
    ch.allpass_offset = 3.0f * phi + p;
    ch.tap_offset = 0.02f * phi + p;
    set_new_size(remembered_size);
}

float Cycler_FX_Reverb::process_sample(Channel& ch, float v, float send) const
{
    v = FX_ColourFilter::admit(v);
    if (!colour.is_transparent())
        v = colour.step(v, ch.colour);
    v = FX_Denormal::guard(v);

    double y = FX_Denormal::guard(double(v * send));
    for (Stage& stage : ch.stages)
    {
        const int64_t w = stage.position;
        // Each stage mixes its input with its gain times the line sample L + 1 behind, writes the
        // sum t at the position, and outputs the sample L behind minus gain times t.
        const double t = y + stage.gain * stage.buffer[size_t((w - stage.length - 1) & kStageMask)];
        stage.buffer[size_t(w & kStageMask)] = t;
        y = FX_Denormal::guard(FX_Denormal::guard(stage.buffer[size_t((w - stage.length) & kStageMask)] - stage.gain * t));
        ++stage.position;
    }

    // Both channels write at the same tap_position, which process advances after both, so each
    // channel's taps read its own samples d steps back.
    ch.tap_line[size_t(tap_position & kTapMask)] = y;
    double sum = 0.0;
    for (int64_t d : ch.tap_delays)
        sum += ch.tap_line[size_t((tap_position - d) & kTapMask)] * kTapGain;
    return FX_Denormal::guard(float(sum) * kTapSumGain);
}

void Cycler_FX_Reverb::process(float* left, float* right, const FX_Param* params, bool on, int count)
{
    if (!fade.start(on))
        return;
    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);

    const float c = params[kColor].block();
    if (c != remembered_colour)
    {
        colour.set_color(c, sample_rate);
        remembered_colour = c;
    }
    // Size is scaled to 0 .. 17 before the comparison, so remembered_size holds the scaled value
    // that set_spread later passes to set_new_size.
    const float z = 17.0f * params[kSize].block();
    if (z != remembered_size)
    {
        set_new_size(z);
        remembered_size = z;
    }
    set_spread(channels[0], params[kLRnd1].block(), params[kLRnd2].block());
    set_spread(channels[1], params[kRRnd1].block(), params[kRRnd2].block());

    const FX_Param& send = params[kSend];
    for (int i = 0; i < count; ++i)
    {
        left[i] = process_sample(channels[0], left[i], send.at(i));
        right[i] = process_sample(channels[1], right[i], send.at(i));
        ++tap_position;
    }

    dry.mix(left, right, params[kDryWet], count);
    // A true result from blend means the fade-out has ended; clearing then means the next
    // switch-on starts without the old tail.
    if (fade.blend(left, right, on, count))
        Clear_Buffers();
}
