/*
 * Maps normalised effect controls to a MIDI note, a pitch in semitones, a scale index and two
 * channel speed ratios, and turns note plus pitch into Hz. The constructor fills the
 * note-frequency table and one 13-slot row per scale, which quantise_pitch and get_frequency read.
 * The decoders, the speed ratios and the noise blend are static and touch neither table.
 */
#include "engine/NotePitchScaleLaw.h"

#include "engine/scale_modes.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kLastScaleNote = NotePitchScaleLaw::kNoteCount - 1;
constexpr double kMaxSpeedDeviation = 0.25;   // 0.5 of the control away from the centre gives 1.125

int clamp_note(int note)
{
    // Indices outside 0..127 are held at the nearest end, so every read of note_frequency stays in
    // bounds.
    return std::clamp(note, 0, kLastScaleNote);
}

// NaN and values outside 0..1 become the nearest valid control value.
float clamp_control(float value, float fallback)
{
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, 0.0f, 1.0f);
}

// Index floor((value + 1 / (2 * last)) * last), 0 for value <= 0 and last for value >= 1.
int decode_index(float value, int last)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return last;
    // Adding half a step before the floor rounds to the nearest index: for last 127, value 0.5
    // gives floor(63.5 + 0.5) = 64.
    const double index = std::floor((value + 0.5 / last) * last);
    return std::min(static_cast<int>(index), last);
}

float gain(float g)
{
    return std::min(1.0f, std::max(0.0f, g));
}

}   // namespace

NotePitchScaleLaw::NotePitchScaleLaw()
{
    // A4 (note 69) is 440 Hz: 13.75 Hz is A five octaves lower.
    for (int n = 0; n < kNoteCount; ++n)
        note_frequency[n] = 13.75 * std::pow(2.0, (n - 9) / 12.0);

    // -1 marks a pitch class outside the scale; row 0 stays all -1 because quantise_pitch returns
    // before reading it.
    for (auto& row : scale_rows)
        std::fill(std::begin(row), std::end(row), -1.0);
    for (int s = 1; s < kScaleModeRows; ++s)
    {
        for (const int32_t pitch_class : scale_modes[s])
            if (pitch_class >= 1 && pitch_class <= 12)
                scale_rows[s][pitch_class - 1] = pitch_class - 1;
        // The octave slot lets a pitch near the top of an octave round up to octave + 12 instead
        // of down to the highest member.
        scale_rows[s][12] = kOctave;
    }
}

int NotePitchScaleLaw::decode_note(float value)
{
    return decode_index(value, kLastScaleNote);
}

double NotePitchScaleLaw::decode_pitch(float value)
{
    // NaN becomes 0.5, i.e. 48 semitones, which get_frequency cancels against kPitchCentre; 0.25
    // gives 24, two octaves below the centre.
    return clamp_control(value, 0.5f) * kPitchRange;
}

int NotePitchScaleLaw::decode_scale(float value)
{
    return decode_index(value, kScaleChromatic);
}

double NotePitchScaleLaw::quantise_pitch(double pitch, int scale) const
{
    // Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
    if (scale == kScaleChromatic)
        return std::floor(pitch + 0.5);
    if (scale <= kScaleOff || scale > kScaleChromatic)
        return pitch;

    const double octave = std::floor(pitch / kOctave) * kOctave;
    double rest = std::clamp(pitch - octave, 0.0, static_cast<double>(kOctave));
    if (rest == kOctave)
        rest = 0.0;

    // Of two equally near classes the lower wins.
    int nearest = kScaleRowLength - 1;
    double nearest_distance = kOctave + 1.0;
    for (int k = 0; k < kScaleRowLength; ++k)
    {
        const double element = scale_rows[scale][k];
        if (element < 0.0)
            continue;
        const double distance = std::fabs(element - rest);
        if (distance < nearest_distance)
        {
            nearest = k;
            nearest_distance = distance;
        }
    }
    return octave + nearest;
}

double NotePitchScaleLaw::get_frequency(int note, double quantised_pitch, double octave_shift) const
{
    // Example: note 69, pitch 48.5 and shift 0 give d = 69.5, so i = 69 and fraction 0.5, the Hz
    // midway between 440 and note 70's.
    const double d = note + quantised_pitch - kPitchCentre - octave_shift;
    const double below = std::floor(d);
    const double fraction = d - below;
    // The clamp keeps a huge shift from overflowing the int cast; clamp_note then holds the end
    // value, so d = -3 gives i = -1 and both reads return note 0.
    const int i = static_cast<int>(std::clamp(below, -1.0, static_cast<double>(kNoteCount)));
    return fraction * note_frequency[clamp_note(i + 1)] + (1.0 - fraction) * note_frequency[clamp_note(i)];
}

double NotePitchScaleLaw::get_frequency(int note, double pitch, int scale, double octave_shift) const
{
    return get_frequency(note, quantise_pitch(pitch, scale), octave_shift);
}

double NotePitchScaleLaw::get_note_frequency(int note) const
{
    return note_frequency[clamp_note(note)];
}

void NotePitchScaleLaw::get_speed_ratios(float value, double& left, double& right)
{
    const double lr = clamp_control(value, 0.5f);
    // Left mirrors the control, so value 1 gives right 1.125 and left 1 / 1.125, about 0.889.
    left = get_speed_ratio(1.0 - lr);
    right = get_speed_ratio(lr);
}

double NotePitchScaleLaw::get_speed_ratio(double x)
{
    if (x > 0.5)
        return (x - 0.5) * kMaxSpeedDeviation + 1.0;
    if (x < 0.5)
        return 1.0 / ((0.5 - x) * kMaxSpeedDeviation + 1.0);
    return 1.0;
}

void NotePitchScaleLaw::apply_noise(float* left, float* right, const FX_Param& amount, FX_NoiseSource& noise,
                                    int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float v = amount.at(i);
        // Both gains are capped at 1: v = 0.25 gives signal 1 and noise 0.5, and v = 1 gives noise
        // 1 with no signal.
        const float signal_gain = gain(2.0f * (1.0f - v));
        const float noise_gain = gain(2.0f * v);
        // Two draws per sample, left first, give the channels different noise and advance the
        // source by 2 * count.
        const float noise_left = noise.next();
        const float noise_right = noise.next();
        left[i] = std::clamp(left[i] * signal_gain + noise_left * noise_gain, -1.0f, 1.0f);
        right[i] = std::clamp(right[i] * signal_gain + noise_right * noise_gain, -1.0f, 1.0f);
    }
}
