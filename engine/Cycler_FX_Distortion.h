#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"
#include "engine/butterworth.h"

// The Distortion effect: a hard clipper driven by a gain of up to 200,
// then per channel a dark copy (a 5 kHz low-pass) and a bright copy (a
// high-pass at rate / 2 - 5 kHz) of the clipped signal, each filtered
// three times over, cross-faded by "Color" and mixed linearly with the dry
// input. Switching off clears the filters once the fade-out has ended.
class Cycler_FX_Distortion : public FX_Kind
{
public:
    enum Param
    {
        kGain = 0,     // drive before the clipper, 200 x value
        kLevel = 1,    // linear gain of the wet signal
        kColor = 2,    // 0 dark (low-pass copy) .. 1 bright (high-pass copy)
        kDryWet = 3,   // linear: 0.5 is half dry, half wet
        kOn = 4
    };

    // Passes of each section per sample: three make a sixth-order slope.
    static constexpr int kPasses = 3;

    explicit Cycler_FX_Distortion(double sample_rate);

    // Rebuilds the filters for a new rate.
    void set_Samplerate(double sample_rate) override;
    void process(const FX_Block& block) override;

private:
    // One channel's sections.
    struct Channel
    {
        explicit Channel(double rate) : dark(rate), bright(rate) {}
        butterworth dark;
        butterworth bright;
    };

    static float wet_sample(Channel& channel, float input, float gain, float color);
    void clear_filters();

    // parameters
    double sample_rate;
    // state
    Channel left;
    Channel right;
    FX_Fade fade;
};
