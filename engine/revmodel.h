#pragma once

#include <array>
#include <vector>

// The Freeverb reverberator reduced to one bank: eight low-pass feedback
// combs in parallel, then four all-passes in series, with Freeverb's
// left-hand tuning in samples at every rate. Values whose exponent field is
// zero are flushed to 0 inside the loops, so a decaying tail never runs
// through subnormal numbers.
class revmodel
{
public:
    static constexpr int kCombCount = 8;
    static constexpr int kAllpassCount = 4;
    static constexpr std::array<int, kCombCount> kCombLengths = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
    static constexpr std::array<int, kAllpassCount> kAllpassLengths = { 556, 441, 341, 225 };
    static constexpr float kFixedGain = 0.015f;

    revmodel();

    // Zeroes every line; filter stores and positions stay.
    void mute();
    // count samples of buffer in place.
    void processmono(float* buffer, unsigned count);

    void setroomsize(float value);
    void setdamp(float value);
    void setwet(float value);
    void setdry(float value);
    void setwidth(float value);

    float get_wet_gain() const { return wet_gain; }
    float get_comb_feedback() const { return combs[0].feedback; }

    // 0 for a zero or subnormal value, else the value.
    static float flush(float v);

private:
    struct Comb
    {
        float feedback = 0.0f;
        float store = 0.0f;
        float damp1 = 0.0f;
        float damp2 = 0.0f;
        std::vector<float> buffer;
        int index = 0;
    };

    struct Allpass
    {
        float feedback = 0.5f;
        std::vector<float> buffer;
        int index = 0;
    };

    void update();
    float process_sample(float x);

    float room_size = 0.0f;
    float damping = 0.0f;
    float wet = 0.0f;
    float wet_gain = 0.0f;
    float dry = 0.0f;
    float width = 0.0f;
    std::array<Comb, kCombCount> combs;
    std::array<Allpass, kAllpassCount> allpasses;
};
