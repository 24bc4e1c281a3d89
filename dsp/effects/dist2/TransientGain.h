// The gain that the transient analyser's indicators give the high band:
// 2^(attack indicator x log2 attack gain + sustain indicator x log2 sustain
// gain), each indicator capped at 3 octaves or at its own gain's octaves
// when those are more.
#pragma once

namespace mfx
{
namespace pi
{
namespace dist2
{

class TransientGain
{
public:
    void set_gains(float gain_atk, float gain_sus);

    // Multiplies each sample of buf by the gain of its indicators.
    void process_block(float buf[], const float atk[], const float sus[], int nbr_spl) const;

private:
    float _log2_gain_atk = 0;
    float _log2_gain_sus = 0;
    float _cap_atk = 3;  // octaves
    float _cap_sus = 3;
};

} // namespace dist2
} // namespace pi
} // namespace mfx
