/*
 * Runs one sub-block of ring, oscillator or loop modulation in place. process decodes the
 * Modulation selector, returns early on a block-wide zero Dry/Wet or a false fade.start, keeps the
 * dry input and settles the mode through switch_mode. Outside OFF, update_frequency sets
 * frequency, rate and the left/right ratios, which run_capture or run_oscillator then read;
 * volume, the mode ramp, the dry mix and the on/off fade follow. current_mode and switch_pending
 * carry a two-step mode change across calls, so sub-blocks must arrive in order.
 */
#include "engine/Cycler_FX_RingMod.h"

#include "shapes/SG_TRIG_BLOCK.h"
#include "shapes/fast_Bezier.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// The octave shift of each mode, in semitones.
constexpr double kOctaveShift[Cycler_FX_RingMod::kModeCount] = { 0.0, 0.0, 12.0, 0.0, 12.0, 0.0, 12.0 };
// The oscillator alone plays at half scale.
constexpr float kOscLevel = 0.5f;
// The drawn waves' curve table when the slot is given none.
const fast_Bezier& own_bezier()
{
    static const fast_Bezier table;
    return table;
}

// Index 0..last of a normalised selector value, each index taking an equal
// share of the range centred on its value.
int decode_selector(float value, int last)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return last;
    // Adding half a step before flooring rounds to the nearest index, and NaN or values at or
    // below zero give 0. With last = 6, 0.5 gives floor((0.5 + 0.0833) × 6) = floor(3.5) = 3, and
    // 0.1 gives floor(1.1) = 1, so index k covers (k − 0.5)/last up to (k + 0.5)/last.
    const double index = std::floor((static_cast<double>(value) + 0.5 / last) * last);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(last)));
}

bool is_capture_mode(int mode)
{
    return mode == Cycler_FX_RingMod::kModeVask || mode == Cycler_FX_RingMod::kModeVask12;
}

}   // namespace

Cycler_FX_RingMod::Cycler_FX_RingMod(double sample_rate, const fast_Bezier* bezier)
: inverse_rate(static_cast<float>(1.0 / sample_rate))
, recorder(std::make_unique<VASK_for_ring>(sample_rate))
, bank(std::make_unique<RingMod_OscBank>(sample_rate, bezier != nullptr ? *bezier : own_bezier()))
{
}

void Cycler_FX_RingMod::set_Samplerate(double sample_rate)
{
    inverse_rate = static_cast<float>(1.0 / sample_rate);
    bank->set_Samplerate(sample_rate);
    recorder->reset(sample_rate);
}

void Cycler_FX_RingMod::set_noise_source(FX_NoiseSource* source)
{
    noise = source != nullptr ? source : &own_noise;
}

int Cycler_FX_RingMod::decode_mode(float value)
{
    return decode_selector(value, kModeCount - 1);
}

int Cycler_FX_RingMod::decode_wave(float value)
{
    return decode_selector(value, kLastWave);
}

double Cycler_FX_RingMod::get_octave_shift(int mode)
{
    return kOctaveShift[mode];
}

double Cycler_FX_RingMod::get_rate(double f) const
{
    return std::clamp(static_cast<double>(inverse_rate) * f * kFrameLength, kLowestRate, kHighestRate);
}

void Cycler_FX_RingMod::process(float* left, float* right, const FX_Param* params, const int* trig, bool on,
                                int count)
{
    const int mode = decode_mode(params[kModulation].block());
    const FX_Param& dry_wet = params[kDryWet];
    // A block-wide Dry/Wet of zero leaves the input as it is and advances neither the fades nor
    // the mode switch.
    if (dry_wet.is_block_value(0.0f))
        return;
    // active drops only when both the request and the mode in effect are OFF, so a change to OFF
    // still renders the old mode while it fades out.
    const bool active = on && !(mode == kModeOff && current_mode == kModeOff);
    if (!fade.start(active))
        return;
    dry.keep(left, right, count);
    fade.keep_input(left, right, active, count);

    // switch_mode runs before rendering, so during a fade-out sub-block current_mode is still the
    // old mode, and the old mode is what fades.
    const ModeFade mode_fade = switch_mode(mode);
    const FX_Param& volume = params[kVolume];
    // A zero Volume silences the wet part without rendering; update_frequency and the recorder's
    // history write are skipped for this sub-block.
    if (volume.is_block_value(0.0f))
    {
        std::memset(left, 0, sizeof(float) * static_cast<size_t>(count));
        std::memset(right, 0, sizeof(float) * static_cast<size_t>(count));
    }
    else if (current_mode != kModeOff)
    {
        update_frequency(params, current_mode, count);
        if (is_capture_mode(current_mode))
            run_capture(left, right, params, trig, count);
        else
            run_oscillator(left, right, params, current_mode, count);
        apply_volume(left, right, volume, count);
    }
    else
    {
        apply_volume(left, right, volume, count);
    }
    apply_mode_fade(left, right, mode_fade, count);

    dry.mix(left, right, dry_wet, count);
    fade.blend(left, right, active, count);
}

