/*
 * Runs one sub-block of loop capture and playback in place. process turns Trigs into a bit mask,
 * finds the first triggering sample, updates held_frequency, records the input, captures or
 * blends, then plays the slots at half held_frequency, normalises, adds noise and applies the dry
 * mix and fade. held_frequency persists across sub-blocks and gates every capture, and first_block
 * ramps in only the first sub-block that gets past the early returns.
 */
#include "engine/Cycler_FX_Vask.h"

#include "engine/FX_Catalogue.h"
#include "shapes/SG_TRIG_BLOCK.h"

#include <algorithm>
#include <cmath>

namespace
{

// Peaks at or below this are silence: nothing to normalise.
constexpr float kSilentPeak = 1e-7f;

}   // namespace

Cycler_FX_Vask::Cycler_FX_Vask(double sample_rate)
    : recorder(std::make_unique<VASK_for_vask>(sample_rate))
{
}

void Cycler_FX_Vask::set_Samplerate(double sample_rate)
{
    recorder->reset(sample_rate);
}

void Cycler_FX_Vask::set_noise_source(FX_NoiseSource* source)
{
    noise = source != nullptr ? source : &own_noise;
}

int Cycler_FX_Vask::decode_trigger(float value)
{
    if (!(value > 0.0f))
        return 0;
    constexpr double kLast = kTriggerSelectorLast;
    // Rounds to the nearest of 0..13: 0.5 gives floor((0.5 + 0.0385) × 13) = floor(7.0) = 7; 1
    // gives 13.5, held to 13; NaN and values at or below zero give 0.
    const double selector = std::floor((static_cast<double>(value) + 0.5 / kLast) * kLast);
    return static_cast<int>(std::min(selector, kLast));
}

void Cycler_FX_Vask::process(float* left, float* right, const FX_Param* params, const int* trig, bool on,
                             int count)
{
    const FX_Param& dry_wet = params[kDryWet];
    if (dry_wet.is_block_value(0.0f))
        return;
    if (!fade.start(on))
        return;
    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);

    const int32_t mask = VORN_TRIG_RESULT[decode_trigger(params[kTrigs].block())];
    const int trigger = find_trigger(trig, mask, count);
    update_frequency(params, trig, trigger, count);
    double ratio_left = 1.0;
    double ratio_right = 1.0;
    NotePitchScaleLaw::get_speed_ratios(params[kLeftRight].last(count), ratio_left, ratio_right);

    recorder->write_history(left, right, count);
    capture_or_blend(params, trigger);
    recorder->set_normalisation_amount(params[kVolume].block());
    recorder->play_slots(left, right, held_frequency * 0.5, ratio_left, ratio_right, count);
    normalise(left, right, count);
    if (!params[kNoise].is_block_value(0.0f))
        NotePitchScaleLaw::apply_noise(left, right, params[kNoise], *noise, count);
    if (first_block)
    {
        fade_in(left, right, count);
        first_block = false;
    }

    dry.mix(left, right, dry_wet, count);
    fade.blend(left, right, on, count);
}

int Cycler_FX_Vask::find_trigger(const int* trig, int32_t mask, int count)
{
    if (trig == nullptr || (trig[SG_TRIG_BLOCK::kSummaryWord] & mask) == 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if ((trig[i] & mask) != 0)
            return i;
    // Pending bits sit in the first sample's word; be safe if they do not.
    return 0;
}

// With a scale the pitch holds between steps of bit 8, so a moving Note or
// Pitch steps in time instead of gliding through the scale.
void Cycler_FX_Vask::update_frequency(const FX_Param* params, const int* trig, int trigger, int count)
{
    const FX_Param& pitch = params[kPitch];
    // A per-sample Pitch is read at the trigger sample, so a capture takes the pitch of that
    // moment; otherwise the last sample is used.
    const float pitch_value = pitch.per_sample && trigger >= 0 ? pitch.at(trigger) : pitch.last(count);
    const int note = NotePitchScaleLaw::decode_note(params[kNote].last(count));
    const int scale = NotePitchScaleLaw::decode_scale(params[kScale].block());
    const double frequency = law.get_frequency(note, NotePitchScaleLaw::decode_pitch(pitch_value), scale, 0.0);

    const bool step = trig != nullptr && (trig[SG_TRIG_BLOCK::kSummaryWord] & kScaleStepBit) != 0;
    // held_frequency starts negative, so the first sub-block always sets it; without a scale it
    // follows every sub-block.
    if (scale == NotePitchScaleLaw::kScaleOff || held_frequency < 0.0 || step)
        held_frequency = frequency;
}

void Cycler_FX_Vask::capture_or_blend(const FX_Param* params, int trigger)
{
    // Below 1 Hz there is neither capture nor blend; the loops already held keep playing.
    if (held_frequency < 1.0)
        return;
    if (trigger >= 0)
    {
        recorder->VASK_Trig(held_frequency, trigger, 1.0f);
        return;
    }
    const float v = params[kVask].block();
    recorder->VASK_Trig(held_frequency, 0, v * v * v * v * VASK_Capture::kMaxBlend);
}

// The peak of the slot heard: slot 1 once its fade-in has finished, else
// slot 0, also while a slot change still fades.
void Cycler_FX_Vask::normalise(float* left, float* right, int count) const
{
    const bool second_heard = recorder->get_active_slot() == 1 && recorder->get_crossfade() == 1.0f;
    const float peak = recorder->get_peak(second_heard ? 1 : 0);
    if (!(peak > kSilentPeak))
        return;
    const float amount = recorder->get_normalisation_amount();
    // gain = 1 − amount + amount / peak, at most 1000: amount 1 with peak 0.25 gives 4, amount 0.5
    // gives 2.5, amount 1 with peak 2 gives 0.5, and peak 1e-4 would give 10000, held to 1000.
    const float gain = std::min(1.0f - amount + amount / peak, kMaxNormalisationGain);
    if (gain == 1.0f)
        return;
    for (int i = 0; i < count; ++i)
    {
        left[i] *= gain;
        right[i] *= gain;
    }
}

void Cycler_FX_Vask::fade_in(float* left, float* right, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The ramp (i + 1) / count ends at full level on the last sample.
        const float f = static_cast<float>(i + 1) / static_cast<float>(count);
        left[i] *= f;
        right[i] *= f;
    }
}
