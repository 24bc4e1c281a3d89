#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"
#include "engine/FilterInt.h"

// The Filter effect: one state-variable filter per channel, the right and
// left cutoffs pulled apart by "L/R". Its dry/wet mix is the filter's own
// linear one.
class Cycler_FX_Filter : public FX_Kind
{
public:
    enum Param
    {
        kCutoff = 0,     // 9 .. 2900 Hz
        kResonance = 1,  // damping down to a near self-oscillating peak
        kType = 2,       // low-pass 0, band-pass 0.5, high-pass 1
        kLeftRight = 3,  // below 0.5 raises the left cutoff and lowers the right one
        kDryWet = 4,     // linear: 0.5 is half dry, half filtered
        kOn = 5
    };

    explicit Cycler_FX_Filter(double sample_rate);

    // Re-tunes both filters from scratch when the rate changed.
    void set_Samplerate(double sample_rate) override;
    void restart(double) override { clear(); }
    // One sub-block in place; params is indexed by Param.
    void process(float* left, float* right, const FX_Param* params, bool on, int count);
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.on, b.count); }

private:
    // Both filters from scratch at the present rate.
    void clear();
    void fill_cutoffs(const FX_Param& cutoff, const FX_Param& left_right, int count);
    void open_filters();

    // parameters
    double sample_rate;
    // derived values: cutoff in Hz per sample of the sub-block
    float cutoff_left[kFXSubBlock] = {};
    float cutoff_right[kFXSubBlock] = {};
    // state
    FX_Fade fade;
    FilterInt filter_left;
    FilterInt filter_right;
};
