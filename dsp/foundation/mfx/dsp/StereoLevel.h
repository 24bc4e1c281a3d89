#pragma once

namespace mfx
{
namespace dsp
{

// 2x2 gain matrix applied to a stereo pair: out_l = l * _l2l + r * _r2l,
// out_r = l * _l2r + r * _r2r.
class StereoLevel
{
public:
    float _l2l = 1;   // left input into left output
    float _l2r = 0;   // left input into right output
    float _r2l = 0;   // right input into left output
    float _r2r = 1;   // right input into right output
};

}  // namespace dsp
}  // namespace mfx
