// A value gliding linearly to its target over a set number of samples,
// moved a block at a time. All single precision.
#pragma once

namespace mfx
{
namespace pi
{
namespace rirev
{

class BlockRamp
{
public:
    // Starts a glide from the current value over the ramp length.
    void set_target(float target);
    // A new ramp length; a glide in progress is re-timed to finish after
    // this many samples from now.
    void set_length(int len);
    // Moves nbr_spl samples on; the value before the move becomes the start.
    void advance(int nbr_spl);
    // Puts start, current value and target on val, with no glide.
    void jump_to(float val);

    float get_beg() const { return _beg; }
    float get_cur() const { return _cur; }
    float get_target() const { return _target; }
    float get_step() const { return _step; }
    bool is_running() const { return _remaining > 0; }

private:
    int _len = 64;
    int _remaining = 0;
    float _inv_len = 1.0f / 64;
    float _beg = 0;
    float _cur = 0;
    float _target = 0;
    float _step = 0;
};

} // namespace rirev
} // namespace pi
} // namespace mfx
