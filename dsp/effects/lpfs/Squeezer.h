// Driven, resonant four-pole low-pass with foldback, run at four times the
// sample rate. The drive is limited before the oversampling; an output gain
// falls as the drive rises.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/lpfs/SqueezerDesc.h"
#include "dsp/effects/lpfs/SqueezerFlt.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace lpfs
{

// Plugin wrapper around SqueezerFlt, with the parameter state, change flags and per-channel
// filters; _fold holds a Foldback value, Foldback_HARD until set otherwise.
class Squeezer : public piapi::PluginInterface
{
public:
    Squeezer();

    static constexpr int MAX_SUB_BLOCK = 64;

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    // Per-channel state: the 4x up- and down-sampler and one SqueezerFlt for each of the three
    // Foldback values, because FOLD is a template argument and cannot change at run time;
    // switching fold means switching objects, not reconfiguring one.
    class Channel
    {
    public:
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        SqueezerFlt<Foldback_HARD> _flt_hard;
        SqueezerFlt<Foldback_SOFT> _flt_soft;
        SqueezerFlt<Foldback_NONE> _flt_none;
    };

    // Runs fnc on the channels' filters chosen by the current settings.
    template <class F>
    void for_selected_filters(F fnc);
    void update_param(bool force);
    void clear_buffers();
    void jump_gains();
    void process_sub_block(piapi::ProcInfo& proc, int nbr_chn, int pos, int nbr_spl);
    void filter_channel(Channel& chn, int nbr_spl);

    // Parameter descriptions; the state set and parameter processor work from them.
    SqueezerDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_freq_reso;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_color;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_drive;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_fold;

    float _sample_freq = 44100;
    float _drive = 1;
    float _out_gain = 1;
    float _drive_old = 1;
    float _out_gain_old = 1;
    int _fold = Foldback_HARD;

    // One Channel per supported channel, NBR_CHN being 2.
    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf_work;
    Buffer _buf_ovr;
};

} // namespace lpfs
} // namespace pi
} // namespace mfx
