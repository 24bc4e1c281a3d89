#pragma once

#include <juce_core/juce_core.h>

// The Proc operation of one graph node for one sub-block. It rewrites the
// node's output (n + 1 entries when per sample, else entry 0 as the value of
// the whole sub-block) by combining it with a second signal, or replaces it
// with the chain's input audio, noise or the transport state. Results stay
// in 0..1, except for the two cross-fades, whose operands already are.
class SG_ProcOperation
{
public:
    // Operation indexes selected by the Proc input; 25 to 47 ("Futur08" to
    // "Futur30") leave the output as it is.
    enum Index
    {
        kThru = 0,
        kAdd = 1,
        kAddCentred = 2,   // "+05"
        kSubtract = 3,
        kSubtractCentred = 4,   // "-05"
        kMult = 5,
        kMultBi = 6,
        kMultTop = 7,
        kMin = 8,
        kMax = 9,
        kInput = 10,
        kInLvl = 11,
        kSubIn = 12,
        kSubLvl = 13,
        kCrossFade = 14,
        kCrFdSqr = 15,
        kDryWet = 16,
        kNoise = 17,
        kMult100 = 18,
        kMult10 = 19,
        kDerive = 20,
        kRetime = 21,   // acts on the running shape's position, not here
        kInvert = 22,
        kPlayStop = 23,
        kDiv16 = 24
    };

    // A signal of n + 1 entries, or one value for the whole sub-block.
    struct Signal
    {
        const float* values;
        bool per_sample;

        float at(int k) const { return per_sample ? values[k] : values[0]; }
    };

    // output and output_per_sample are the node's; n is the sub-block length.
    SG_ProcOperation(float* output, int& output_per_sample, int n);

    // True for the operations that combine the output with the Other signal
    // sample by sample: "+" to "Max", "Mult100", "Mult10", "Derive", "Invert", "Div16".
    static bool combines(int proc);

    // One of the combining operations; derive_last is the node's last sample seen by "Derive".
    void combine(int proc, Signal other, float& derive_last);
    // "CrossFade", "CrFdSqr" and "DryWet": the output and other weighted by mixer.
    void cross_fade(int proc, Signal other, Signal mixer);
    // "Input" and "SubIn": the input audio around 0.5 replaces the output.
    void input_position(const float* left, const float* right);
    // "InLvl" and "SubLvl": the input audio's level replaces the output.
    void input_level(const float* left, const float* right);
    // "Noise": random values around 0.5, spread by amount.
    void noise(float amount, juce::Random& generator);
    // "PLAYSTOP": 1 while the transport plays, else 0; per sample only in the
    // sub-block in which the transport starts or stops.
    void play_stop(bool playing, bool& last_play_state);

private:
    static float combined(int proc, float a, float o);
    // The last per-sample entry repeats the last sample of the sub-block.
    void repeat_last_entry();

    float* output;
    int& output_per_sample;
    int n;
};
