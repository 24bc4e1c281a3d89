#pragma once

#include <cstddef>
#include <cstdint>

namespace rsplold
{

// A polyphase FIR interpolator of 12 x SC taps and 64 phases, with a linear
// ramp between neighbouring phases. It reads a table at a 32.32 fixed-point
// position: the top six bits of the fraction pick the phase, the rest say
// how far to go towards the next one.
template <int SC>
class InterpFlt
{
public:
    static constexpr int kTaps = 12 * SC;
    static constexpr int kPhaseBits = 6;
    static constexpr int kPhaseCount = 1 << kPhaseBits;
    // Taps before the sample at the integer part of the position.
    static constexpr int kTapsBefore = kTaps / 2 - 1;

    virtual ~InterpFlt() = default;

    // Builds the phases from an impulse of kTaps x 64 values sampled 64 times
    // per sample (a virtual 0 follows its last value); the impulse is
    // applied in reverse sample order.
    void set_impulse(const double* impulse);

    // The interpolated value of data (a table's first data sample, with
    // guards around it) at position (32.32 samples).
    float interpolate(const float* data, int64_t position) const
    {
        const float* taps = data + (position >> 32) - kTapsBefore;
        const auto fraction = static_cast<uint32_t>(position);
        const Phase& phase = phases[fraction >> (32 - kPhaseBits)];
        const float q = static_cast<float>(static_cast<uint32_t>(fraction << kPhaseBits)) * kFractionScale;
        float sum_a = 0.0f;
        float sum_b = 0.0f;
        for (int k = 0; k < kTaps; k += 2)
        {
            sum_a += taps[k] * (phase.coef[k] + q * phase.slope[k]);
            sum_b += taps[k + 1] * (phase.coef[k + 1] + q * phase.slope[k + 1]);
        }
        return sum_a + sum_b;
    }

private:
    static constexpr float kFractionScale = 1.0f / 4294967296.0f;

    struct Phase
    {
        float slope[static_cast<size_t>(kTaps)];
        float coef[static_cast<size_t>(kTaps)];
    };

    Phase phases[kPhaseCount] = {};
};

extern template class InterpFlt<1>;
extern template class InterpFlt<2>;

}   // namespace rsplold
