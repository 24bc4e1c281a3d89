#pragma once

#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"

#include <cstdint>

// The Bit/Samplerate effect: each channel goes through a waveshaper, a
// quantiser, a sample-and-hold and a gain, in that order, and the result is
// the wet signal of the common dry/wet mix. "Bit" and "Sample" at 1 switch
// their stage off.
class Cycler_FX_BitRed : public FX_Kind
{
public:
    enum Param
    {
        kBit = 0,      // quantiser step: 0 leaves about two levels per sign, below 1 finer; 1 is off
        kSample = 1,   // hold time: 0 holds 632 samples at 44.1 kHz, just below 1 holds 4; 1 is off
        kWS = 2,       // waveshaper: 0 none, 1..16 one of the formulas of Process_Math
        kLevel = 3,    // linear gain of the processed signal
        kDryWet = 4,
        kOn = 5
    };

    static constexpr int kShaperCount = 16;

    explicit Cycler_FX_BitRed(double rate);

    // The hold counters run on across a rate change.
    void set_Samplerate(double rate) override { sample_rate = rate; }
    // One sub-block in place; params is indexed by Param.
    void process(float* left, float* right, const FX_Param* params, bool on, int count);
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.on, b.count); }

    // Applies waveshaper type (1..16) to count samples in place; any other
    // type leaves them alone. Results stay within [-1, 1] (type 10: [0, 1],
    // type 14: [-0.25, 0.25]); a NaN result becomes 0.
    static void Process_Math(float* buffer, int type, int count);
    // Waveshaper type (0..16) chosen by a normalised "WS" value.
    static int decode_shaper(float value);
    // Samples between two holds' counter resets for a "Sample" value below 1.
    static int64_t get_hold_period(double sample_rate, float sample);

private:
    // One channel's sample-and-hold.
    struct Hold
    {
        int64_t counter = 0;
        float held = 0.0f;
    };

    static void quantise(float* buffer, float bit, int count);
    static void hold(float* buffer, Hold& state, int64_t period, int count);
    void process_channel(float* buffer, Hold& state, const FX_Param* params, int shaper, int count) const;

    // parameters
    double sample_rate;
    // state
    FX_Fade fade;
    FX_DryWet dry;
    Hold hold_left;
    Hold hold_right;
};
