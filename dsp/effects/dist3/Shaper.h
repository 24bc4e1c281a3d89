// The waveshaper of Distortion 3: one of 29 transfer types, applied to the
// oversampled signal.
#pragma once

#include "dsp/effects/common/ShaperState.h"

namespace mfx
{
namespace pi
{
namespace dist3
{

class Shaper
{
public:
    static constexpr int NBR_TYPES = 29;

    Shaper();

    // The ShaperCurves curve of a type; -1 for an unknown type.
    static int get_curve(int type);

    void set_sample_freq(float sample_freq);
    // Takes effect at the next block.
    void set_type(int type) { _type = type; }
    void clear_buffers();

    // dst may equal src; buffers 16-byte aligned. An unknown type copies.
    void process_block(float* dst, const float* src, int nbr_spl);

private:
    common::ShaperState _state;
    int _type = 0;
};

} // namespace dist3
} // namespace pi
} // namespace mfx
