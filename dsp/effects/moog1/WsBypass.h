// Identity shaper.
#pragma once

namespace mfx
{
namespace dsp
{
namespace shape
{

class WsBypass
{
public:
    static float process_sample(float x)
    {
        return x;
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
