// Tells attacks and sustains apart from the level of a pre-emphasised input,
// followed by four envelope followers of different speeds. The attack
// indicator rises when the level jumps faster than a 15 ms attack can
// follow; the sustain indicator rises while a 450 ms release still holds a
// level that a 150 ms release has left. Both are in octaves of level.
#pragma once

#include "mfx/dsp/dyn/EnvFollowerAHR4SimdHelper.h"
#include "mfx/dsp/iir/OnePole.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace dist2
{

class TransientAnalyser
{
public:
    static constexpr int NBR_CHN = 2;

    void reset(double sample_freq);
    void clear_buffers();

    // atk and sus receive one indicator per sample, 0 or above.
    void analyse_block(float atk[], float sus[], const float* const src[], int nbr_chn, int nbr_spl);

private:
    dsp::dyn::EnvFollowerAHR4SimdHelper _env;
    std::array<dsp::iir::OnePole, NBR_CHN> _pre_emph;
};

} // namespace dist2
} // namespace pi
} // namespace mfx
