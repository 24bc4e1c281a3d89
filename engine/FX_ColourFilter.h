#pragma once

// The colour control of the two reverbs: a state-variable filter with fixed
// damping whose low-pass, unfiltered and high-pass outputs are cross-faded
// by one value (0 low-pass, 0.5 unfiltered, 1 high-pass). The filter sees
// the input clamped to [-1, 1]; the unfiltered part is the input itself.
// Both channels share the tuning and the weights, each keeps its own state.
class FX_ColourFilter
{
public:
    struct Channel
    {
        float low = 0.0f;
        float band = 0.0f;
    };

    // Sets the weights and the tuning for colour x at sample_rate.
    void set_color(float x, double sample_rate);
    // One sample v through the filter with state ch; a non-finite v enters
    // as 0, and a state that turns non-finite starts again from 0 (that
    // sample then passes by its direct part only).
    float step(float v, Channel& ch) const;
    // count samples of buffer in place.
    void run(float* buffer, Channel& ch, int count) const;
    // True when neither filtered output is heard (colour exactly 0.5).
    bool is_transparent() const { return high_weight == 0.0f && low_weight == 0.0f; }

    // v, or 0 when v is a NaN or an infinity.
    static float admit(float v);

    float get_f() const { return f; }
    float get_damping() const { return damping; }
    float get_high_weight() const { return high_weight; }
    float get_direct_weight() const { return direct_weight; }
    float get_low_weight() const { return low_weight; }

private:
    // Strength of the band integrator's self-limiting.
    static constexpr float kDrive = 0.05f;

    float f = 0.0f;
    float damping = 0.0f;
    float high_weight = 0.0f;
    float direct_weight = 1.0f;
    float low_weight = 0.0f;
};
