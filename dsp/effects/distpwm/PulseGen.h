// Turns a signal into fixed-width pulses, one per rise through a small
// threshold that follows a dip below its negative. Both edges are placed
// between samples by a linear blend over the sample they fall in, which
// tames the aliasing of the pulse train.
#pragma once

namespace mfx
{
namespace pi
{
namespace distpwm
{

class PulseGen
{
public:
    static constexpr float THRESHOLD = 0.0001f;
    static constexpr float LEVEL = 0.125f;  // Pulses go from -LEVEL to +LEVEL

    // In samples
    void set_width(float width) { _width = width; }
    // Ready to start a pulse right away, as if one had just begun.
    void clear_buffers();

    float process_sample(float x);

private:
    static constexpr float NO_PULSE = 1e10f;

    float _width = 0;
    bool _armed = false;  // Above the threshold since the last pulse start
    float _t = 0;         // Samples since the last pulse start
    float _x1 = 0;        // Previous input
};

} // namespace distpwm
} // namespace pi
} // namespace mfx
