// Linear glide of an oscillator's level over a fixed 4410 samples, read as
// its value at the start and at the end of each block.
#pragma once

namespace mfx
{
namespace pi
{
namespace distpwm2
{

class LevelRamp
{
public:
    // A new target never slows down a glide already heading the same way.
    void set_target(double val);
    void advance(int nbr_spl);
    void snap();

    float get_beg() const { return _blk_beg; }
    float get_end() const { return _blk_end; }
    // Whether the oscillator is heard in the current block
    bool is_active() const { return _active; }

private:
    double _start = 0;
    double _target = 0;
    double _cur = 0;
    double _step = 0;
    float _blk_beg = 0;
    float _blk_end = 0;
    bool _active = false;
};

} // namespace distpwm2
} // namespace pi
} // namespace mfx
