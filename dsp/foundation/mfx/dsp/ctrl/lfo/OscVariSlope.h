#pragma once

#include "mfx/dsp/ctrl/lfo/OscStdBase.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Triangle with a movable turning point that morphs into a square.
// Variation 0: phase of the turning point (falls from +1 to -1 until it,
// rises back after). Variation 1: flattening, 1 gives a square.
class OscVariSlope : public OscStdBase
{
public:
    OscVariSlope() { update_slopes(); }

protected:
    double compute_wave(double phase) const override;
    void do_set_variation(int index, double val) override;
    bool do_is_using_variation(int index) const override { return index == 0 || index == 1; }

private:
    void update_slopes();

    double _var_0 = 0;
    double _var_1 = 0;
    double _slope_rise = 0;
    double _slope_fall = 0;
    double _offset_fall = 0;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
