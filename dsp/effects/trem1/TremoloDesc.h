// Descriptor of the amplitude tremolo.
#pragma once

#include "dsp/effects/common/EffectDesc.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"

namespace mfx
{
namespace pi
{
namespace trem1
{

enum Param
{
    Param_SPEED = 0,  // LFO rate, 0.5 to 50 Hz
    Param_AMOUNT,     // Depth of the gain swing, 0 to 10 (1: the gain reaches 0 at the trough)
    Param_WAVEFORM,   // Sine, Square, Triangle, Saw Up, Saw Down
    Param_GAIN_SAT,   // Softness of the gain's ceiling, 0 (linear) to 1
    Param_BIAS,       // Offset added to the waveform, -1 to 1

    Param_NBR_ELT
};

class TremoloDesc : public common::EffectDesc
{
public:
    TremoloDesc();

    // The speed and amount laws, shared with the harmonic tremolo.
    static void make_speed_map(param::MapPiecewiseLinLog& map);
    static void make_amount_map(param::MapPiecewiseLinLog& map);
};

} // namespace trem1
} // namespace pi
} // namespace mfx
