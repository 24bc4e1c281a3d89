#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"
#include "engine/FX_SmoothedMix.h"

#include <array>

// The Phaser effect: per channel six first-order all-pass sections sharing
// one coefficient, fed back from the chain's end to its start and added to
// the input, which cuts notches where the chain turns the phase by an odd
// multiple of 180 degrees. Its shape generator sweeps "Position"; "L/R"
// spreads the two channels apart.
class Cycler_FX_Phaser : public FX_Kind
{
public:
    enum Param
    {
        kPosition = 0,   // all-pass frequency from 50 to 5000 Hz
        kFeedback = 1,   // up to 0.9
        kLeftRight = 2,  // below 0.5 raises the left position and lowers the right one
        kDryWet = 3,     // target of the smoothed linear mix
        kOn = 4
    };

    static constexpr int kSections = 6;
    static constexpr float kMaxFeedback = 0.9f;
    // Every state and fed-back sample stays within this, whatever the input.
    static constexpr float kStateLimit = 10.0f;

    explicit Cycler_FX_Phaser(double sample_rate);

    // Re-spans the frequencies; the sections ring on.
    void set_Samplerate(double sample_rate) override;
    void process(const FX_Block& block) override;

private:
    // One channel's sections and fed-back sample.
    struct Chain
    {
        std::array<float, kSections> state{};
        float feedback = 0.0f;
    };

    // The all-pass coefficient at a position 0..1.
    float coefficient(float position) const;
    // The chain's wet output for one input sample.
    static float wet_sample(Chain& chain, float input, float a, float gain);
    void set_bounds();

    // parameters
    double sample_rate;
    float lowest = 0.0f;    // normalised frequency at position 0
    float highest = 0.0f;   // at position 1
    // state
    Chain left;
    Chain right;
    FX_SmoothedMix mix;
    FX_Fade fade;
};
