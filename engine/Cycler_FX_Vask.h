#pragma once

#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_NoiseSource.h"
#include "engine/FX_Param.h"
#include "engine/NotePitchScaleLaw.h"
#include "engine/VASK_for_vask.h"

#include <cstdint>
#include <memory>

// The Vask effect: records the input all the time and, on the trigger steps
// chosen by "Trigs", captures one period of half the note frequency into a
// loop that it plays in place of the input, transposed by the note against
// the note at capture time and detuned between left and right. Between
// triggers "Vask" blends fresh input into the playing loop, "Volume" lifts
// quiet loops towards full scale and "Noise" blends noise in. The wet signal
// is silent until the first capture.
class Cycler_FX_Vask : public FX_Kind
{
public:
    enum Param
    {
        kNote = 0,        // MIDI note of the loop's pitch
        kPitch = 1,       // -48..+48 semitones around 0.5, quantised by Scale, taken at the trigger
        kOsc = 2,         // shown on the panel, not read
        kNoise = 3,       // 0 none, 0.5 full noise over the full loop, 1 noise alone
        kLeftRight = 4,   // speeds the channels apart in opposite directions, up to 1.125
        kTrigs = 5,       // which trigger bit captures: Off, 2..64 per bar, Grid X, Points
        kScale = 6,       // scale of the pitch; with a scale the pitch moves only on bit-8 steps
        kVask = 7,        // share of fresh input blended into the loop between triggers
        kVolume = 8,      // 0 plays the loop as captured, 1 lifts its peak to full scale
        kDryWet = 9,
        kOn = 10
    };

    static constexpr int kTriggerSelectorLast = 13;
    // The trigger bit on which a scaled pitch may move (16 steps per bar).
    static constexpr int32_t kScaleStepBit = 256;
    // A near-silent capture is lifted by at most 60 dB.
    static constexpr float kMaxNormalisationGain = 1000.0f;

    explicit Cycler_FX_Vask(double sample_rate);

    // Forgets the loops: playback is silent until the next capture.
    void set_Samplerate(double sample_rate) override;
    void restart(double sample_rate) override { set_Samplerate(sample_rate); }
    // One sub-block in place; params is indexed by Param, trig is the
    // sub-block's trigger record (null: no triggers).
    void process(float* left, float* right, const FX_Param* params, const int* trig, bool on, int count);
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.trig, b.on, b.count); }

    // Trigger selector 0..13 of a normalised "Trigs" value.
    static int decode_trigger(float value);

    // Replaces the noise of the noise blend; null restores the effect's own.
    void set_noise_source(FX_NoiseSource* source);

    const VASK_for_vask& get_recorder() const { return *recorder; }
    // The loop frequency in Hz; negative before the first sub-block.
    double get_held_frequency() const { return held_frequency; }

private:
    // First sample carrying a bit of mask; -1 when the sub-block has none.
    static int find_trigger(const int* trig, int32_t mask, int count);
    void update_frequency(const FX_Param* params, const int* trig, int trigger, int count);
    void capture_or_blend(const FX_Param* params, int trigger);
    void normalise(float* left, float* right, int count) const;
    static void fade_in(float* left, float* right, int count);

    // tables
    NotePitchScaleLaw law;
    // state
    FX_Fade fade;
    FX_DryWet dry;
    double held_frequency = -10000000.0;
    bool first_block = true;   // the very first sub-block fades the loop in
    std::unique_ptr<VASK_for_vask> recorder;
    FX_NoiseSource own_noise;
    FX_NoiseSource* noise = &own_noise;
};
