// Stereo delay of up to 4 s per channel, with a band-limiting filter and
// feedback in each loop, a ping-pong crossfeed between the two delayed
// signals, and separate levels for the dry input and the delayed signal.
// With the channels linked, the right one follows the left one's settings.
#pragma once

#include "dsp/effects/dly1/DelayChn.h"
#include "dsp/effects/dly1/DelayDesc.h"
#include "dsp/effects/dly1/Glide.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace dly1
{

class Delay : public piapi::PluginInterface
{
public:
    Delay();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int BUF_LEN = 1024;
    static constexpr int NBR_CHN = 2;

    enum GlideIndex
    {
        Glide_FDBK_L = 0,
        Glide_FDBK_R,
        Glide_XFDBK,
        Glide_LVL_IN,
        Glide_LVL_OUT,

        Glide_NBR_ELT
    };

    // A gain over one chunk
    class Ramp
    {
    public:
        float _beg;
        float _end;
    };

    void update_param(bool force);
    void update_filter();
    void update_levels();
    void update_times();
    void snap_glides();
    void clear_channels();
    Ramp advance(GlideIndex index, int nbr_spl);
    void process_stereo(float* const* dst, const float* const* src, int nbr_dst, int nbr_spl);
    void process_mono(float* dst, const float* src, int nbr_spl);

    DelayDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_link;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_filter;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_levels;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_time;

    double _sample_freq = 44100;
    dsp::rspl::InterpolatorHermite43 _interp;
    std::vector<float> _buf_write;
    std::vector<float> _buf_dly_l;
    std::vector<float> _buf_dly_r;
    std::array<DelayChn, NBR_CHN> _chn_arr;
    std::array<Glide, Glide_NBR_ELT> _glide_arr;

    bool _link_flag = true;
    int _nbr_dst_prev = 0;  // Destination channels of the previous block
};

} // namespace dly1
} // namespace pi
} // namespace mfx
