#pragma once

#include "engine/FX_ColourFilter.h"
#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"
#include "engine/revmodel.h"

// The Reverb effect: each channel passes the colour filter and then its own
// Freeverb room (both with the same tuning, so the effect adds no stereo
// spread of its own); the room's output is the wet signal of the common
// dry/wet mix. Switched off, the rooms keep their tail for the next
// switch-on.
class Cycler_FX_Freeverb : public FX_Kind
{
public:
    enum Param
    {
        kSize = 0,    // comb feedback 0.7 .. 0.98 and wet gain 1.5 .. 3
        kColor = 1,   // 0 low-pass, 0.5 unfiltered, 1 high-pass
        kDryWet = 2,
        kOn = 3
    };

    explicit Cycler_FX_Freeverb(double rate);

    // Retunes the colour filter (its state stays) and empties both rooms.
    void set_Samplerate(double rate) override;
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.on, b.count); }
    void process(float* left, float* right, const FX_Param* params, bool on, int count);
    // Empties both rooms.
    void Clear_Buffers() override;

    const FX_ColourFilter& get_colour() const { return colour; }
    const revmodel& get_left_model() const { return left_model; }
    const FX_ColourFilter::Channel& get_left_colour_state() const { return colour_left; }

private:
    // A value no parameter takes, so the first sub-block applies "Size".
    static constexpr float kUnset = 5000.0f;

    void apply_size(float size);

    double sample_rate;
    FX_Fade fade;
    FX_DryWet dry;
    revmodel left_model;
    revmodel right_model;
    float remembered_colour = 0.5f;
    float remembered_size = kUnset;
    float remembered_width = kUnset;
    FX_ColourFilter colour;
    FX_ColourFilter::Channel colour_left;
    FX_ColourFilter::Channel colour_right;
};
