// The output of a Distortion 3 channel read back a fixed 16 samples later,
// to drive the bias from what the stage just produced.
#pragma once

#include <vector>

namespace mfx
{
namespace pi
{
namespace dist3
{

class FeedbackDelay
{
public:
    static constexpr int DELAY = 16;  // samples, also the longest sub-block

    FeedbackDelay();

    void reset(int max_buf_len);
    // The first DELAY samples read after a clear are zeros.
    void clear_buffers();

    void read_block(float* dst, int nbr_spl);
    void write_block(const float* src, int nbr_spl);

private:
    std::vector<float> _buf;  // a power of two long
    int _mask;
    int _pos_write = DELAY;
    int _pos_read = 0;
};

} // namespace dist3
} // namespace pi
} // namespace mfx
