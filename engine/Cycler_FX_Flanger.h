#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"
#include "engine/FX_SmoothedMix.h"

#include <cstdint>
#include <vector>

// The Flanger/Chorus effect: per channel a short delay of 0.5 to 2.5 ms
// with feedback, read with Hermite interpolation. It has no oscillator of
// its own: the shape generator of "Position" sweeps it, so the sweep's shape
// and rate are drawn. "L/R" pulls the two channels' delays apart; "Invert"
// flips the delayed path, which hollows the sound instead of colouring it.
class Cycler_FX_Flanger : public FX_Kind
{
public:
    enum Param
    {
        kPosition = 0,   // delay from 0.5 to 2.5 ms
        kFeedback = 1,   // up to 0.95
        kInvert = 2,     // switch: the delayed path is written with inverted polarity
        kLeftRight = 3,  // below 0.5 lengthens the left delay and shortens the right one
        kDryWet = 4,     // target of the smoothed linear mix
        kOn = 5
    };

    static constexpr int64_t kRingSize = 8192;   // holds 2.5 ms even at 192 kHz
    static constexpr float kMaxFeedback = 0.95f;

    explicit Cycler_FX_Flanger(double sample_rate);

    // Empties the lines and the mix for a new rate.
    void set_Samplerate(double sample_rate) override;
    void process(const FX_Block& block) override;

private:
    // One channel's ring and its fed-back sample.
    struct Side
    {
        std::vector<float> line;
        int64_t write_index = 0;
        float feedback = 0.0f;   // the last delayed sample times the feedback gain
    };

    void set_bounds();
    // Writes input into the ring and reads it delay + 1 samples back.
    static float delayed(Side& side, float input, float sign, float delay, float gain);

    // parameters
    double sample_rate;
    float min_delay = 0.0f;   // samples
    float delay_range = 0.0f;
    // state
    Side left;
    Side right;
    FX_SmoothedMix mix;
    FX_Fade fade;
};
