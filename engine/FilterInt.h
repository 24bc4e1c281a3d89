#pragma once

#include "engine/FX_Param.h"

// Single-channel state-variable filter (the Chamberlin form) whose band
// integrator limits itself with a cubic term, so that high resonance
// saturates instead of running away. Its output morphs continuously from
// low-pass (type 0) over band-pass (0.5) to high-pass (1) and is mixed
// linearly with the input. The cutoff is kept within 41 Hz .. 0.2 fs, where
// the two-integrator loop stays stable.
class FilterInt
{
public:
    // Widest open tuning for the rate, with no resonance.
    void Set(float sample_rate);
    // Tunes to cutoff (Hz) and resonance (0..1); nothing to do when all three
    // equal the last exact setting.
    void Set_Exact(float cutoff, float resonance, float sample_rate);
    // Advances by one input sample; lp, bp and hp hold the new outputs.
    void process(float input);
    // Filters count samples of buffer in place, morphing by type and mixing
    // with the input by dry_wet (0 dry, 1 filtered). A cutoff that runs per
    // sample is re-tuned every fourth sample, on the sub-block's last sample.
    void filter_Cutoff_Res_Type_Dry(float* buffer, const FX_Param& cutoff, const FX_Param& type,
                                    const FX_Param& dry_wet, float resonance, float sample_rate, int count);

    // outputs
    float lp = 0.0f;
    float bp = 0.0f;
    float hp = 0.0f;
    float d = 0.0f;       // input minus the damping feedback
    float notch = 0.0f;   // equal to d

    // tuning
    float f = 4422.0f;              // frequency coefficient, 2 sin(pi fc / fs)
    float cutoff_effective = 4422.0f;
    float cutoff_requested = 256.0f;
    float sample_rate = 0.0f;
    float q = 0.01f;                // damping
    int divider = 2;

    // last exact setting
    float exact_cutoff = 0.0f;
    float exact_resonance = 0.0f;
    int is_set = 0;
    float set_sample_rate = 0.0f;

private:
    // Strength of the band integrator's self-limiting.
    static constexpr float k = 0.05f;

    void tune(bool with_resonance, float resonance);
    void clear_state();
    bool state_is_finite() const;
    void set_exactly(float cutoff, float resonance, float rate);
};
