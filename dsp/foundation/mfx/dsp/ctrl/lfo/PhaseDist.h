#pragma once

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Phase distortion: the first `amount` of the cycle (counted from the
// offset) covers the first half of the waveform, the rest the second half.
// An amount of 0.5 leaves the phase as it is.
class PhaseDist
{
public:
    void set_amount(double amount);
    void set_offset(double offset) { _offset = offset; }
    double process(double phase) const;

private:
    double _amount = 0.5;
    double _offset = 0;
    double _slope_1 = 1.0;
    double _slope_2 = 1.0;
    double _bias = 0;
    bool _active_flag = false;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
