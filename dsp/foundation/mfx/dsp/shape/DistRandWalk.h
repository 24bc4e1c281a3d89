#pragma once

#include "fstb/Approx.h"

#include <cstdint>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Distortion with memory: over segments of random length (about 1/2300 s,
// from a quarter to four times that), the output ramps towards the mean of
// the input during the previous segment.
class DistRandWalk
{
public:
    void set_sample_freq(double sample_freq);
    // A new segment is drawn at the next sample.
    void clear_buffers();
    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

private:
    void start_segment();

    float _sample_freq = 44100;
    fstb::RndMinStd _rnd;
    int32_t _rnd_centre = 131072;           // 4 x 2^15: mean of the four draws
    float _rnd_scale = 1.0f / 65536;
    float _sum = 0;                         // input sum of the running segment
    float _val = 0;
    float _slope = 0;
    float _base_len = 44100.0f / 2300;      // samples
    int32_t _spl_count = 0;
    int32_t _seg_len = 1;
};

} // namespace shape
} // namespace dsp
} // namespace mfx
