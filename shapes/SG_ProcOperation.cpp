/*
 * Runs a node's Proc operation on its output buffer for one sub-block. The combining operations go
 * through combined(), with a block-value path and a per-sample path of n + 1 entries. The audio,
 * noise and transport operations overwrite the buffer. The object borrows the node's buffer and
 * its per-sample flag, and changes the flag when it switches the output to per sample.
 */
#include "shapes/SG_ProcOperation.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// Slope gain of "Derive": a change of 0.001 per sample swings the result by 0.5.
constexpr float kDeriveGain = 500.0f;

}   // namespace

// output_per_sample is held by reference, so an operation that changes the shape of the output
// updates the node's own flag.
SG_ProcOperation::SG_ProcOperation(float* output_, int& output_per_sample_, int n_)
    : output(output_), output_per_sample(output_per_sample_), n(n_)
{
}

// The operations 1 to 9 are contiguous, from kAdd to kMax.
bool SG_ProcOperation::combines(int proc)
{
    return (proc >= kAdd && proc <= kMax) || proc == kMult100 || proc == kMult10 || proc == kDerive
           || proc == kInvert || proc == kDiv16;
}

// The result is not clamped here; callers clamp it. Examples: kMultBi with a 0.8 and o 0.5 gives
// 0.65. kInvert with o 0 gives a, with o 1 gives 1 − a, and with o 0.5 gives 0.5. kDiv16 with o 1
// gives a / 16.
float SG_ProcOperation::combined(int proc, float a, float o)
{
    switch (proc)
    {
    case kAdd:
        return a + o;
    case kAddCentred:
        return a + o - 0.5f;
    case kSubtract:
        return a - o;
    case kSubtractCentred:
        return a - o + 0.5f;
    case kMult:
        return o * a;
    case kMultBi:
        return (a - 0.5f) * o + 0.5f;
    case kMultTop:
        return (a - 1.0f) * o + 1.0f;
    case kMin:
        return std::min(o, a);
    case kMax:
        return std::max(o, a);
    case kMult100:
        return a * (99.0f * o + 1.0f);
    case kMult10:
        return a * o * 10.0f;
    case kInvert:
        return 0.5f + 2.0f * (0.5f - o) * (a - 0.5f);
    case kDiv16:
        return a / (15.0f * o + 1.0f);
    default:
        return a;
    }
}

void SG_ProcOperation::combine(int proc, Signal other, float& derive_last)
{
    const bool own_per_sample = output_per_sample == 1;
    const float block_value = output[0];
    if (!own_per_sample && !other.per_sample)
    {
        const float o = other.values[0];
        // Two block values give Derive no slope: the value fades towards 0 as o rises, so o 1
        // gives 0.
        output[0] = _clamp_01(proc == kDerive ? (1.0f - o) * block_value : combined(proc, block_value, o));
        return;
    }
    float previous = derive_last;
    for (int k = 0; k <= n; ++k)
    {
        const float a = own_per_sample ? output[k] : block_value;
        const float o = other.at(k);
        if (proc == kDerive)
        {
            // A rise of 0.001 from the previous sample gives 0.5 + 500 × 0.001 = 1.0; a flat
            // signal gives 0.5.
            const float slope = _clamp_01(0.5f + kDeriveGain * (a - previous));
            previous = a;
            // Entry n looks ahead to the next sub-block, which will see that sample again.
            if (k == n - 1)
                derive_last = a;
            output[k] = _clamp_01(o * slope + (1.0f - o) * a);
        }
        else
        {
            output[k] = _clamp_01(combined(proc, a, o));
        }
    }
    output_per_sample = 1;
}

void SG_ProcOperation::cross_fade(int proc, Signal other, Signal mixer)
{
    const auto mix = [proc](float a, float o, float m) {
        switch (proc)
        {
        case kCrossFade:
            return (1.0f - m) * a + m * o;
        case kCrFdSqr:
        {
            // A weight below 0 would have no square root.
            const float w = std::sqrt(std::max(m, 0.0f));
            return (1.0f - w) * a + w * o;
        }
        default:
            // DryWet: m 0 gives a, m 1 gives o, and m 0.5 gives a + o clamped to 0..1.
            return _clamp_01(o * std::min(1.0f, 2.0f * m) + a * std::min(1.0f, 2.0f - 2.0f * m));
        }
    };
    if (output_per_sample != 1)
    {
        output[0] = mix(output[0], other.at(0), mixer.at(0));
        return;
    }
    for (int k = 0; k < n; ++k)
        output[k] = mix(output[k], other.at(k), mixer.at(k));
}

void SG_ProcOperation::input_position(const float* left, const float* right)
{
    for (int k = 0; k < n; ++k)
        output[k] = _clamp_01((left[k] + right[k]) * 0.25f + 0.5f);
    repeat_last_entry();
}

void SG_ProcOperation::input_level(const float* left, const float* right)
{
    for (int k = 0; k < n; ++k)
        output[k] = _clamp_01((std::fabs(left[k]) + std::fabs(right[k])) * 0.5f);
    repeat_last_entry();
}

void SG_ProcOperation::noise(float amount, juce::Random& generator)
{
    for (int k = 0; k < n; ++k)
        output[k] = _clamp_01(0.5f + amount * (generator.nextFloat() - 0.5f));
    output_per_sample = 1;
}

void SG_ProcOperation::play_stop(bool playing, bool& last_play_state)
{
    const float value = playing ? 1.0f : 0.0f;
    // Per-sample values only in the sub-block of the change put the edge at its first sample;
    // otherwise one block value is enough.
    if (playing != last_play_state)
    {
        std::fill(output, output + n + 1, value);
        output_per_sample = 1;
    }
    else
    {
        output[0] = value;
        output_per_sample = 0;
    }
    last_play_state = playing;
}

void SG_ProcOperation::repeat_last_entry()
{
    // Needs n ≥ 1, so that entry n − 1 exists.
    output[n] = output[n - 1];
    output_per_sample = 1;
}
