// The phase-difference network with NC coefficients (4, 8, 16 or 32).
// out_0 = z^-2 x prod A_c over the even coefficients, out_1 = z^-3 x prod
// A_c over the odd ones, with A_c(z) = (c - z^-2) / (1 - c z^-2). Two banks
// of sections run on alternate samples; in each, four lanes carry both
// paths and both halves of the cascade, the second half two samples behind.
#pragma once

#include "dsp/effects/phase1/Phase90Interface.h"

#include <cstddef>

namespace mfx
{
namespace pi
{
namespace phase1
{

template <int NC>
class Phase90Simd : public Phase90Interface
{
    static_assert(NC == 4 || NC == 8 || NC == 16 || NC == 32, "4, 8, 16 or 32 coefficients");

public:
    static constexpr int NBR_COEFS = NC;

protected:
    int do_get_nbr_coefs() const override { return NC; }
    void do_set_coefs(const double* coef_arr) override;
    void do_clear_buffers() override;
    void do_process_block(float* out_0, float* out_1, const float* in, int nbr_spl) override;
    void do_process_sample(float& out_0, float& out_1, float in) override;

private:
    static constexpr int NBR_STAGES = NC / 4;

    // Lanes of stage k hold c[4k+1], c[4k], c[4k+3], c[4k+2]; memory k is
    // the input of stage k two samples ago, memory k+1 its output.
    struct alignas(16) Bank
    {
        alignas(16) float _mem_in[4] = {};
        struct alignas(16) Stage
        {
            alignas(16) float _coef[4] = {};
            alignas(16) float _mem[4] = {};
        };
        Stage _stage_arr[std::size_t(NBR_STAGES)];
    };

    Bank _bank_arr[2];
    float _prev_input = 0;
    int _bank_index = 0;
};

} // namespace phase1
} // namespace pi
} // namespace mfx