// A change takes two sub-blocks: the old mode fades out, then the new one
// fades in; the first mode after creation fades in at once.
Cycler_FX_RingMod::ModeFade Cycler_FX_RingMod::switch_mode(int mode)
{
    // From RING with nothing pending, a request for OSC returns out and sets switch_pending with
    // RING still current; the next sub-block still asking for OSC sets current_mode and returns
    // in. If the request goes back to current_mode in between, none is returned and switch_pending
    // stays set, so a later change applies at once with only a fade-in.
    if (mode == current_mode)
        return ModeFade::none;
    if (switch_pending)
    {
        current_mode = mode;
        switch_pending = false;
        return ModeFade::in;
    }
    switch_pending = true;
    return ModeFade::out;
}

void Cycler_FX_RingMod::update_frequency(const FX_Param* params, int mode, int count)
{
    const int note = NotePitchScaleLaw::decode_note(params[kNote].last(count));
    const double pitch = NotePitchScaleLaw::decode_pitch(params[kPitch].last(count));
    const int scale = NotePitchScaleLaw::decode_scale(params[kScale].block());
    frequency = law.get_frequency(note, pitch, scale, kOctaveShift[mode]);
    rate = get_rate(frequency);
    NotePitchScaleLaw::get_speed_ratios(params[kLeftRight].last(count), ratio_left, ratio_right);
}

void Cycler_FX_RingMod::run_capture(float* left, float* right, const FX_Param* params, const int* trig, int count)
{
    recorder->write_history(left, right, count);
    if (frequency >= 1.0)
    {
        // The summary word is tested first so the per-sample scan runs only when the capture bit
        // appears; the offset of the first sample carrying it is passed, or 0 if none does.
        if (trig != nullptr && (trig[SG_TRIG_BLOCK::kSummaryWord] & kCaptureBit) != 0)
        {
            const int* first = std::find_if(trig, trig + count, [](int word) { return (word & kCaptureBit) != 0; });
            recorder->VASK_Trig(frequency, first != trig + count ? static_cast<int>(first - trig) : 0, 1.0f);
        }
        else
        {
            const float v = params[kVask].block();
            // The fourth power keeps low settings subtle: Vask 0.5 blends 0.0625 × kMaxBlend, Vask
            // 1 the full kMaxBlend.
            recorder->VASK_Trig(frequency, 0, v * v * v * v * VASK_Capture::kMaxBlend);
        }
    }
    recorder->play_slots(left, right, frequency * 0.5, ratio_left, ratio_right, count);
    if (!params[kNoise].is_block_value(0.0f))
        NotePitchScaleLaw::apply_noise(left, right, params[kNoise], *noise, count);
}

void Cycler_FX_RingMod::run_oscillator(float* left, float* right, const FX_Param* params, int mode, int count)
{
    const int wave = decode_wave(params[kOsc].block());
    const float left_right = params[kLeftRight].last(count);
    const bool changed = bank->is_changed(rate, left_right, wave);
    bank->render(rate, ratio_left, ratio_right, wave, left_right, changed, count);
    float* osc_left = bank->use_sum(0);
    float* osc_right = bank->use_sum(1);
    // Noise goes into the oscillator's sum buffers, so in the RING modes it modulates the input
    // instead of being added to it.
    if (!params[kNoise].is_block_value(0.0f))
        NotePitchScaleLaw::apply_noise(osc_left, osc_right, params[kNoise], *noise, count);
    if (mode == kModeRing || mode == kModeRing12)
    {
        for (int i = 0; i < count; ++i)
        {
            left[i] *= osc_left[i];
            right[i] *= osc_right[i];
        }
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        left[i] = kOscLevel * osc_left[i];
        right[i] = kOscLevel * osc_right[i];
    }
}

void Cycler_FX_RingMod::apply_volume(float* left, float* right, const FX_Param& volume, int count)
{
    if (volume.is_block_value(1.0f))
        return;
    for (int i = 0; i < count; ++i)
    {
        const float v = volume.at(i);
        left[i] *= v;
        right[i] *= v;
    }
}

// Sample i of n gets (i + 1) / n fading in, 1 - (i + 1) / n fading out, so
// a fade-out ends silent.
void Cycler_FX_RingMod::apply_mode_fade(float* left, float* right, ModeFade mode_fade, int count)
{
    if (mode_fade == ModeFade::none)
        return;
    for (int i = 0; i < count; ++i)
    {
        // With count = 4, fading in scales by 0.25, 0.5, 0.75 and 1, fading out by 0.75, 0.5, 0.25
        // and 0.
        const float rising = static_cast<float>(i + 1) / static_cast<float>(count);
        const float f = mode_fade == ModeFade::in ? rising : 1.0f - rising;
        left[i] *= f;
        right[i] *= f;
    }
}

size_t Cycler_FX_RingMod::get_memory_size() const
{
    constexpr size_t kRecorderSamples = size_t{VASK_Capture::kRingSize} * VASK_Capture::kChannelCount
                                      * (1 + VASK_Capture::kSlotCount);
    return sizeof(*this) + sizeof(VASK_for_ring) + kRecorderSamples * sizeof(float) + bank->get_memory_size();
}
