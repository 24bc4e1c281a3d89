#pragma once

#include "mfx/pi/cdsp/fv/DelayAllPassSimd.h"
#include "mfx/pi/cdsp/fv/DelayComb.h"

#include <array>
#include <cstddef>

namespace mfx
{
namespace pi
{
namespace cdsp
{
namespace fv
{

// The delays of a stereo Freeverb: per channel eight combs in parallel
// feeding four all-passes in series. The reverb effect sets their lengths,
// gains and damping and does the mixing.
class FreeverbCore
{
public:
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_COMBS = 8;
    static constexpr int NBR_APS = 4;

    void set_sample_freq(double sample_freq) { _sample_freq = sample_freq; }
    double get_sample_freq() const { return _sample_freq; }

    DelayComb& use_comb(int chn, int index) { return _chn_arr[size_t(chn)]._comb_arr[size_t(index)]; }
    DelayAllPassSimd& use_ap(int chn, int index) { return _chn_arr[size_t(chn)]._ap_arr[size_t(index)]; }

    void clear_buffers();

private:
    class Channel
    {
    public:
        std::array<DelayComb, NBR_COMBS> _comb_arr;
        std::array<DelayAllPassSimd, NBR_APS> _ap_arr;
    };

    double _sample_freq = 44100;
    std::array<Channel, NBR_CHN> _chn_arr;
};

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
