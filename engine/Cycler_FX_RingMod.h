#pragma once

#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_NoiseSource.h"
#include "engine/FX_Param.h"
#include "engine/NotePitchScaleLaw.h"
#include "engine/RingMod_OscBank.h"
#include "engine/VASK_for_ring.h"

#include <memory>

class fast_Bezier;

// The Ring/Amp Mod effect: multiplies the input by a band-limited wavetable
// oscillator (RING modes), replaces it by the oscillator (OSC modes) or by a
// loop captured from the input on trigger bit 0 (VASK modes). The frequency
// is a note plus a pitch offset snapped to a scale, an octave lower in the
// -12 modes, detuned between left and right by L/R. At the defaults it lies
// near 17 Hz, so RING acts as a tremolo. A mode change fades the old mode
// out over one sub-block and the new one in over the next.
class Cycler_FX_RingMod : public FX_Kind
{
public:
    enum Param
    {
        kNote = 0,        // MIDI note of the oscillator
        kPitch = 1,       // -48..+48 semitones around 0.5, quantised by Scale
        kOsc = 2,         // which of the 39 waves
        kNoise = 3,       // 0 none, 0.5 full noise over the full modulator, 1 noise alone
        kLeftRight = 4,   // speeds the channels apart in opposite directions, up to 1.125
        kModulation = 5,  // OFF, RING, RING-12, VASK, VASK-12, OSC, OSC-12
        kDryWet = 6,
        kOn = 7,
        kScale = 8,       // scale of the pitch
        kVask = 9,        // share of fresh input blended into the loop between triggers
        kVolume = 10      // linear gain of the result
    };

    enum Mode
    {
        kModeOff = 0,
        kModeRing,
        kModeRing12,
        kModeVask,
        kModeVask12,
        kModeOsc,
        kModeOsc12,
        kModeCount
    };

    static constexpr int kLastWave = RingMod_OscBank::kWaveCount - 1;
    // The trigger bit that captures in the VASK modes.
    static constexpr int kCaptureBit = 1;
    static constexpr double kFrameLength = Frame_for_ring::kLength;
    static constexpr double kLowestRate = 0.01;   // frame samples per output sample
    static constexpr double kHighestRate = 1023.0;

    // bezier draws eight of the waves; null takes a table of the effect's own.
    Cycler_FX_RingMod(double sample_rate, const fast_Bezier* bezier);

    // New fade times; the loop recorder forgets its loops.
    void set_Samplerate(double sample_rate) override;
    void restart(double sample_rate) override { set_Samplerate(sample_rate); }
    // One sub-block in place; params is indexed by Param, trig is the
    // sub-block's trigger record (null: no triggers).
    void process(float* left, float* right, const FX_Param* params, const int* trig, bool on, int count);
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.trig, b.on, b.count); }

    static int decode_mode(float value);
    static int decode_wave(float value);
    // Semitones below the note in each mode.
    static double get_octave_shift(int mode);
    // Frame samples per output sample for a frequency, within the bank's range.
    double get_rate(double frequency) const;

    // Replaces the noise of the noise blend; null restores the effect's own.
    void set_noise_source(FX_NoiseSource* source);

    int get_current_mode() const { return current_mode; }
    double get_frequency() const { return frequency; }
    const RingMod_OscBank& get_bank() const { return *bank; }
    const VASK_for_ring& get_recorder() const { return *recorder; }
    // Bytes the effect holds, its bank and recorder included.
    size_t get_memory_size() const;

private:
    // The sub-block's mode fade: none, out of the old mode, into the new one.
    enum class ModeFade
    {
        none,
        out,
        in
    };

    ModeFade switch_mode(int mode);
    void update_frequency(const FX_Param* params, int mode, int count);
    void run_capture(float* left, float* right, const FX_Param* params, const int* trig, int count);
    void run_oscillator(float* left, float* right, const FX_Param* params, int mode, int count);
    static void apply_volume(float* left, float* right, const FX_Param& volume, int count);
    static void apply_mode_fade(float* left, float* right, ModeFade fade, int count);

    // tables
    NotePitchScaleLaw law;
    // rate
    float inverse_rate;
    // frame
    FX_Fade fade;
    FX_DryWet dry;
    // mode
    int current_mode = -1;
    bool switch_pending = true;   // the first change is applied at once
    // pitch of the sub-block
    double frequency = 0.0;
    double rate = 0.0;
    double ratio_left = 1.0;
    double ratio_right = 1.0;
    // sources
    std::unique_ptr<VASK_for_ring> recorder;
    std::unique_ptr<RingMod_OscBank> bank;
    FX_NoiseSource own_noise;
    FX_NoiseSource* noise = &own_noise;
};
