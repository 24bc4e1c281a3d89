#pragma once

#include "engine/FX_NoiseSource.h"
#include "engine/FX_Param.h"

// Turns the "Note", "Pitch", "Scale" and "L/R" controls of the pitched
// effects (Ring/Amp Mod, Vask) into a frequency and two channel speed ratios,
// and blends noise into their output. Each effect keeps its own object: the
// tables are built on construction; the noise comes from the effect's source.
class NotePitchScaleLaw
{
public:
    static constexpr int kNoteCount = 128;
    static constexpr int kScaleOff = 0;
    static constexpr int kScaleChromatic = 37;   // round to the nearest semitone
    static constexpr int kScaleRowCount = 38;
    static constexpr int kScaleRowLength = 13;   // pitch classes 0..11 and the octave
    static constexpr double kPitchRange = 96.0;   // semitones across the Pitch control
    static constexpr double kPitchCentre = 48.0;   // the Pitch value that adds no offset

    NotePitchScaleLaw();

    // MIDI note 0..127 of a normalised "Note" value.
    static int decode_note(float value);
    // Semitones 0..96 of a normalised "Pitch" value, before quantisation.
    static double decode_pitch(float value);
    // Scale index 0..37 of a normalised "Scale" value.
    static int decode_scale(float value);

    // Pitch in semitones moved onto the scale; index 0 leaves it as it is.
    double quantise_pitch(double pitch, int scale) const;
    // Frequency in Hz of note + quantised pitch - 48 - octave_shift, linear
    // in Hz between semitones and held at the ends of the note table.
    double get_frequency(int note, double quantised_pitch, double octave_shift) const;
    // get_frequency after quantise_pitch.
    double get_frequency(int note, double pitch, int scale, double octave_shift) const;
    double get_note_frequency(int note) const;

    // Speed ratios of the left and right channel for a normalised "L/R"
    // value: 1 at the centre, up to 1.125 faster or slower at the ends, in
    // opposite directions.
    static void get_speed_ratios(float value, double& left, double& right);

    // Blends noise into both channels for the normalised "Noise" value of
    // each sample (values[0] for all samples unless per_sample): 0 passes the
    // signal, 0.5 adds full noise to the full signal, 1 is noise alone. The
    // result is clamped to [-1, 1].
    static void apply_noise(float* left, float* right, const FX_Param& amount, FX_NoiseSource& noise, int count);

private:
    static double get_speed_ratio(double x);

    // tables
    double note_frequency[kNoteCount];
    double scale_rows[kScaleRowCount][kScaleRowLength];   // element k is k when in the scale, else -1

};
